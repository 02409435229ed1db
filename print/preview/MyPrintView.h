// CMyPrintView: the print view of one-call printing. It owns the print
// engine and the tree of print variables; a job generates every page on the
// job's device context, and each page is drawn by the engine.
// Internal to the library.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/print/preview/PrintView.h>
#include <tresk/print/variables/DataTree.h>

class CPrintEngine;

class TRESK_TESTABLE CMyPrintView : public CPrintView {
    DECLARE_DYNCREATE(CMyPrintView)

public:
    CMyPrintView();
    // Destroys the tree and deletes the engine with its page files.
    ~CMyPrintView() override;

    // Draws the job's current page (counted from 1) with the engine.
    void OnDraw(CDC* pDC) override;
    // Generates every page; their count becomes the job's last page.
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

    // Owned; null until loaded.
    CPrintEngine* m_pEngine = nullptr;
    CDataTree m_data;
};
