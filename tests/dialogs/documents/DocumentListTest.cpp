// Which documents the viewer lists and in what order, the names it shows,
// and the addresses of the web site's pages, as a host's folders give them.
#include <tresk/dialogs/documents/DocumentList.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tresk/online/help/HelpServers.h>

#include "support/RecordingLauncher.h"
#include "support/ScratchFolder.h"

namespace {

using tresk::dialogs::CollectDocuments;

// Cuts the scratch folder's own path off the front, so that expectations can be written relative
// to it. They start with "a/" and not "/a/", so the path that folder.Path() gives has to end in
// its separator.
std::vector<std::wstring> Names(const std::vector<CFilePath>& paths, const tresk::testing::ScratchFolder& folder) {
    std::vector<std::wstring> names;
    const CString base = folder.Path();
    for (const CFilePath& path : paths) names.emplace_back(static_cast<const wchar_t*>(path.Mid(base.GetLength())));
    return names;
}

// Two rules meet here. A number belongs to the earliest folder that has it, so b's "3 -
// Andere.pdf" is dropped because a already holds a 3, while both 3s inside a stay. Numbers are
// compared by value, so "0003" is also a 3 and goes the same way.
TEST(DocumentList, TheFirstFolderOwnsANumberAndNamesSortByNumberThenText) {
    tresk::testing::ScratchFolder folder;
    for (const char* name : {"a/10 - Lueftung.pdf", "a/2 - Heizung.pdf", "a/3 - Sanitaer.pdf", "a/3 - Sanitaer 2.pdf",
                             "a/Anhang.pdf", "a/notes.txt", "b/3 - Andere.pdf", "b/4 - Kaelte.pdf",
                             "b/12345678 - Lang.pdf", "b/12345678 - Lang 2.pdf", "b/0003 - Doppelt.pdf"}) {
        folder.Write(name, "x");
    }
    CArray<CDirPath> folders;
    // The order of these two calls decides the outcome: with b added first, b would own number 3
    // and a's two files of that number would be the ones to go.
    folders.Add(CDirPath(folder.Path("a")));
    folders.Add(CDirPath(folder.Path("b")));
    // By value 10 follows 4, where plain text would put it before 2. "Sanitaer 2.pdf" precedes
    // "Sanitaer.pdf" because a space sorts before a dot, and the name without a number comes last.
    EXPECT_EQ(Names(CollectDocuments(folders, L"*.pdf"), folder),
              (std::vector<std::wstring>{L"a/2 - Heizung.pdf", L"a/3 - Sanitaer 2.pdf", L"a/3 - Sanitaer.pdf",
                                         L"b/4 - Kaelte.pdf", L"a/10 - Lueftung.pdf", L"b/12345678 - Lang 2.pdf",
                                         L"b/12345678 - Lang.pdf", L"a/Anhang.pdf"}));
}

TEST(DocumentList, ShownNamesAndVeryLongNumbers) {
    const struct {
        const wchar_t* name;
        const wchar_t* shown;
    } cases[] = {
        {L"3 - Sanitaer.pdf", L"Sanitaer.pdf"},
        {L"1234567 - Sieben.pdf", L"Sieben.pdf"},
        // " - " at position 8 is no number prefix.
        {L"12345678 - Acht.pdf", L"12345678 - Acht.pdf"},
        {L"Anhang - 3.pdf", L"Anhang - 3.pdf"},
        {L"3- Knapp.pdf", L"3- Knapp.pdf"},
    };
    // The separator may stand at position 7 at the latest: "1234567 - " is cut off, the same with
    // eight digits is not. "Anhang - 3.pdf" has it at position 6 but no digits in front, and "3-
    // Knapp.pdf" lacks the space before the dash.
    for (const auto& c : cases) EXPECT_EQ(tresk::dialogs::ShownDocumentName(c.name), c.shown) << c.name;
    // Digit runs far beyond any integer compare by their value.
    const CString huge(L"99999999999999999999999999999999999999 - a");
    EXPECT_TRUE(tresk::dialogs::DocumentNameLess(L"100000000000000000000000000000 - b", huge));
    // Leading zeros add nothing, so the right side is just 12. Comparing by the count of digits
    // without skipping the zeros would get this wrong.
    EXPECT_FALSE(tresk::dialogs::DocumentNameLess(huge, L"00000000000000000000000000000000000000000012 - c"));
    // False in both directions: 07 and 7 have the same value, so the two names count as equivalent
    // although the texts after them differ. A sort needs that symmetry, as two names must not both
    // come before the other.
    EXPECT_FALSE(tresk::dialogs::DocumentNameLess(L"07 - a", L"7 - b"));
    EXPECT_FALSE(tresk::dialogs::DocumentNameLess(L"7 - b", L"07 - a"));
}

TEST(DocumentList, DocumentsOpenWithTheDesktopOpenerNeverAsPrograms) {
    tresk::testing::ScratchFolder folder;
    // The name holds a semicolon, spaces and a command substitution. It has to reach the opener as
    // one unchanged argument, which the comparison with a one-element vector checks.
    folder.Write("x; rm -rf $(pwd).pdf", "x");
    tresk::testing::RecordingLauncher launcher;
    EXPECT_TRUE(tresk::dialogs::OpenDocument(folder.Path("x; rm -rf $(pwd).pdf")));
    ASSERT_EQ(launcher.Requests().size(), 1u);
    EXPECT_EQ(launcher.Requests()[0].program, L"xdg-open");
    EXPECT_EQ(launcher.Requests()[0].arguments,
              std::vector<std::wstring>{static_cast<const wchar_t*>(folder.Path("x; rm -rf $(pwd).pdf"))});
}

TEST(DocumentList, WebPagesUseAListedLanguageInLowerCaseAndOnlyWebSchemes) {
    const struct {
        const wchar_t* language;
        const wchar_t* page;
    } cases[] = {{L"DE", L"de"}, {L"EN", L"en"}, {L"RU", L"ru"}, {L"FR", L"en"}, {L"", L"en"}, {L"DE;EN", L"en"}};
    // A language outside the list (FR) and an empty one fall back to "en". "DE;EN" does too, since
    // the value is compared as a whole and not split at the semicolon.
    for (const auto& c : cases) EXPECT_EQ(tresk::dialogs::WebPageLanguage(c.language), c.page) << c.language;
    // The call returns the address that was set before, and line by line the order matters: the
    // page is built while the test address is in force, then the old one is put back ahead of the
    // checks, so a failing check leaves nothing changed for other tests.
    const CString site = tresk::help::ReplaceWebPagesAddress(L"https://site.test");
    const CString page = tresk::dialogs::WebSitePage(L"/%s/goto/tutorials/");
    tresk::help::ReplaceWebPagesAddress(site);
    // The language in the address comes from the surroundings of the test run, so either listed
    // one is accepted here.
    EXPECT_TRUE(page == L"https://site.test/de/goto/tutorials/" || page == L"https://site.test/en/goto/tutorials/");

    tresk::testing::RecordingLauncher launcher;
    EXPECT_TRUE(tresk::dialogs::OpenWebPage(L"https://ideas.test/"));
    EXPECT_FALSE(tresk::dialogs::OpenWebPage(L"file:///etc/passwd"));
    EXPECT_FALSE(tresk::dialogs::OpenWebPage(L"/usr/bin/xterm"));
    // The two refused addresses must not only return false but also start nothing, so the one
    // request left is that of the https page.
    ASSERT_EQ(launcher.Requests().size(), 1u);
    EXPECT_EQ(launcher.Requests()[0].program, L"xdg-open");
    EXPECT_EQ(launcher.Requests()[0].arguments, std::vector<std::wstring>{L"https://ideas.test/"});
}

}  // namespace
