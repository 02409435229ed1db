// Menus: items by position and by command (also in submenus), item texts
// through MENUITEMINFOW, check and enable states, and popup menus answered by
// the test chooser.
#include <gtest/gtest.h>

#include <vector>

#include <tresk/platform/ui/menus/Menu.h>
#include <tresk/platform/ui/window/MessageMap.h>
#include <tresk/platform/ui/window/MessageQueue.h>

namespace {

constexpr UINT kOpen = 101;
constexpr UINT kSave = 102;

class MenuTest : public testing::Test {
protected:
    // The submenu is filled first and then handed over. After Detach `file` is empty and `bar`
    // owns the submenu, so tests reach it through position 0 of `bar`.
    void SetUp() override {
        ASSERT_TRUE(bar.CreateMenu());
        ASSERT_TRUE(file.CreatePopupMenu());
        // Six characters long, which the text length checks below rely on.
        file.AppendMenu(MF_STRING, kOpen, L"\u00D6ffnen");
        file.AppendMenu(MF_SEPARATOR);
        file.AppendMenu(MF_STRING | MF_GRAYED, kSave, L"X");
        bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), L"Datei");
    }
    CMenu bar;
    CMenu file;
};

TEST_F(MenuTest, ItemsAreFoundByPositionAndByCommandInSubmenus) {
    EXPECT_EQ(bar.GetMenuItemCount(), 1U);
    // A popup item has no command ID and gives -1, while the separator further down gives 0.
    EXPECT_EQ(bar.GetMenuItemID(0), static_cast<UINT>(-1));
    CMenu* submenu = bar.GetSubMenu(0);
    ASSERT_NE(submenu, nullptr);
    EXPECT_EQ(submenu->GetMenuItemCount(), 3U);
    EXPECT_EQ(submenu->GetMenuItemID(1), 0U);
    CString text;
    // The search by command goes down into submenus, as `bar` itself holds only the popup. The
    // result is the number of characters copied.
    EXPECT_EQ(bar.GetMenuString(kOpen, text, MF_BYCOMMAND), 6);
    EXPECT_EQ(text, L"\u00D6ffnen");
    EXPECT_EQ(bar.GetMenuState(kSave, MF_BYCOMMAND), MF_GRAYED);
    EXPECT_EQ(bar.GetMenuState(1, MF_BYPOSITION), static_cast<UINT>(-1));
    // For a popup the low byte holds the flags and the high byte the number of its items, so the
    // count is masked off.
    EXPECT_EQ(bar.GetMenuState(0, MF_BYPOSITION) & 0xFF, MF_POPUP);
    // The call returns the previous state, so the second call also proves that the first one took
    // effect.
    EXPECT_EQ(bar.CheckMenuItem(kOpen, MF_CHECKED), MF_UNCHECKED);
    EXPECT_EQ(bar.CheckMenuItem(kOpen, MF_UNCHECKED), MF_CHECKED);
    EXPECT_EQ(bar.EnableMenuItem(kSave, MF_ENABLED), MF_GRAYED);
    EXPECT_EQ(bar.EnableMenuItem(999, MF_ENABLED), static_cast<UINT>(-1));
}

TEST_F(MenuTest, ItemInfoGivesTheLengthWithoutABufferAndCutsIntoASmallOne) {
    CMenu* submenu = bar.GetSubMenu(0);
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING | MIIM_SUBMENU | MIIM_ID;
    ASSERT_TRUE(submenu->GetMenuItemInfo(0, &info, TRUE));
    // dwTypeData is still null here, so the call reports only the length, without the terminator.
    EXPECT_EQ(info.cch, 6U);
    EXPECT_EQ(info.wID, kOpen);
    EXPECT_EQ(info.hSubMenu, nullptr);
    wchar_t small[4];
    info.dwTypeData = small;
    // cch goes in as the buffer size with the terminator and comes out as the characters copied: 4
    // in, 3 out. It must be set again before each read, since the first call left 6 in it, more
    // than `small` holds.
    info.cch = 4;
    ASSERT_TRUE(submenu->GetMenuItemInfo(0, &info, TRUE));
    EXPECT_STREQ(small, L"\u00D6ff");
    EXPECT_EQ(info.cch, 3U);
    // With the narrower mask only the text is written; the ID and submenu still in `info` are
    // ignored.
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<wchar_t*>(L"Open");
    ASSERT_TRUE(submenu->SetMenuItemInfo(0, &info, TRUE));
    CString text;
    submenu->GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, L"Open");
    info.cbSize = 12;
    EXPECT_FALSE(submenu->GetMenuItemInfo(0, &info, TRUE));
}

TEST_F(MenuTest, DestroyingAMenuDestroysItsSubmenus) {
    // The raw handle is taken beforehand, because a destroyed `bar` can no longer supply it.
    const HMENU submenu = ::GetSubMenu(bar, 0);
    ASSERT_TRUE(::IsMenu(submenu));
    EXPECT_TRUE(bar.DestroyMenu());
    EXPECT_FALSE(::IsMenu(submenu));
    EXPECT_EQ(::GetMenuItemCount(submenu), -1);
}

class MenuOwner : public CWnd {
public:
    std::vector<UINT> commands;
    int popups = 0;
    void OnOpen() { commands.push_back(kOpen); }
    // Runs before the chooser is asked, so the check mark set here is already in the state the
    // chooser reads.
    afx_msg void OnInitMenuPopup(CMenu* menu, UINT, BOOL) {
        ++popups;
        menu->CheckMenuItem(kOpen, MF_CHECKED);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MenuOwner, CWnd)
    ON_COMMAND(kOpen, &MenuOwner::OnOpen)
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

TEST_F(MenuTest, PopupMenuAnsweredByTheChooserPostsTheCommand) {
    MenuOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    POINT shownAt{};
    UINT stateWhenShown = 0;
    // The chooser plays the user and picks kOpen for as long as this object lives. It writes to
    // locals declared before it, which therefore outlive it.
    const tresk::ui::ScopedPopupMenuChooser chooser([&](HMENU menu, POINT point, HWND) {
        shownAt = point;
        stateWhenShown = ::GetMenuState(menu, kOpen, MF_BYCOMMAND);
        return kOpen;
    });
    CMenu* submenu = bar.GetSubMenu(0);
    // Without TPM_RETURNCMD the result only tells success, and the command is posted. The owner
    // therefore sees nothing until the messages are pumped.
    EXPECT_TRUE(submenu->TrackPopupMenu(TPM_LEFTALIGN, 30, 40, &owner));
    EXPECT_EQ(shownAt.x, 30);
    EXPECT_EQ(stateWhenShown, MF_CHECKED);
    EXPECT_EQ(owner.popups, 1);
    EXPECT_TRUE(owner.commands.empty());
    tresk::ui::PumpMessages();
    EXPECT_EQ(owner.commands, std::vector<UINT>{kOpen});

    // With TPM_RETURNCMD the result is the chosen ID itself and nothing is posted, so the count
    // stays at 1 even after pumping.
    EXPECT_EQ(submenu->TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY, 0, 0, &owner), static_cast<BOOL>(kOpen));
    tresk::ui::PumpMessages();
    EXPECT_EQ(owner.commands.size(), 1U);
}

TEST_F(MenuTest, DismissedPopupMenuChoosesNothing) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    // Zero means that nothing was chosen, as when the user closes the menu.
    const tresk::ui::ScopedPopupMenuChooser chooser([](HMENU, POINT, HWND) { return 0U; });
    EXPECT_EQ(::TrackPopupMenu(::GetSubMenu(bar, 0), TPM_RETURNCMD, 0, 0, 0, owner.m_hWnd, nullptr), 0);
    EXPECT_FALSE(::TrackPopupMenu(reinterpret_cast<HMENU>(0x99), 0, 0, 0, 0, owner.m_hWnd, nullptr));
}

}  // namespace
