// Context help of CDialogExt as a user meets it: F1 on a focused control and
// clicks with the caption's help button open help topics through the help
// manager, here local HTML help in a scratch folder opened with a recording
// launcher.
#include <gtest/gtest.h>

#include <vector>

#include <tresk/dialogs/base/DialogEx.h>
#include <tresk/dialogs/base/DialogExt.h>
#include <tresk/platform/system/Clock.h>
#include <tresk/platform/ui/window/Clipboard.h>
#include <tresk/platform/ui/window/HelpRequests.h>
#include <tresk/platform/ui/window/MessageQueue.h>

#include "online/help/HelpFixture.h"
#include "support/DialogTemplates.h"
#include "support/FocusedKeys.h"

namespace {

using tresk::ui::ControlItem;

// The tests look this template up by its number, and the dialog class passes the same number to
// its base.
constexpr UINT kValveDialog = 5300;
constexpr UINT kHelpBase = 0x3FD0000;
// A group box's topic id is the help base plus its control id. Here that is 0x3FD0000 + 1005 =
// 66913261, the number SetUp writes into the index in front of data.htm.
constexpr int kGroup = 1005;
constexpr int kName = 1010;

tresk::ui::DialogTemplate ValveTemplate() {
    auto dialog = tresk::testing::PopupTemplate(L"Ventil", 160, 70);
    dialog.items = {
        ControlItem(tresk::testing::kButtonAtom, L"Daten", kGroup, BS_GROUPBOX, 7, 7, 146, 30),
        ControlItem(tresk::testing::kEditAtom, L"", kName, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 14, 18, 120, 14),
        ControlItem(tresk::testing::kButtonAtom, L"OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 103, 49, 50, 14),
    };
    return dialog;
}

// Records what reaches the framework's default processing.
class ValveDialog : public CDialogExt {
public:
    explicit ValveDialog(CWnd* parent = nullptr) : CDialogExt(kValveDialog, parent) {}

    // Calls the initialisation helper directly with the base this object holds, and with no
    // translation module, so the template's texts stay as they are.
    BOOL OnInitDialog() override { return DialogEx::OnInitDialog(this, helpIdBase, nullptr) ? TRUE : FALSE; }
    // Sees only what the dialog's own handlers let through, so an empty list after F1 means the
    // request was swallowed.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Stores a copy of the structure, because the lParam pointer belongs to the sender and
        // need not outlive the message.
        if (message == WM_HELP) helpRequests.push_back(*reinterpret_cast<const HELPINFO*>(lParam));
        return CDialogExt::DefWindowProc(message, wParam, lParam);
    }

    // Read once, while Create runs OnInitDialog. A test that wants another base has to set it
    // before Create.
    UINT helpIdBase = kHelpBase;
    std::vector<HELPINFO> helpRequests;
};

class DialogContextHelp : public tresk::testing::HelpTest {
protected:
    // The index and its pages must be on disk before the folder is registered. Each index line
    // pairs a decimal id with a page, and 4096 is the id a test later gives to an owner window.
    void SetUp() override {
        m_scratch.Write("help/DE/index.csv",
                        std::to_string(kHelpBase) + ";valve.htm\r\n" + std::to_string(kHelpBase + kGroup) +
                            ";data.htm\r\n4096;main.htm\r\n");
        for (const char* page : {"valve.htm", "data.htm", "main.htm"}) {
            m_scratch.Write(std::string("help/DE/de/topics/") + page, "<html></html>");
        }
        // One registered help is expected. ASSERT stops the test here, since no topic could open
        // without it.
        ASSERT_EQ(Manager().RegisterHtmlHelp(CDirPath(m_scratch.Path("help"))), 1);
    }
    // The two switches are static and outlive the dialog, so they are turned off again after each
    // test.
    ~DialogContextHelp() override { CDialogExt::EnableHelpOnHelpMessage(false, false); }

    CString Topic(const char* page) const { return FileAddress(std::string("help/DE/de/topics/") + page); }

    // Imitates a press on the caption's help button without a mouse: WM_SETCURSOR carries the
    // hit-test code in the low word of lParam and the mouse message in the high word.
    static void ClickHelpButton(CWnd& dialog) {
        dialog.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(dialog.m_hWnd), MAKELPARAM(HTHELP, WM_LBUTTONDOWN));
    }

    tresk::testing::RegisteredTemplates m_templates{{kValveDialog, ValveTemplate()}};
};

// The first two flags go to EnableHelpOnHelpMessage, the other two say what must follow from them.
struct SwitchCase {
    const char* name;
    bool enable;
    bool swallow;
    bool opens;
    bool reachesFramework;
};

class HelpSwitches : public DialogContextHelp, public testing::WithParamInterface<SwitchCase> {};

TEST_P(HelpSwitches, F1OnAControlOpensTheDialogsTopicAsTheSwitchesSay) {
    CDialogExt::EnableHelpOnHelpMessage(GetParam().enable, GetParam().swallow);
    ValveDialog dialog;
    ASSERT_TRUE(dialog.Create(kValveDialog));
    dialog.ShowWindow(SW_SHOW);
    CWnd* edit = dialog.GetDlgItem(kName);
    tresk::testing::PressKeyOn(*edit, Qt::Key_F1);
    // The dialog's topic, not the control's (whose id is 0 here).
    EXPECT_EQ(Opened(), GetParam().opens ? std::vector<CString>{Topic("valve.htm")} : std::vector<CString>{});
    // ASSERT rather than EXPECT, because the block below reads element 0.
    ASSERT_EQ(dialog.helpRequests.size(), GetParam().reachesFramework ? 1u : 0u);
    if (GetParam().reachesFramework) {
        // The request reaches the framework as the control made it.
        const HELPINFO& info = dialog.helpRequests[0];
        EXPECT_EQ(info.cbSize, sizeof(HELPINFO));
        EXPECT_EQ(info.iContextType, HELPINFO_WINDOW);
        EXPECT_EQ(info.iCtrlId, kName);
        EXPECT_EQ(info.hItemHandle, edit->m_hWnd);
        EXPECT_EQ(info.dwContextId, 0u);
    }
}

// All four combinations of the switches. Opening follows enable alone and reaching the framework
// follows the negated swallow alone, so neither switch may influence the other.
const SwitchCase kSwitchCases[] = {
    {"OpensAndSwallows", true, true, true, false},
    {"OpensAndPassesOn", true, false, true, true},
    {"PassesOnUnchanged", false, false, false, true},
    {"OnlySwallows", false, true, false, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, HelpSwitches, testing::ValuesIn(kSwitchCases),
                         [](const testing::TestParamInfo<SwitchCase>& param) { return param.param.name; });

TEST_F(DialogContextHelp, HelpButtonClicksWithinASecondOpenHelpOnce) {
    // Declared before the tick source, whose lambda refers to it. Changing it moves the time the
    // dialog sees, without waiting.
    ULONGLONG now = 50000;
    const tresk::clock::ScopedTickSource clock([&now] { return now; });
    ValveDialog dialog;
    ASSERT_TRUE(dialog.Create(kValveDialog));
    ClickHelpButton(dialog);
    // 50999 is 999 ms after the first click, so this second click is ignored.
    now += 999;
    ClickHelpButton(dialog);
    EXPECT_EQ(Opened(), std::vector<CString>{Topic("valve.htm")});
    // At 51000 a full second has passed since the click that opened help, though only 1 ms since
    // the ignored one. An ignored click therefore must not restart the interval.
    now += 1;
    ClickHelpButton(dialog);
    EXPECT_EQ(Opened().size(), 2u);
    // Other cursor requests are the framework's.
    EXPECT_EQ(dialog.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(dialog.m_hWnd), MAKELPARAM(HTHELP, WM_MOUSEMOVE)), 0);
    EXPECT_EQ(Opened().size(), 2u);
    // A topic was found, so no Escape may be waiting in the queue. The next test shows the
    // opposite case.
    MSG escape{};
    EXPECT_FALSE(::PeekMessageW(&escape, dialog.m_hWnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
}

TEST_F(DialogContextHelp, HelpButtonWithoutATopicEndsTheHelpModeWithEscape) {
    ULONGLONG now = 80000;
    const tresk::clock::ScopedTickSource clock([&now] { return now; });
    ValveDialog dialog;
    // No line of the index carries this id, so the lookup for the dialog fails.
    dialog.helpIdBase = 0x7770000;
    ASSERT_TRUE(dialog.Create(kValveDialog));
    ClickHelpButton(dialog);
    EXPECT_TRUE(Opened().empty());
    MSG escape{};
    // The key is posted, not sent, so it has to be fetched from the dialog's queue.
    ASSERT_TRUE(::PeekMessageW(&escape, dialog.m_hWnd, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
    EXPECT_EQ(escape.wParam, WPARAM(VK_ESCAPE));
    EXPECT_EQ(escape.lParam, 17);
}

TEST_F(DialogContextHelp, WindowWithoutATopicFallsBackToItsParent) {
    BetaCode::SetList(L"DEVELOPER_TOOLS");
    std::vector<CString> copied;
    // The replacement store collects the copied texts in a local vector, so the test can read them
    // and the real clipboard stays untouched.
    const auto previous = tresk::clipboard::SetTextStore([&copied](const CString& text) {
        copied.push_back(text);
        return true;
    });
    ValveDialog dialog;
    ASSERT_TRUE(dialog.Create(kValveDialog));
    // A control with id 0 opens the dialog's topic, asking for the
    // developer's copy of the id.
    EXPECT_TRUE(CDialogExt::OpenHelpForWindow(dialog.GetDlgItem(kName)));
    // The id is copied as decimal text: 0x3FD0000 becomes 66912256.
    EXPECT_EQ(copied, std::vector<CString>{std::to_wstring(kHelpBase).c_str()});
    // A group box has a topic of its own.
    EXPECT_TRUE(CDialogExt::OpenHelpForWindow(dialog.GetDlgItem(kGroup)));
    EXPECT_EQ(Opened(), (std::vector<CString>{Topic("valve.htm"), Topic("data.htm")}));
    // The lambda refers to the local vector, so the earlier store has to be back before that
    // vector goes away.
    tresk::clipboard::SetTextStore(previous);
    EXPECT_FALSE(CDialogExt::OpenHelpForWindow(nullptr));
}

TEST_F(DialogContextHelp, DialogWithoutATopicFallsBackToTheParentItWasMadeWith) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"Haupt", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    // Gives the owner the id that the index maps to main.htm, while the dialog's own base below is
    // not listed. The search can succeed only by going on to the owner.
    owner.SetWindowContextHelpId(4096);
    ValveDialog dialog(&owner);
    dialog.helpIdBase = 0x7770000;
    ASSERT_TRUE(dialog.Create(kValveDialog, &owner));
    EXPECT_TRUE(CDialogExt::OpenHelpForWindow(&dialog));
    EXPECT_EQ(Opened(), std::vector<CString>{Topic("main.htm")});
    // Without help switched on, HandleHelpMessage opens nothing.
    CDialogExt::HandleHelpMessage(&dialog);
    EXPECT_EQ(Opened().size(), 1u);
    CDialogExt::EnableHelpOnHelpMessage(true, false);
    CDialogExt::HandleHelpMessage(&dialog);
    EXPECT_EQ(Opened().size(), 2u);
    dialog.DestroyWindow();
}

}  // namespace
