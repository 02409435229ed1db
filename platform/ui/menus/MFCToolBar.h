// CMFCToolBar: a toolbar window (a QToolBar) with its list of buttons, which
// it owns. A button's command goes to the toolbar's owner as WM_COMMAND;
// a menu button opens its commands as a menu. Texts changed in the buttons
// show the next time the toolbar paints or is laid out.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/TypedLists.h>
#include <tresk/platform/ui/menus/MFCToolBarButton.h>
#include <tresk/platform/ui/menus/MFCToolBarMenuButton.h>
#include <tresk/platform/ui/window/Wnd.h>

inline constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
inline constexpr DWORD AFX_DEFAULT_TOOLBAR_STYLE = WS_CHILD | WS_VISIBLE;

class TRESK_API CMFCToolBar : public CWnd {
public:
    CMFCToolBar();
    ~CMFCToolBar() override;

    using CWnd::Create;
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = AFX_DEFAULT_TOOLBAR_STYLE, UINT nID = AFX_IDW_TOOLBAR);

    // Inserts a copy of `button` (at the end for -1); its index, -1 on failure.
    int InsertButton(const CMFCToolBarButton& button, INT_PTR iInsertAt = -1);
    // Inserts `pButton` itself; the toolbar takes it over.
    int InsertButton(CMFCToolBarButton* pButton, int iInsertAt = -1);
    int InsertSeparator(INT_PTR iInsertAt = -1);
    BOOL RemoveButton(int iIndex);
    void RemoveAllButtons();

    int GetCount() const;
    CMFCToolBarButton* GetButton(int iIndex) const;
    const CObList& GetAllButtons() const { return m_Buttons; }
    int CommandToIndex(UINT nIDFind, int iIndexFirst = 0) const;
    BOOL SetButtonText(int iIndex, const wchar_t* lpszText);
    CString GetButtonText(int iIndex) const;
    // Shows the buttons as they are now.
    virtual void AdjustLayout();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    CObList m_Buttons;

private:
    void ShowTexts();
};
