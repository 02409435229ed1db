// A print view for tests, over any view class: it prints "Page<n>" one inch right of the
// page's left edge per page number, two inches down, records which pages it
// was asked for, and knows its page count (0: unknown) before the print
// dialog opens.
#pragma once

#include <vector>

#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/frames/PrintInfo.h>
#include <tresk/platform/ui/frames/View.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/Font.h>

namespace tresk::testing {

struct PrintTestRecord {
    std::vector<UINT> printed;
    bool began = false;
    bool ended = false;
    bool printingContext = true;
    bool deleted = false;
    // The frame's window rectangle when the job was prepared.
    CRect frameRect;
};

template <typename View>
class PrintTestViewOf : public View {
public:
    PrintTestViewOf(PrintTestRecord& record, UINT pageCount) : m_record(record), m_pageCount(pageCount) {}
    ~PrintTestViewOf() override { m_record.deleted = true; }

    void OnDraw(CDC*) override {}
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
        if (m_pageCount) pInfo->SetMaxPage(m_pageCount);
        if (CWnd* frame = this->GetParent()) frame->GetWindowRect(&m_record.frameRect);
        return View::OnPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override {
        m_record.began = true;
        View::OnBeginPrinting(pDC, pInfo);
    }
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override {
        m_record.ended = true;
        View::OnEndPrinting(pDC, pInfo);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
        m_record.printed.push_back(pInfo->m_nCurPage);
        m_record.printingContext = m_record.printingContext && pDC->IsPrinting();
        // A sixth of an inch high at the printer's resolution.
        const int inch = pDC->GetDeviceCaps(LOGPIXELSX);
        CFont font;
        font.CreateFont(-inch / 6, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Liberation Sans");
        // The page's frame, so that a preview shows where it is drawn.
        pDC->Rectangle(inch / 2, inch / 2, pInfo->m_rectDraw.right - inch / 2, pInfo->m_rectDraw.bottom - inch / 2);
        CFont* before = pDC->SelectObject(&font);
        CString text;
        text.Format(L"Page%u", pInfo->m_nCurPage);
        pDC->TextOut(inch * static_cast<int>(pInfo->m_nCurPage), 2 * inch, text);
        pDC->SelectObject(before);
    }

private:
    PrintTestRecord& m_record;
    UINT m_pageCount;
};

// Over the framework's view, whose OnPreparePrinting asks
// DoPreparePrinting; its other job steps do nothing.
using PrintTestView = PrintTestViewOf<CView>;

}  // namespace tresk::testing
