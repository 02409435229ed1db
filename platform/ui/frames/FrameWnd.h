// CFrameWnd: a top-level window that holds a view (its pane, id
// AFX_IDW_PANE_FIRST) and control bars laid out along its top. Commands go
// to the active view first, then to the frame. A frame deletes itself after
// its window is gone, so frames are made with new.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/frames/RuntimeClass.h>
#include <tresk/platform/ui/window/MessageMap.h>
#include <tresk/platform/ui/window/Wnd.h>

class CView;
struct CPrintPreviewState;

class TRESK_API CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)

public:
    CFrameWnd();
    ~CFrameWnd() override;

    using CWnd::Create;
    // Makes the frame's window (a top-level window unless the style says
    // otherwise); `lpszMenuName` and `pContext` are not used.
    virtual BOOL Create(const wchar_t* lpszClassName, const wchar_t* lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd = nullptr, const wchar_t* lpszMenuName = nullptr,
                        DWORD dwExStyle = 0, void* pContext = nullptr);

    CView* GetActiveView() const;
    // Makes `pViewNew` the active view; with `bNotify` the views hear of it
    // through OnActivateView.
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    // Lays the visible control bars out along the top, in the order of the
    // frame's children, and gives the pane the rest of the client area.
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // Enters or leaves the print preview: the pane is put aside (hidden,
    // with the id AFX_IDW_PANE_SAVE) while a preview view takes its place,
    // and closing the frame closes the preview first.
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState);
    BOOL IsInPreviewMode() const { return m_lpfnCloseProc != nullptr; }

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    // No status line: the message is taken and nothing shows it.
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);

protected:
    void PostNcDestroy() override;

    CView* m_pViewActive = nullptr;
    // While a preview is shown: what closing the frame does instead.
    BOOL (*m_lpfnCloseProc)(CFrameWnd* pFrameWnd) = nullptr;
    UINT m_nIDLastMessage = 0;

    DECLARE_MESSAGE_MAP()
};
