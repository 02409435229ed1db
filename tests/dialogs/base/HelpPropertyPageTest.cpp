// CHelpPropertyPage in a running sheet: help requests are answered with 0
// and never reach the page's own handlers, while every other message does;
// a plain page beside it still gets its help requests.
#include <gtest/gtest.h>

#include <functional>

#include <tresk/dialogs/base/HelpPropertyPage.h>
#include <tresk/platform/ui/dialogs/PropertySheet.h>
#include <tresk/platform/ui/window/MessageMap.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/Timers.h>

#include "support/DialogTemplates.h"

namespace {

// Both tests run a page in a modal sheet through AskPage, which stores an action in the global
// inSheet, arms a timer and enters DoModal. The timer's callback runs the action from the sheet's
// own message loop: it sends WM_HELP and kPing to the page, keeps the results in Answers and
// cancels the sheet. The two host pages have the same handlers and map entries and differ in their
// base class, so a difference in the answers comes from that base.
constexpr UINT kHostPage = 5301;
constexpr UINT kPing = WM_APP + 7;

tresk::ui::DialogTemplate HostPageTemplate(const wchar_t* title) {
    auto page = tresk::testing::PopupTemplate(title, 150, 60);
    page.items = {tresk::ui::ControlItem(tresk::testing::kEditAtom, L"", 1001, WS_TABSTOP | WS_BORDER, 7, 7, 100, 14)};
    return page;
}

// What a host's page handler sees of help requests and other messages.
struct Seen {
    int helpRequests = 0;
    LRESULT Help() {
        // Differs from the 0 expected of a suppressed request, so the answer alone shows whether
        // this handler ran.
        ++helpRequests;
        return TRUE;
    }
    static LRESULT Ping(WPARAM wParam) { return static_cast<LRESULT>(wParam) + 1; }
};

class HostHelpPage : public CHelpPropertyPage {
public:
    HostHelpPage() : CHelpPropertyPage(kHostPage) {}
    LRESULT OnHelpRequest(WPARAM, LPARAM) { return seen.Help(); }
    LRESULT OnPing(WPARAM wParam, LPARAM) { return Seen::Ping(wParam); }
    Seen seen;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HostHelpPage, CHelpPropertyPage)
    ON_MESSAGE(WM_HELP, &HostHelpPage::OnHelpRequest)
    ON_MESSAGE(kPing, &HostHelpPage::OnPing)
END_MESSAGE_MAP()

class HostPlainPage : public CPropertyPage {
public:
    HostPlainPage() : CPropertyPage(kHostPage) {}
    LRESULT OnHelpRequest(WPARAM, LPARAM) { return seen.Help(); }
    LRESULT OnPing(WPARAM wParam, LPARAM) { return Seen::Ping(wParam); }
    Seen seen;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HostPlainPage, CPropertyPage)
    ON_MESSAGE(WM_HELP, &HostPlainPage::OnHelpRequest)
    ON_MESSAGE(kPing, &HostPlainPage::OnPing)
END_MESSAGE_MAP()

struct Answers {
    // Neither handler nor the base's 0 gives -1, so a message that was never sent fails the test.
    LRESULT help = -1;
    LRESULT ping = -1;
};

// A timer callback carries no context pointer, so the action is handed over here. It refers to
// locals of AskPage and may run only while that call lasts.
std::function<void()> inSheet;

void ActInSheet(HWND, UINT, UINT_PTR id, DWORD) {
    // The timer would repeat, so it is stopped before the action runs.
    KillTimer(nullptr, id);
    inSheet();
}

template <typename Page>
Answers AskPage(Page& page) {
    tresk::ui::VirtualClock clock;
    tresk::testing::RegisteredTemplates templates{{kHostPage, HostPageTemplate(L"Seite")}};
    CPropertySheet sheet(L"Eigenschaften");
    sheet.AddPage(&page);
    Answers answers;
    inSheet = [&] {
        answers.help = page.SendMessage(WM_HELP);
        answers.ping = page.SendMessage(kPing, 41);
        // Ends the modal loop; without it DoModal would not return.
        sheet.PressButton(PSBTN_CANCEL);
    };
    // Armed before DoModal, which blocks until the sheet closes.
    SetTimer(nullptr, 0, 10, &ActInSheet);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    return answers;
}

TEST(HelpPropertyPage, AnswersHelpRequestsWithZeroAndPassesOtherMessagesOn) {
    HostHelpPage page;
    const Answers answers = AskPage(page);
    EXPECT_EQ(answers.help, 0);
    EXPECT_EQ(page.seen.helpRequests, 0);
    EXPECT_EQ(answers.ping, 42);
}

TEST(HelpPropertyPage, APlainPageHandlesItsOwnHelpRequests) {
    HostPlainPage page;
    const Answers answers = AskPage(page);
    EXPECT_EQ(answers.help, TRUE);
    EXPECT_EQ(page.seen.helpRequests, 1);
    EXPECT_EQ(answers.ping, 42);
}

}  // namespace
