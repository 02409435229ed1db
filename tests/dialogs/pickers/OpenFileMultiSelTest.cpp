// The multi-selection open dialog answered by a chooser: one file, several,
// the root folder, unusual names, the limits of 200 files and 4,096
// characters, Cancel, a second run, copies of the names, and what the dialog
// is asked.
#include <gtest/gtest.h>

#include <tresk/dialogs/pickers/OpenFileMultiSel.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Paths = std::vector<std::wstring>;

// Answers every open dialog with `answer` and keeps what it was asked.
class Answering {
public:
    // The chooser holds a pointer to this object, which is why it must not be copied. The answer
    // is captured by value, so it can be given again on a further run. Both std::nullopt and an
    // empty list end the dialog with IDCANCEL in the tests below.
    explicit Answering(std::optional<Paths> answer)
        : m_previous(tresk::ui::SetFileDialogChooser([this, answer](const tresk::ui::FileDialogRequest& request) {
              asked = request;
              return answer;
          })) {}
    ~Answering() { tresk::ui::SetFileDialogChooser(std::move(m_previous)); }
    Answering(const Answering&) = delete;
    Answering& operator=(const Answering&) = delete;

    // Overwritten by each dialog, so it holds the latest request.
    tresk::ui::FileDialogRequest asked;

private:
    tresk::ui::FileDialogChooser m_previous;
};

// `count` files of one folder whose names make the system's answer exactly
// `total` characters long (the folder, each name and the closing NUL).
Paths FilesFilling(const std::wstring& folder, int count, std::size_t total) {
    // Takes off the folder with its separator and the closing NUL; what is left is shared by the
    // names and their separators. For L"/srv/projekte" and 4096 that is 4096 - 14 - 1 = 4081.
    std::size_t left = total - (folder.size() + 1) - 1;
    Paths paths;
    for (int i = 0; i < count; ++i) {
        // Each file takes an equal share of what remains, less one for its separator. 4081 over 20
        // files gives 203 characters for the first 19 and 204 for the last, which divides by 1 and
        // so uses up the rest. The total must leave every share longer than the number prefix, or
        // resize would cut it and names could coincide.
        const std::size_t length = left / static_cast<std::size_t>(count - i) - 1;
        std::wstring name = std::to_wstring(i) + L"_";
        name.resize(length, L'x');
        left -= length + 1;
        paths.push_back(folder + L"/" + name);
    }
    return paths;
}

// Counts from 0, so the last of 200 files is p199.dat.
Paths Numbered(int count) {
    Paths paths;
    for (int i = 0; i < count; ++i) paths.push_back(L"/data/p" + std::to_wstring(i) + L".dat");
    return paths;
}

// The folder is expected with its closing slash, so folder and name join without another one.
// Folder and names are compared only when the result is IDOK.
struct Choice {
    const char* name;
    Paths chosen;
    INT_PTR result;
    std::wstring folder;
    Paths names;
};

class OpenFileMultiSelChoice : public testing::TestWithParam<Choice> {};

TEST_P(OpenFileMultiSelChoice, SplitsTheAnswerIntoFolderAndNames) {
    const Choice& choice = GetParam();
    Answering answering(choice.chosen);
    COpenFileMultiSel dialog;
    EXPECT_EQ(dialog.DoModal(), choice.result);
    if (choice.result != IDOK) return;
    EXPECT_EQ(dialog.GetPathName(), choice.folder.c_str());
    ASSERT_EQ(dialog.GetNrOfFiles(), choice.names.size());
    for (std::size_t i = 0; i < choice.names.size(); ++i) {
        const int index = static_cast<int>(i);
        EXPECT_EQ(dialog.GetFileName(index), choice.names[i].c_str());
        EXPECT_EQ(dialog.GetPathAndFile(index), (choice.folder + choice.names[i]).c_str());
    }
    // One past the last index gives an empty string instead of failing.
    EXPECT_EQ(dialog.GetFileName(static_cast<int>(choice.names.size())), L"");
}

// The root cases guard the join: the folder is L"/" and must not become L"//". In the unusual
// names a backslash belongs to the name and does not separate folders, and spaces, semicolons and
// a leading dash pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    COpenFileMultiSel, OpenFileMultiSelChoice,
    testing::Values(
        Choice{"OneFile", {L"/home/anna/Bericht 1.txt"}, IDOK, L"/home/anna/", {L"Bericht 1.txt"}},
        Choice{"ThreeFilesInTheOrderGiven",
               {L"/p/c.dat", L"/p/a.dat", L"/p/b.dat"},
               IDOK,
               L"/p/",
               {L"c.dat", L"a.dat", L"b.dat"}},
        Choice{"RootFolderGetsNoSecondSlash", {L"/a.txt", L"/b.txt"}, IDOK, L"/", {L"a.txt", L"b.txt"}},
        Choice{"OneFileInTheRoot", {L"/a.txt"}, IDOK, L"/", {L"a.txt"}},
        Choice{"UnusualNames",
               {L"/d/-rf", L"/d/a\\b.txt", L"/d/\u00C4 \u00DF;|$(x)", L"/d/\u540D.txt"},
               IDOK,
               L"/d/",
               {L"-rf", L"a\\b.txt", L"\u00C4 \u00DF;|$(x)", L"\u540D.txt"}},
        Choice{"Cancelled", {}, IDCANCEL, L"", {}}),
    [](const testing::TestParamInfo<Choice>& param) { return std::string(param.param.name); });

// The first half is in a scope of its own, so its chooser is taken back before the second is
// installed.
TEST(COpenFileMultiSel, HoldsUpTo200Files) {
    {
        Answering answering(Numbered(200));
        COpenFileMultiSel dialog;
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetNrOfFiles(), 200U);
        EXPECT_EQ(dialog.GetPathAndFile(199), L"/data/p199.dat");
    }
    Answering answering(Numbered(201));
    COpenFileMultiSel dialog;
    EXPECT_EQ(dialog.DoModal(), COpenFileMultiSel::kTooManyFiles);
    // The count of the refused choice is still reported, so a caller can say how many there were,
    // but neither the folder nor a name is kept.
    EXPECT_EQ(dialog.GetNrOfFiles(), 201U);
    EXPECT_EQ(dialog.GetPathName(), L"");
    EXPECT_EQ(dialog.GetFileName(0), L"");
}

TEST(COpenFileMultiSel, TheWholeAnswerMustFitIntoTheNameBuffer) {
    struct Case {
        std::size_t total;
        INT_PTR result;
    };
    // 4096 fills the buffer exactly, and one character more is refused.
    for (const Case& test : {Case{4096, IDOK}, Case{4097, COpenFileMultiSel::kBufferTooSmall},
                             Case{26000, COpenFileMultiSel::kBufferTooSmall}}) {
        const Paths chosen = FilesFilling(L"/srv/projekte", 20, test.total);
        Answering answering(chosen);
        COpenFileMultiSel dialog;
        EXPECT_EQ(dialog.DoModal(), test.result) << test.total;
        if (test.result != IDOK) {
            // Unlike with too many files, no count is left behind here.
            EXPECT_EQ(dialog.GetNrOfFiles(), 0U);
            continue;
        }
        ASSERT_EQ(dialog.GetNrOfFiles(), 20U);
        // The last file stands at the end of the buffer, where a cut answer would show first.
        EXPECT_EQ(dialog.GetPathAndFile(19), chosen.back().c_str());
    }
    // A single path of the buffer's size leaves no room for its NULs.
    Answering answering(Paths{L"/" + std::wstring(4094, L'n')});
    // The path has 1 + 4094 = 4,095 characters, so one NUL would bring it to exactly 4,096. The
    // refusal shows that a single path needs more room than that.
    COpenFileMultiSel dialog;
    EXPECT_EQ(dialog.DoModal(), COpenFileMultiSel::kBufferTooSmall);
}

// One dialog object is run three times. The shorter second answer must not let names from the
// first show through.
TEST(COpenFileMultiSel, ASecondRunDropsTheFirstRunsNames) {
    COpenFileMultiSel dialog;
    {
        Answering answering(Paths{L"/a/1", L"/a/2", L"/a/3"});
        ASSERT_EQ(dialog.DoModal(), IDOK);
    }
    {
        Answering answering(Paths{L"/b/only"});
        ASSERT_EQ(dialog.DoModal(), IDOK);
    }
    EXPECT_EQ(dialog.GetNrOfFiles(), 1U);
    EXPECT_EQ(dialog.GetPathName(), L"/b/");
    EXPECT_EQ(dialog.GetFileName(1), L"");
    // The slot behind the last name is null in the array itself, not merely hidden by the bounds
    // of GetFileName.
    EXPECT_EQ(dialog.GetFileNames()[1], nullptr);
    Answering answering(std::nullopt);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Cancel clears the names too, so the choice of the run before is gone.
    EXPECT_EQ(dialog.GetNrOfFiles(), 0U);
}

TEST(COpenFileMultiSel, CopiesBelongToTheCaller) {
    Answering answering(Paths{L"/a/x", L"/a/y"});
    CString* names[2] = {};
    CString* paths[2] = {};
    {
        COpenFileMultiSel dialog;
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // Gives 1 for two files, so the result is not the number copied.
        EXPECT_EQ(dialog.CopyFileNames(names), 1);
        EXPECT_EQ(dialog.CopyPathAndFile(paths), 1);
        EXPECT_NE(names[0], dialog.GetFileNames()[0]);
    }
    // Read after the dialog is gone, which is why the copies must not share its strings. The
    // caller frees each one with delete.
    EXPECT_EQ(*names[1], L"y");
    EXPECT_EQ(*paths[0], L"/a/x");
    for (CString* text : {names[0], names[1], paths[0], paths[1]}) delete text;
}

// The filter text pairs a label with its patterns, separated by bars. In the request the patterns
// stand in brackets after the label, semicolons become spaces and *.* becomes *.
TEST(COpenFileMultiSel, AsksWithTheFiltersFolderAndTitleGiven) {
    Answering answering(std::nullopt);
    COpenFileMultiSel dialog(nullptr, nullptr, OFN_EXPLORER | OFN_ALLOWMULTISELECT,
                             L"Texte|*.txt;*.csv|Alle Dateien|*.*||");
    dialog.DoModal();
    EXPECT_TRUE(answering.asked.multiple);
    EXPECT_EQ(answering.asked.filters, (Paths{L"Texte (*.txt *.csv)", L"Alle Dateien (*)"}));
    EXPECT_EQ(answering.asked.filterIndex, 0U);
    // This form separates by NUL and ends with two of them: the one written here and the one the
    // literal adds itself. It replaces the filters from the constructor.
    const wchar_t filter[] = L"Masken\0*.prx\0";
    dialog.SetAttribute(filter, L"/opt/masken", L"Masken w\u00E4hlen");
    dialog.DoModal();
    EXPECT_EQ(answering.asked.filters, (Paths{L"Masken (*.prx)"}));
    EXPECT_EQ(answering.asked.initialFolder, L"/opt/masken");
    EXPECT_EQ(answering.asked.title, L"Masken w\u00E4hlen");
}

}  // namespace
