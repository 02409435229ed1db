// Control bars of a frame: CControlBar, a child window of its frame that the
// frame lays out along an edge (CBRS_ styles) and whose buttons ask the
// frame's handlers for their state when the bar hears WM_IDLEUPDATECMDUI;
// and CDialogBar, a bar made from a dialog template. A bar's commands go to
// its frame.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/window/MessageMap.h>
#include <tresk/platform/ui/window/Wnd.h>

class CFrameWnd;

class TRESK_API CControlBar : public CWnd {
public:
    CControlBar();
    ~CControlBar() override;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
    // The bar's size in its frame: its default size across the frame.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // Refreshes the state of the bar's buttons from `pTarget`'s update
    // handlers.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // A bar made with new may delete itself with its window.
    BOOL m_bAutoDelete = FALSE;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DWORD m_dwStyle = 0;
    CSize m_sizeDefault;

    DECLARE_MESSAGE_MAP()
};

class TRESK_API CDialogBar : public CControlBar {
public:
    CDialogBar();
    ~CDialogBar() override;

    using CWnd::Create;
    // Makes the bar from a dialog template (found as dialogs find theirs) as
    // a child of `pParentWnd` with the bar style and the window id; its size
    // is the template's.
    virtual BOOL Create(CWnd* pParentWnd, const wchar_t* lpszTemplateName, UINT nStyle, UINT nID);
    virtual BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
};
