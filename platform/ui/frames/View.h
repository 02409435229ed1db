// CView: the window in a frame's pane that draws a document, on the screen
// (OnDraw through OnPaint) and on printed pages: OnFilePrint runs a print job
// (the print dialog, then a document of the chosen pages, each page
// OnPrepareDC and OnPrint), DoPrintPreview shows the pages in a preview
// view in the view's frame instead. A view deletes itself after its window
// is gone, so views are made with new.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/frames/RuntimeClass.h>
#include <tresk/platform/ui/window/MessageMap.h>
#include <tresk/platform/ui/window/Wnd.h>

class CDC;
class CDialogBar;
class CFrameWnd;
class CPreviewView;
struct CPrintInfo;
struct CPrintPreviewState;

class TRESK_API CView : public CWnd {
public:
    CView();
    ~CView() override;

    virtual void OnDraw(CDC* pDC) = 0;
    // Before each page of a job (and each paint, without `pInfo`). For a job
    // whose last page is unknown, only page 1 is printed.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    // Draws one page of a job: OnDraw.
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    // Sets the job up; FALSE ends it. The default asks DoPreparePrinting.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    // Gets the job its printer device context: for a preview or a direct job
    // the default printer's, else the print dialog's (which offers the job's
    // page range). FALSE when the user cancelled or no printer answers.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Ends a preview this view started: the frame leaves preview mode and
    // gets its view back, the job ends (OnEndPrinting) and the preview
    // view's window is destroyed.
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

    // The frame the view is in: the first frame among its parents.
    CFrameWnd* GetParentFrame() const;

    // Starts a preview of `pPrintView` in this view's frame: a toolbar from
    // the dialog template `nIDResource` at the frame's top and a preview view
    // of class `pPreviewViewClass` (a CPreviewView) in the pane. The preview
    // view owns `pState` from then on. FALSE, with the frame as it was, when
    // the toolbar or the view cannot be made.
    BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                        CPrintPreviewState* pState);

    afx_msg void OnFilePrint();

protected:
    // DoPrintPreview with the toolbar object given (made with new; it
    // deletes itself with its window).
    BOOL StartPrintPreview(CDialogBar* pToolBar, UINT nIDResource, CView* pPrintView,
                           CRuntimeClass* pPreviewViewClass, CPrintPreviewState* pState);

    void PostNcDestroy() override;
    afx_msg void OnPaint();

    DECLARE_MESSAGE_MAP()
};
