// The text dialog as a host runs it: title, prompt and text, Enter and
// Escape, and a password that shows as '*', is never translated and leaves
// the edit empty when the dialog closes; with pictures of both modes.
#include <tresk/dialogs/values/DlgInputText.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/Hooks.h>
#include <tresk/platform/ui/window/Timers.h>

#include "support/ModalActions.h"
#include "support/ReferencePictures.h"
#include "support/ScopedEnglish.h"

namespace {

using tresk::testing::PressKey;
using tresk::testing::Type;
using tresk::testing::WhenModal;

// Control ids in the dialog's template, which the tests use to reach the edit and the label with
// the prompt; they have to agree with the template.
constexpr int kEdit = 1004;
constexpr int kPrompt = 1010;

CString Text(HWND dialog, int id) {
    CString text;
    CWnd::FromHandle(dialog)->GetDlgItemText(id, text);
    return text;
}

std::filesystem::path Picture(const char* name) { return tresk::testing::ReferencePictures("dialogs/values") / name; }

// The texts the edit was given, in order.
std::vector<CString> g_editTexts;

// A WH_CALLWNDPROC hook sees a sent message before its window procedure does, so texts that are
// overwritten a moment later are recorded too. Reading the edit afterwards would show just the
// last one.
LRESULT CALLBACK WatchEditTexts(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (call->message == WM_SETTEXT && ::GetDlgCtrlID(call->hwnd) == kEdit) {
        // The pointer belongs to the sender and need not outlive the call, so the text is copied
        // into a CString.
        g_editTexts.emplace_back(reinterpret_cast<const wchar_t*>(call->lParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class DlgInputTextTest : public testing::Test {
protected:
    tresk::ui::VirtualClock clock;
};

TEST_F(DlgInputTextTest, ShowsPromptAndTextAndGivesWhatTheUserConfirmed) {
    struct Case {
        UINT key;
        INT_PTR result;
        const wchar_t* text;
    };
    // Both rounds type the same text. Enter takes "Strang 2" over into m_strText, while Escape has
    // to leave the "Strang 1" the dialog was made with.
    for (const Case& c : {Case{VK_RETURN, IDOK, L"Strang 2"}, Case{VK_ESCAPE, IDCANCEL, L"Strang 1"}}) {
        CDlgInputText dialog(L"Neuer Strang", L"Name des Strangs:", L"Strang 1", nullptr);
        // The actions are set up before DoModal, which does not return until the dialog is closed.
        // They capture by reference, which works because DoModal runs within the same round as the
        // case and the dialog.
        WhenModal([&](HWND box) {
            CString caption;
            CWnd::FromHandle(box)->GetWindowText(caption);
            EXPECT_EQ(caption, L"Neuer Strang");
            EXPECT_EQ(Text(box, kPrompt), L"Name des Strangs:");
            EXPECT_EQ(Text(box, kEdit), L"Strang 1");
            // The picture has to be taken before the typing changes the edit. One round is enough,
            // as both start from the same dialog.
            if (c.key == VK_RETURN) {
                EXPECT_TRUE(tresk::testing::MatchesReferencePicture(tresk::ui::GrabWindowImage(box),
                                                                    Picture("input-text.png")));
            }
            Type(box, kEdit, L"Strang 2");
            PressKey(c.key);
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.m_strText, c.text);
    }
}

TEST_F(DlgInputTextTest, APasswordIsHiddenUntranslatedAndWipedFromTheEdit) {
    // "Cancel" on the button shows that translation is at work. Without that check, the missing
    // "Secret" in the password round would prove nothing.
    const tresk::testing::ScopedEnglish english({{L"Abbrechen", L"Cancel"}, {L"Geheim", L"Secret"}});
    for (const int password : {0, 1}) {
        CDlgInputText dialog(L"Anmeldung", L"Kennwort:", L"Geheim", nullptr);
        dialog.m_bPassword = password;
        // The list is global. Left uncleared, the "Secret" recorded in the first round would be
        // found again in the password round.
        g_editTexts.clear();
        // The hook spans the whole of DoModal: set before it to catch the texts given during
        // initialisation, removed after it to catch the wipe on closing. It is limited to this
        // thread, which owns the dialog.
        const HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, WatchEditTexts, nullptr, GetCurrentThreadId());
        WhenModal([&](HWND box) {
            EXPECT_EQ(Text(box, IDCANCEL), L"Cancel");
            EXPECT_EQ(Text(box, kEdit), L"Geheim");
            const bool hidden = ::GetWindowLongW(::GetDlgItem(box, kEdit), GWL_STYLE) & ES_PASSWORD;
            EXPECT_EQ(hidden, password != 0);
            if (password) {
                EXPECT_TRUE(tresk::testing::MatchesReferencePicture(tresk::ui::GrabWindowImage(box),
                                                                    Picture("input-password.png")));
            }
            PressKey(VK_RETURN);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        UnhookWindowsHookEx(hook);
        EXPECT_EQ(dialog.m_strText, L"Geheim");
        // A shown text is put back as given after the translation; a
        // password is never handed to it, and the edit ends empty.
        const bool translated = std::find(g_editTexts.begin(), g_editTexts.end(), L"Secret") != g_editTexts.end();
        EXPECT_EQ(translated, password == 0);
        ASSERT_FALSE(g_editTexts.empty());
        // With password 0 the list holds "Secret" and ends with "Geheim". With password 1 it ends
        // with the empty text, although m_strText still gives the caller "Geheim".
        EXPECT_EQ(g_editTexts.back(), password ? L"" : L"Geheim");
    }
}

}  // namespace
