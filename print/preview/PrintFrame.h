// CPrintFrame: the frame a print job or preview runs in. It covers the host
// window it is given (or stands at left 100, top 0, 700 by 768), disables it
// while a preview is shown and gives it back, enabled and in front, when it
// closes. A print without preview destroys the frame when it is done.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/frames/FrameWnd.h>
#include <tresk/platform/ui/frames/RuntimeClass.h>

class CPrintView;

class TRESK_API CPrintFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CPrintFrame)

public:
    CPrintFrame();
    ~CPrintFrame() override;

    void SetPrintView(CPrintView* pView);
    // The host window the frame covers; hides CWnd::SetParent.
    void SetParent(CWnd* pParent);
    // Makes the frame's window and starts the preview (non-zero) or the print
    // dialog and printing. When the window cannot be made, the frame and its
    // view are deleted and the host window is enabled again.
    void StartPrinting(int preview);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();

    CPrintView* m_pView = nullptr;
    CWnd* m_pParent = nullptr;

private:
    // Set while StartPrinting runs: tells it that the frame was deleted.
    bool* m_pDeleted = nullptr;

    DECLARE_MESSAGE_MAP()
};
