// CPrintView: the view of a print frame. It keeps the print information of
// the job being prepared, prints on ID_FILE_PRINT, and previews in its frame
// with the library's preview view and toolbar; a preview job shows its frame
// while it runs and hides it when it ends. Hosts derive their own print
// views from it.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/frames/RuntimeClass.h>
#include <tresk/platform/ui/frames/View.h>

class CPreviewViewCustom;

class TRESK_API CPrintView : public CView {
    DECLARE_DYNCREATE(CPrintView)

public:
    CPrintView();
    ~CPrintView() override;

    // Draws nothing.
    void OnDraw(CDC* pDC) override;
    // Keeps `pInfo`, then DoPreparePrinting; a cancelled print dialog sends
    // the view WM_DESTROY.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) override;

    // Starts the preview in the view's frame; the framework's command-failure
    // message when it cannot start.
    void OnFilePrintPreview();
    // The framework's preview start, with the library's toolbar.
    int DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                       CPrintPreviewState* pState);

    // Not owned: the job being prepared, printed or previewed.
    CPrintInfo* m_pPrintInfo = nullptr;

    DECLARE_MESSAGE_MAP()
};
