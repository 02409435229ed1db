// CPrintEngine: the pages of one report section. The body parts are stacked
// below the page header and the repeated group headers as long as they fit
// above the page footer; a part that does not fit is cut at the room left
// when it may be, and a part that fits no empty page is cut there. Every
// page takes at least one part or piece: a part whose cut moves nothing on
// an empty page is placed whole and left to the page's edge.
#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/html/Saturated.h>

namespace {

using tresk::html::Saturated;

int Sum(int a, int b) { return Saturated(static_cast<long long>(a) + b); }

// Gives the registered repeat headers of the written part's level and name
// the part's latest texts, object by object of the same variable.
void ShowInRepeatHeaders(CArray<CPagePart, const CPagePart&>& headers, const CPagePart& part) {
    for (INT_PTR index = 0; index < headers.GetSize(); ++index) {
        CPagePart& header = headers[index];
        if (header.level != part.level || header.name != part.name) continue;
        for (POSITION position = header.objects.GetHeadPosition(); position;) {
            PRINTOBJ* target = header.objects.GetNext(position);
            for (POSITION source = part.objects.GetHeadPosition(); source;) {
                const PRINTOBJ* object = part.objects.GetNext(source);
                if (object->variable != L"STATIC" && object->variable == target->variable) {
                    target->text = object->text;
                    break;
                }
            }
        }
    }
}

}  // namespace

int CPrintEngine::GenerateReport(CDataTree* tree, int pageNumber, int& y, int previousWasReport, CDC& dc) {
    DeleteBody();
    TranslateData(tree, 0, &dc);
    const INT_PTR parts = m_aBody.GetSize();
    if (parts == 0) return -1;
    CPagePart& header = m_aFrames[0];
    CPagePart& footer = m_aFrames[m_aFrames.GetSize() - 1];
    // Every page fits the header and footer as the mask gives them: fitted
    // once and again, a sum object would show the previous page's total in
    // place of its "%s" and fitting would move its objects a second time.
    const CPagePart maskHeader(header);
    const CPagePart maskFooter(footer);
    const int headerHeight = header.height;
    const int footerHeight = footer.height;
    const int paper = m_sizePaper.cy;
    const int footerTop = Saturated(static_cast<long long>(paper) - footerHeight);
    const auto roomLeft = [&] { return Saturated(static_cast<long long>(footerTop) - y); };

    int page = -1;
    bool breakPending = false;
    int pageIndex = 0;
    const auto write = [&](CPagePart& part) {
        if (!GetTempPageFile()) OpenTempPageFile();
        WritePagePart(GetTempPageFile(), &part, 0, y, pageNumber, pageIndex);
        y = Sum(y, part.height);
    };
    const auto writeBodyPart = [&](CPagePart& part) {
        write(part);
        if (part.repeatHeader == 1) ShowInRepeatHeaders(m_aRepeatHeaders, part);
        if (part.breakAfter) {
            breakPending = true;
            y = footerTop;
        }
    };

    INT_PTR next = 0;
    while (next < parts) {
        bool freshPage = false;
        if (!breakPending && m_bContinue && previousWasReport) {
            // The report goes on below the previous one, on its page.
            y = Sum(y, 10);
            m_bContinue = 0;
        } else {
            breakPending = false;
            if (m_pfnPageNotify) m_pfnPageNotify(pageNumber, page + 1, nullptr);
            if (!OpenTempPageFile()) return page;
            header = maskHeader;
            FitPagePart(&header, tree, &dc);
            WritePagePart(GetTempPageFile(), &header, 0, 0, pageNumber, page + 1);
            y = headerHeight;
            freshPage = true;
        }
        pageIndex = ++page;

        const int level = m_aBody[next]->level;
        for (INT_PTR index = 0; index < m_aRepeatHeaders.GetSize(); ++index) {
            if (m_aRepeatHeaders[index].level >= level) continue;
            CPagePart repeated(m_aRepeatHeaders[index]);
            write(repeated);
        }
        const int pageRoom = roomLeft();
        if (pageRoom < 1) return page;

        const INT_PTR firstOnPage = next;
        while (next < parts && m_aBody[next]->height <= roomLeft()) writeBodyPart(*m_aBody[next++]);

        if (next < parts) {
            CPagePart& part = *m_aBody[next];
            if (!part.splittable && part.height > pageRoom) part.splittable = 1;
            if (!breakPending && part.splittable) {
                CPagePart piece;
                SplitPagePart(piece, &part, roomLeft(), &dc);
                if (!piece.objects.IsEmpty()) {
                    write(piece);
                    // A rest without objects is done.
                    if (part.objects.IsEmpty()) ++next;
                } else if (freshPage && next == firstOnPage) {
                    writeBodyPart(part);
                    ++next;
                }
            }
        }
        footer = maskFooter;
        FitPagePart(&footer, tree, &dc);
        WritePagePart(GetTempPageFile(), &footer, 0, footerTop, pageNumber, page);
    }
    return page;
}
