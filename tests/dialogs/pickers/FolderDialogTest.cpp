// The folder dialog answered by a chooser: the preselection, the chosen
// folder, a virtual folder, the status text and the edit box, Cancel, a
// typed name that is no folder, and folders too long for the buffers.
#include <gtest/gtest.h>

#include <tresk/dialogs/pickers/FolderDialog.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowStyles.h>

#include <functional>
#include <string>

namespace {

// Answers every folder browser through `chooser`.
class Answering {
public:
    // The chooser is global, so the previous one is kept and put back on destruction. The lambdas
    // refer to locals of the test, which are therefore declared before this object and outlive it.
    explicit Answering(tresk::ui::FolderBrowserChooser chooser)
        : m_previous(tresk::ui::SetFolderBrowserChooser(std::move(chooser))) {}
    ~Answering() { tresk::ui::SetFolderBrowserChooser(std::move(m_previous)); }
    // A copy would put the previous chooser back a second time.
    Answering(const Answering&) = delete;
    Answering& operator=(const Answering&) = delete;

private:
    tresk::ui::FolderBrowserChooser m_previous;
};

std::wstring ChildText(HWND browser, const wchar_t* className) {
    for (HWND child = GetWindow(browser, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        // Holds 15 characters and the NUL. A longer class name arrives cut and does not match a
        // full one.
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        if (CString(name).CompareNoCase(className) != 0) continue;
        wchar_t text[MAX_PATH] = {};
        GetWindowTextW(child, text, MAX_PATH);
        return text;
    }
    return L"<none>";
}

// Two folders are kept apart: GetFolderPath gives what was chosen, while GetSelectedFolder still
// gives the preselection after the run.
TEST(CFolderDialog, OpensOnThePreselectedFolderAndGivesTheChosenOne) {
    std::wstring requested;
    std::wstring edit;
    Answering answering([&](tresk::ui::FolderBrowserSession& browser) {
        requested = browser.RequestedSelection();
        browser.Select(L"/srv/daten/Projekt 7");
        // Read after Select and inside the chooser, so it shows what the dialog did in answer to
        // the new selection.
        edit = ChildText(browser.Window(), L"Edit");
        return true;
    });
    CFolderDialog dialog(L"Projektordner", L"/srv/daten");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(requested, L"/srv/daten");
    EXPECT_EQ(edit, L"/srv/daten/Projekt 7");
    EXPECT_EQ(dialog.GetFolderPath(), L"/srv/daten/Projekt 7");
    EXPECT_EQ(dialog.GetFolderName(), L"Projekt 7");
    EXPECT_EQ(dialog.GetSelectedFolder(), L"/srv/daten");
}

// The chooser accepts, yet DoModal gives IDCANCEL because the selection has no path. The edit box
// keeps the preselection, and the name is still filled in although the path is empty.
TEST(CFolderDialog, AFolderWithoutPathEndsWithCancelAndShowsThePreselection) {
    std::wstring edit;
    Answering answering([&](tresk::ui::FolderBrowserSession& browser) {
        browser.SelectVirtualFolder(L"Netzwerk");
        edit = ChildText(browser.Window(), L"Edit");
        return true;
    });
    CFolderDialog dialog(nullptr, L"/home/anna");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(edit, L"/home/anna");
    EXPECT_EQ(dialog.GetFolderPath(), L"");
    EXPECT_EQ(dialog.GetFolderName(), L"Netzwerk");
}

// With BIF_STATUSTEXT the path goes to the status text instead of the edit box. A chooser that
// returns false makes DoModal give -1, not the IDCANCEL of a folder without a path.
TEST(CFolderDialog, WithAStatusTextTheSelectionsPathIsShownThere) {
    std::wstring status;
    std::wstring edit;
    Answering answering([&](tresk::ui::FolderBrowserSession& browser) {
        browser.Select(L"/tmp");
        status = browser.StatusText();
        edit = ChildText(browser.Window(), L"Edit");
        return false;
    });
    CFolderDialog dialog(nullptr, nullptr, nullptr, BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT | BIF_EDITBOX);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_EQ(status, L"/tmp");
    EXPECT_EQ(edit, L"");
}

TEST(CFolderDialog, ATypedNameThatIsNoFolderKeepsTheBrowserOpen) {
    bool staysOpen = false;
    Answering answering([&](tresk::ui::FolderBrowserSession& browser) {
        // The result tells whether the browser stayed open after the name. The chooser then
        // returns false to end the run, hence the -1.
        staysOpen = browser.TypeInvalidName(L"gibt es nicht");
        return false;
    });
    CFolderDialog dialog(nullptr, nullptr, nullptr, BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_VALIDATE);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_TRUE(staysOpen);
}

TEST(CFolderDialog, FoldersLongerThanTheBuffersAreRefused) {
    // With MAX_PATH at 260, this path has 1 + 259 = 260 characters and leaves no room for a NUL.
    // The next one has 259 and just fits.
    const std::wstring tooLong = L"/" + std::wstring(MAX_PATH - 1, L'o');
    const std::wstring longest = L"/" + std::wstring(MAX_PATH - 2, L'o');
    CFolderDialog dialog(nullptr, tooLong.c_str());
    // The constructor drops a path that is too long without reporting it; SetSelectedFolder
    // reports it with 0 and keeps the folder it had.
    EXPECT_EQ(dialog.GetSelectedFolder(), L"");
    EXPECT_EQ(dialog.SetSelectedFolder(longest.c_str()), 1);
    EXPECT_EQ(dialog.SetSelectedFolder(tooLong.c_str()), 0);
    EXPECT_EQ(dialog.GetSelectedFolder(), longest.c_str());

    Answering answering([&](tresk::ui::FolderBrowserSession& browser) {
        browser.Select(tooLong);
        return true;
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetFolderPath(), L"");
    // The path is refused but the name is kept: the 259 characters after the slash.
    EXPECT_EQ(dialog.GetFolderName().GetLength(), MAX_PATH - 1);
}

}  // namespace
