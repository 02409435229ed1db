// CMFCToolBarMenuButton: a toolbar button that opens a menu. Its commands are
// toolbar buttons of their own (menu buttons again for submenus), which it
// owns.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/TypedLists.h>
#include <tresk/platform/ui/menus/MFCToolBarButton.h>
#include <tresk/platform/ui/window/WindowTypes.h>

class TRESK_API CMFCToolBarMenuButton : public CMFCToolBarButton {
public:
    CMFCToolBarMenuButton();
    CMFCToolBarMenuButton(UINT uiID, HMENU hMenu, int iImage, const wchar_t* lpszText = nullptr,
                          BOOL bUserButton = FALSE);
    ~CMFCToolBarMenuButton() override;

    void CopyFrom(const CMFCToolBarButton& src) override;
    CMFCToolBarButton* Clone() const override;

    // Replaces the commands with the items of `hMenu` (separators as
    // separator buttons, submenus as menu buttons).
    void CreateFromMenu(HMENU hMenu);
    // A popup menu of the commands; the caller destroys it.
    HMENU CreateMenu() const;
    const CObList& GetCommands() const { return m_listCommands; }

protected:
    void RemoveAllCommands();
    void FillFromMenu(HMENU hMenu, int depth);

    CObList m_listCommands;
};
