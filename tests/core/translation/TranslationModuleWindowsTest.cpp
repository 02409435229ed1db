// Translating windows, menus and toolbars in place: texts are set again only
// when they change, children of children are left, menus are walked at any
// depth, and toolbar menu buttons of more than 100 commands keep theirs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include <tresk/core/translation/TranslationManager.h>
#include <tresk/core/translation/TranslationModule.h>
#include <tresk/platform/ui/controls/Button.h>
#include <tresk/platform/ui/controls/Edit.h>
#include <tresk/platform/ui/window/Hooks.h>
#include <tresk/platform/ui/menus/MFCToolBar.h>
#include <tresk/platform/ui/menus/Menu.h>
#include <tresk/platform/ui/controls/Static.h>

#include "TranslationTestSupport.h"

namespace {

// The windows of these cases need no display.
[[maybe_unused]] const bool kOffscreen = setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0;

}  // namespace

namespace {

using tresk::testing::AddFile;
using tresk::testing::FakeHandle;

// Counts WM_SETTEXT for each window. It is global because a hook procedure receives no pointer of
// the test's own.
std::map<HWND, int> g_textsSet;

// A WH_CALLWNDPROC hook sees each sent message before the window does. It counts the call whether
// or not the text differs, which comparing window texts could not show.
LRESULT CALLBACK CountTextsSet(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (call->message == WM_SETTEXT) ++g_textsSet[call->hwnd];
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Uses the process's manager, so everything SetUp adds has to be taken back in TearDown.
class TranslationModuleWindowsTest : public testing::Test {
protected:
    void SetUp() override {
        module = CTranslationManager::GetInstance().AddModule(FakeHandle(0x6100), L"/nowhere/module.so");
        // The files must be there before SetLanguage, since the module chooses its language among
        // those it has. "X" and "OK" are there for the skipped cases: the first must stay despite
        // its translation, the second translates to itself.
        AddFile(*module, L"en",
                {{L"Einstellungen", L"Settings"}, {L"Abbrechen", L"Cancel"}, {L"\u00D6ffnen", L"Open"}, {L"X", L"Ex"},
                 {L"Datei", L"File"}, {L"Innen", L"Inside"}, {L"Neu", L"New"}, {L"OK", L"OK"}});
        CTranslationManager::GetInstance().SetLanguage(L"EN");
        g_textsSet.clear();
        // Limited to the current thread, which creates the windows and runs the translation.
        hook = SetWindowsHookExW(WH_CALLWNDPROC, CountTextsSet, nullptr, GetCurrentThreadId());
    }
    void TearDown() override {
        UnhookWindowsHookEx(hook);
        // Pops the EN pushed in SetUp. Without this the language would stay on the stack of the
        // shared manager for the tests that follow.
        CTranslationManager::GetInstance().ResetLanguage();
        CTranslationManager::GetInstance().RemoveModule(FakeHandle(0x6100));
    }
    static CString Text(CWnd& window) {
        CString text;
        window.GetWindowText(text);
        return text;
    }
    CTranslationModule* module = nullptr;
    HHOOK hook = nullptr;
};

TEST_F(TranslationModuleWindowsTest, DialogCaptionAndDirectChildrenAreTranslated) {
    CWnd dialog;
    ASSERT_TRUE(dialog.CreateEx(0, L"#32770", L"Einstellungen", WS_POPUP | WS_CAPTION, CRect(0, 0, 200, 100), nullptr, 0));
    CButton cancel, group, ok;
    cancel.Create(L"Abbrechen", WS_VISIBLE, CRect(0, 0, 50, 20), &dialog, 2);
    group.Create(L"", WS_VISIBLE | BS_GROUPBOX, CRect(0, 30, 100, 90), &dialog, 3);
    ok.Create(L"OK", WS_VISIBLE, CRect(60, 0, 110, 20), &dialog, 1);
    // Its parent is the group box and not the dialog, which makes it a grandchild.
    CStatic inner;
    inner.Create(L"Innen", WS_VISIBLE, CRect(5, 5, 40, 20), &group, 4);
    // Drops whatever was counted while the controls were created, so the numbers below come from
    // TranslateWindow alone.
    g_textsSet.clear();

    module->TranslateWindow(&dialog);
    EXPECT_EQ(Text(dialog), L"Settings");
    EXPECT_EQ(Text(cancel), L"Cancel");
    EXPECT_EQ(g_textsSet[cancel.m_hWnd], 1);
    // Empty and unchanged texts get no text-setting call.
    EXPECT_EQ(g_textsSet.count(group.m_hWnd), 0U);
    EXPECT_EQ(g_textsSet.count(ok.m_hWnd), 0U);
    // A child of a child is not the dialog's control.
    EXPECT_EQ(Text(inner), L"Innen");

    module->TranslateWindowPart(nullptr);
    module->TranslateWindow(nullptr);
}

// An edit can hide its text by the ES_PASSWORD style or by a password character set later; both
// have to be recognised. All three edits get the same translatable text, so only that state can
// make the difference.
TEST_F(TranslationModuleWindowsTest, PasswordEditsAreNeverLookedUp) {
    CWnd dialog;
    ASSERT_TRUE(dialog.CreateEx(0, L"#32770", L"", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    CEdit plain, password, hidden;
    plain.Create(WS_VISIBLE | WS_BORDER, CRect(0, 0, 90, 20), &dialog, 1);
    password.Create(WS_VISIBLE | WS_BORDER | ES_PASSWORD, CRect(0, 30, 90, 50), &dialog, 2);
    hidden.Create(WS_VISIBLE | WS_BORDER, CRect(0, 60, 90, 80), &dialog, 3);
    hidden.SendMessage(EM_SETPASSWORDCHAR, L'*');
    for (CEdit* edit : {&plain, &password, &hidden}) edit->SetWindowText(L"Abbrechen");

    module->TranslateWindow(&dialog);
    EXPECT_EQ(Text(plain), L"Cancel");
    EXPECT_EQ(Text(password), L"Abbrechen");
    EXPECT_EQ(Text(hidden), L"Abbrechen");
    // Without its password character the edit is an ordinary one again.
    hidden.SendMessage(EM_SETPASSWORDCHAR, 0);
    // The password character is read at each pass and not remembered from the first one, so the
    // third edit is translated now.
    module->TranslateWindow(&dialog);
    EXPECT_EQ(Text(hidden), L"Cancel");
}

TEST_F(TranslationModuleWindowsTest, MenuItemsAreTranslatedInSubmenusButNotSeparatorsOrSingleCharacters) {
    CMenu bar, file, deeper;
    bar.CreateMenu();
    file.CreatePopupMenu();
    deeper.CreatePopupMenu();
    // Built from the innermost menu outwards. Detach gives each handle up to the parent menu;
    // otherwise the local CMenu would destroy it as well.
    deeper.AppendMenu(MF_STRING, 3, L"Neu");
    file.AppendMenu(MF_STRING, 1, L"\u00D6ffnen");
    file.AppendMenu(MF_SEPARATOR);
    file.AppendMenu(MF_STRING, 2, L"X");
    file.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(deeper.Detach()), L"");
    bar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(file.Detach()), L"Datei");

    module->TranslateMenu(&bar);
    CString text;
    bar.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, L"File");
    // A search by command also goes through the submenus, so the bar finds items 1, 2 and 3 at
    // their depths.
    bar.GetMenuString(1, text, MF_BYCOMMAND);
    EXPECT_EQ(text, L"Open");
    bar.GetMenuString(2, text, MF_BYCOMMAND);
    // A translation "Ex" exists, but a text of a single character is left alone.
    EXPECT_EQ(text, L"X");
    EXPECT_EQ(bar.GetSubMenu(0)->GetMenuState(1, MF_BYPOSITION) & MF_SEPARATOR, MF_SEPARATOR);
    bar.GetMenuString(3, text, MF_BYCOMMAND);
    EXPECT_EQ(text, L"New");
    module->TranslateMenu(nullptr);
}

TEST_F(TranslationModuleWindowsTest, MenuTextLongerThanTheBufferIsTranslatedWhole) {
    const CString longText(L'a', 1500);
    // This adds a second English file to the module, and the lookup covers both. A text cut at the
    // buffer's end would not match the key of 1500 characters, so "short" proves that it was read
    // whole.
    AddFile(*module, L"en", {{longText.GetString(), L"short"}});
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 1, longText);
    module->TranslateMenu(&menu);
    CString text;
    menu.GetMenuString(0, text, MF_BYPOSITION);
    EXPECT_EQ(text, L"short");
}

// A menu button of `count` commands, each "Neu".
CMFCToolBarMenuButton* MenuButtonOf(int count) {
    // The local menu is destroyed on return. The button has its own list of commands by then,
    // which FirstCommandText reads later.
    CMenu menu;
    menu.CreatePopupMenu();
    for (int i = 0; i < count; ++i) menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(100 + i), L"Neu");
    return new CMFCToolBarMenuButton(1, menu, -1, L"Datei");
}

CString FirstCommandText(const CMFCToolBarMenuButton& button) {
    // Needs a button with at least one command, since neither the position nor the cast is
    // checked.
    POSITION position = button.GetCommands().GetHeadPosition();
    return dynamic_cast<CMFCToolBarButton*>(button.GetCommands().GetNext(position))->m_strText;
}

TEST_F(TranslationModuleWindowsTest, ToolBarMenuButtonsOfAtMostAHundredCommandsAreTranslatedWhole) {
    CWnd frame;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 300, 50), nullptr, 0));
    CMFCToolBar toolBar;
    ASSERT_TRUE(toolBar.Create(&frame));
    toolBar.InsertButton(new CMFCToolBarButton(5, 0, L"\u00D6ffnen"));
    // The two buttons sit on either side of the limit: with 100 commands all are translated, with
    // 101 the commands stay "Neu". The button's own caption becomes "File" in both cases.
    toolBar.InsertButton(MenuButtonOf(100));
    toolBar.InsertButton(MenuButtonOf(101));

    module->TranslateToolBar(&toolBar);
    EXPECT_EQ(toolBar.GetButton(0)->m_strText, L"Open");
    const auto* hundred = dynamic_cast<CMFCToolBarMenuButton*>(toolBar.GetButton(1));
    const auto* hundredAndOne = dynamic_cast<CMFCToolBarMenuButton*>(toolBar.GetButton(2));
    EXPECT_EQ(hundred->m_strText, L"File");
    EXPECT_EQ(FirstCommandText(*hundred), L"New");
    EXPECT_EQ(hundredAndOne->m_strText, L"File");
    EXPECT_EQ(FirstCommandText(*hundredAndOne), L"Neu");
    module->TranslateToolBar(nullptr);
}

}  // namespace
