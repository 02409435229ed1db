// CTextStListExport: pages of heads, article lines and footers written from a
// block template, template errors with their messages, and the old output
// kept whenever an export fails.
#include <tresk/export/partslist/Article.h>
#include <tresk/export/partslist/ProjectInfo.h>
#include <tresk/export/partslist/StList.h>
#include <tresk/export/texttemplate/TextStListExport.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/window/WaitCursor.h>
#include <tresk/platform/ui/window/Wnd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"

namespace {

struct ListOwner {
    CStList list;
    ~ListOwner() {
        for (POSITION at = list.GetHeadPosition(); at;) delete static_cast<CArticle*>(list.GetNext(at));
    }
    // The articles must be made with new, since the destructor deletes whatever the list holds.
    // The default price of -1 stands for no price.
    void Add(const wchar_t* pos, double quantity, const wchar_t* text, double price = -1) {
        auto* article = new CArticle;
        article->m_strPos = pos;
        article->m_dQuantity = quantity;
        article->m_strText = text;
        article->m_dPrice = price;
        list.AddTail(article);
    }
};

std::string ReadBytes(const std::filesystem::path& path) {
    // Binary mode keeps the CR LF pairs as they are in the file; text mode on Windows would turn
    // them into single line feeds. A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // an export opens it. Earlier content is replaced.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string CrLfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Page 1: 10 lines - 1 footer line - 3 head lines = 6 for articles; later
// pages 10 - 1 - 2 = 7.
const std::string kVarBlock = "#VAR\n&LINES_PG 10\n&lines_t1 3\n&LINES_TN 2\n&LINES_BO 1\n#END\n";

// Lines starting with // are not written, and a % adds an extra line. A field is as wide as its
// place in the template, from the $ up to the next text, with a closing bar counted in. "$POS " is
// thus 5 wide and "$NUM   |" 8, so the article text starts at column 13, which is where blank13
// comes from. Numbers closed by a bar stand at the right: "$PAGE_NR |" is 10 wide and gives nine
// blanks and a 1. Without the bar, the page number follows directly.
const std::string kLayout =
    "// a parts list\n"
    "#TOP1\n"
    "Projekt: $PROJ_NA\n"
    "Seite $PAGE_NR |\n"
    "%\n"
    "#END\n"
    "#topn\n"
    "Seite $PAGE_NR\n"
    "%\n"
    "#END\n"
    "#BOTTOM\n"
    "// the page number ends the line\n"
    "-- $PAGE_NR\n"
    "#END\n"
    "#OUTPUT\n"
    "$POS $NUM   |$TXT\n"
    "%\n"
    "#END\n" +
    kVarBlock;

class TextExportTest : public ::testing::Test {
protected:
    // Each call overwrites the same file, so a test has one template at a time.
    std::filesystem::path Template(const std::string& text) {
        const std::filesystem::path path = m_scratch.Native() / "vorlage.txt";
        WriteBytes(path, text);
        return path;
    }
    std::filesystem::path Output() const { return m_scratch.Native() / "liste.txt"; }
    int Export(CStList& list, const std::filesystem::path& templateFile, CProjectInfo* info = nullptr) {
        // A new exporter for each call means that blocks read from one template cannot count as
        // repeated in the next.
        CTextStListExport exporter;
        return exporter.CreateStList(list, CString(Output().c_str()), CString(templateFile.c_str()), info);
    }

    tresk::testing::ScratchFolder m_scratch;
};

// An article takes its text lines plus one extra line for the %. Article 1 needs 3 of the 6 lines
// of page 1, since its outer line feeds are trimmed. The 3 lines left are just enough to begin
// article 2, which is cut there. Article 4 would exactly fill the 2 lines left on page 2, yet it
// moves on: fewer than 3 free lines never start an article.
TEST_F(TextExportTest, PagesSplitArticlesAndMoveThemWholeWhenFewLinesAreLeft) {
    ListOwner owner;
    owner.Add(L"1", 2, L"\nRohr\nDN 20\n");
    // A quantity of -1 leaves its column blank, while the 0 of article 3 is written as 0.00.
    owner.Add(L"2", -1, L"a\nb\nc\nd\ne");
    owner.Add(L"3", 0, L"x");
    owner.Add(L"4", 1, L"y");
    CProjectInfo info;
    info.m_strName = L"Schule";
    const std::string blank13(13, ' ');
    const std::string expected = CrLfLines({
        "Projekt: Schule", "Seite          1", "",  // head of page 1
        "1        2.00Rohr", blank13 + "DN 20", blank13 + " ",  // 2 text lines, 1 extra line
        std::string("2").append(12, ' ').append("a"), blank13 + "b", blank13 + "c",  // the 3 lines left on page 1
        "-- 1", "Seite 2", "",  // footer, head of page 2
        blank13 + "d", blank13 + "e", blank13 + " ",  // the rest of the article
        "3        0.00x", blank13 + " ",  // 2 of the 4 free lines
        "", "",  // 2 lines are too few to start an article
        "-- 2", "Seite 3", "",  // so it goes to page 3 whole
        "4        1.00y", blank13 + " ",
        "-- 3",
    });
    // The same layout with CR LF line ends and a byte-order mark; a second
    // export of the same list writes the article texts again.
    std::string crlf = "\xEF\xBB\xBF";
    for (const char c : kLayout) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Article 2 is split in every round, so each export has to leave the list in a state from
    // which the next one writes the same bytes. An article left cut or read to its end would
    // change the second output.
    for (const std::string& layout : {kLayout, crlf, kLayout}) {
        tresk::messages::CapturedMessages messages;
        ASSERT_EQ(Export(owner.list, Template(layout), &info), 1);
        EXPECT_EQ(ReadBytes(Output()), expected);
        EXPECT_TRUE(messages.Messages().empty());
    }
}

// Without project information the name is written as one blank, hence two blanks after the colon.
// The last page is not filled up: its footer follows the last line written, here the head.
TEST_F(TextExportTest, EmptyListWritesTheFirstHeadAndItsFooter) {
    ListOwner owner;
    ASSERT_EQ(Export(owner.list, Template(kLayout)), 1);
    EXPECT_EQ(ReadBytes(Output()), CrLfLines({"Projekt:  ", "Seite          1", "", "-- 1"}));
}

TEST_F(TextExportTest, FieldsArePaddedAndTooLongValuesRefused) {
    // The price field is 9 wide, bar included. 5.00 is padded on the left to fill it, while
    // 1234567.50 has 10 characters and does not fit. The template has no head or footer, so only
    // the article line is written.
    const std::string priced = "#OUTPUT\n$POS $PRC    |!\n#END\n" + kVarBlock;
    ListOwner fits;
    fits.Add(L"12", 1, L"t", 5);
    ASSERT_EQ(Export(fits.list, Template(priced)), 1);
    EXPECT_EQ(ReadBytes(Output()), CrLfLines({"12        5.00!"}));

    ListOwner tooLong;
    tooLong.Add(L"1", 1, L"t", 1234567.50);
    tresk::messages::CapturedMessages messages;
    EXPECT_EQ(Export(tooLong.list, Template(priced)), 0);
    // A value that is too long fails without a message; the result 0 is the only sign of it.
    EXPECT_TRUE(messages.Messages().empty());
    // The failed export left the earlier output as it was.
    EXPECT_EQ(ReadBytes(Output()), CrLfLines({"12        5.00!"}));
}

struct TemplateError {
    const char* name;
    std::string text;
    const wchar_t* message;
};

class TemplateErrorTest : public TextExportTest, public ::testing::WithParamInterface<TemplateError> {};

// The old file is there before the export starts, so the last check fails if the output is emptied
// or replaced before the template has been accepted.
TEST_P(TemplateErrorTest, IsShownAndKeepsTheOldOutput) {
    WriteBytes(Output(), "old list");
    ListOwner owner;
    owner.Add(L"1", 1, L"text");
    tresk::messages::CapturedMessages messages;
    EXPECT_EQ(Export(owner.list, Template(GetParam().text)), 0);
    const auto shown = messages.Messages();
    // This has to stop the test, because the lines below read the first message.
    ASSERT_EQ(shown.size(), 1U);
    // The expected text is only a part of the message, so the cases can give just the words that
    // tell one error from another.
    EXPECT_NE(shown[0].text.Find(GetParam().message), -1) << shown[0].text.GetString();
    EXPECT_EQ(shown[0].type, MB_ICONERROR | MB_OK);
    EXPECT_EQ(ReadBytes(Output()), "old list");
}

const std::string kArticleLine = "#OUTPUT\n$POS $TXT\n#END\n";

INSTANTIATE_TEST_SUITE_P(
    Templates, TemplateErrorTest,
    ::testing::Values(
        TemplateError{"UnknownBlock", "#FOOT\n#END\n" + kVarBlock,
                      L"Zeile 1: \"#FOOT\"\nUnbekannter oder fehlplazierter Block!"},
        TemplateError{"EndOutsideABlock", kVarBlock + "#END\n", L"Zeile 7: \"#END\""},
        TemplateError{"RepeatedHead", "#TOP1\nA\n#END\n#Top1\nB\n#END\n" + kVarBlock,
                      L"Zeile: 4\nDer Kopf der 1. Seite wurde bereits eingelesen!"},
        TemplateError{"RepeatedFooter", "#BOTTOM\n#END\n#BOTTOM\n" + kVarBlock, L"Die Fußzeile wurde bereits"},
        TemplateError{"UnknownHeadName", "#TOPN\nSeite $PAGE\n#END\n" + kVarBlock,
                      L"Zeile 2: \"Seite $PAGE\"\n\nEs dürfen nur gültige Variablennamen"},
        TemplateError{"LoneDollar", "#TOP1\nKosten in $\n#END\n" + kVarBlock, L"gültige Variablennamen"},
        TemplateError{"ExtraLineFirst", "#OUTPUT\n%\n$POS\n#END\n" + kVarBlock,
                      L"Zeile 1: #OUTPUT\n\nZusätzliche Leerzeilen sind nur nach der Definitionder Ausgabezeile"},
        TemplateError{"SecondOutput", kArticleLine + kArticleLine + kVarBlock,
                      L"Ausgabezeile wurde bereits eingelesen.Eine mehrzeilige"},
        TemplateError{"UnknownArticleName", "#OUTPUT\n$POS $WHAT\n#END\n" + kVarBlock,
                      L"\"$POS $WHAT\"\n\nEs dürfen nur gültige Variablennamen"},
        TemplateError{"VarWithoutMark", "#VAR\nLINES_PG 10\n#END\n", L"Kennzeichnung '&'"},
        TemplateError{"VarWithoutValue", "#VAR\n&LINES_PG lines\n#END\n",
                      L"Zeile 2: \"&LINES_PG lines\"\nKein Wert für die Variable LINES_PG angegeben!"},
        TemplateError{"UnknownVar", "#VAR\n&LINES_XX 10\n#END\n", L"\n Unbekannter Variablenname!"},
        TemplateError{"SecondVar", kVarBlock + kVarBlock, L"Es wurde bereits ein Variablenblock eingelesen!"},
        // Later pages that offer fewer than 3 lines could never take an
        // article that does not fit; a template without page variables
        // offers none at all.
        TemplateError{"NoVariables", kArticleLine, L"zu wenige druckbare Zeilen"},
        TemplateError{"TooFewLaterLines", "#VAR\n&LINES_PG 10\n&LINES_T1 2\n&LINES_TN 7\n&LINES_BO 1\n#END\n",
                      L"zu wenige druckbare Zeilen"}),
    [](const ::testing::TestParamInfo<TemplateError>& param) { return param.param.name; });

TEST_F(TextExportTest, ImplausibleVariablesAreKeptOnlyWhenConfirmed) {
    ListOwner owner;
    owner.Add(L"1", 1, L"text");
    // The number is read from the leading digits and the word after it is ignored. A value this
    // large does not overflow but is held at 999999999, the number shown in the question.
    const std::string huge = "#VAR\n&LINES_PG 99999999999999999999 lines\n&LINES_T1 2\n&LINES_TN 2\n&LINES_BO 1\n#END\n";
    std::vector<CString> questions;
    // The presenter reads this variable by reference, so changing it later changes the reply to
    // the next question.
    int answer = IDNO;
    const auto previous = tresk::messages::SetPresenter([&](const CString& text, UINT type) {
        EXPECT_EQ(type, MB_YESNO | MB_ICONQUESTION);
        questions.push_back(text);
        return answer;
    });
    EXPECT_EQ(Export(owner.list, Template(huge)), 0);
    EXPECT_FALSE(std::filesystem::exists(Output()));
    answer = IDYES;
    EXPECT_EQ(Export(owner.list, Template(kArticleLine + huge)), 1);
    // The presenter refers to local variables of this test and must be taken out before they go
    // out of scope.
    tresk::messages::SetPresenter(previous);
    // One question for each export: the other three values pass without being asked about.
    ASSERT_EQ(questions.size(), 2U);
    EXPECT_EQ(questions[0], CString(L"Gibt es wirklich 999999999 druckbare Zeilen?"));
    // One article line and the empty footer: the page never fills.
    EXPECT_EQ(ReadBytes(Output()), CrLfLines({"1    text"}));
}

TEST_F(TextExportTest, UnreadableTemplateAndUnwritableOutputAreShown) {
    ListOwner owner;
    tresk::messages::CapturedMessages messages;
    EXPECT_EQ(Export(owner.list, m_scratch.Native() / "missing.txt"), 0);
    CTextStListExport exporter;
    // The folder does not exist and the export does not create it. The template is valid here, so
    // the message can only come from the output file.
    const std::filesystem::path nowhere = m_scratch.Native() / "no folder" / "liste.txt";
    EXPECT_EQ(exporter.CreateStList(owner.list, CString(nowhere.c_str()), CString(Template(kLayout).c_str()), nullptr),
              0);
    const auto shown = messages.Messages();
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_NE(shown[0].text.Find(L"missing.txt\" konnte nicht geöffnet werden!"), -1);
    EXPECT_NE(shown[1].text.Find(L"liste.txt\" konnte nicht erstellt werden!"), -1);
}

TEST_F(TextExportTest, TheWaitCursorShowsUntilTheExportReturns) {
    // A window makes the interface the wait cursor is shown in.
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 20, 20), nullptr, 0));
    ListOwner owner;
    owner.Add(L"1", 1, L"text");
    // A page of 200 lines brings up the question, while the 10 lines of the other templates do
    // not.
    const std::string implausible = "#VAR\n&LINES_PG 200\n&LINES_T1 2\n&LINES_TN 2\n&LINES_BO 1\n#END\n";
    std::vector<int> shownWhileAsking;
    // The question is the one moment at which the test's own code runs inside the export, so the
    // wait cursor is counted there. One must be shown then and none after the return, even though
    // a message interrupted the export.
    const auto previous = tresk::messages::SetPresenter([&](const CString&, UINT) {
        shownWhileAsking.push_back(tresk::ui::ShownWaitCursors());
        return IDYES;
    });
    EXPECT_EQ(Export(owner.list, Template(kArticleLine + implausible)), 1);
    tresk::messages::SetPresenter(previous);
    EXPECT_EQ(shownWhileAsking, std::vector<int>{1});
    EXPECT_EQ(tresk::ui::ShownWaitCursors(), 0);
    window.DestroyWindow();
}

}  // namespace
