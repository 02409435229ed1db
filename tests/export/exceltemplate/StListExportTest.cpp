// The template export as a host uses it: template workbooks made by openpyxl,
// a parts list exported into a new workbook, and the saved workbook opened
// with openpyxl to see its cells, pages, heads and footers.
#include <tresk/export/exceltemplate/StListExport.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/dialogs/MessageBox.h>
#include <tresk/platform/ui/window/WindowWidget.h>

#include <QCursor>
#include <QGuiApplication>
#include <QProgressBar>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/NoExcelInstalled.h"
#include "support/Openpyxl.h"
#include "support/ScratchFolder.h"

namespace {

using tresk::messages::CapturedMessage;
using tresk::messages::CapturedMessages;
using tresk::testing::DumpWorkbook;
using tresk::testing::ScratchFolder;
using tresk::ui::MessageBoxTarget;
using tresk::ui::ScopedMessageBoxTarget;

// A format template: one head row per head sheet ("Kopf1", "Kopf2"), one
// footer row ("Fuss"), three printable columns keyed POS, MENGE and TEXT,
// four printable lines per page, article lines of 15 points. `changes` is
// Python run on the sheets before the template is saved.
const char* const kFormatTemplate = R"PY(
sheet.title = "KopfSeite1"
sheet["A1"] = "Kopf1"
sheet["B1"] = "Projekt $PROJ_NA"
sheet["C1"] = "Nr. $proj_nr vom $Proj_Da"
sheet["A1"].font = Font(bold=True)
sheet.row_dimensions[1].height = 24
later = book.create_sheet("KopfFolgende")
later["A1"] = "Kopf2"
later["B1"] = "Fortsetzung $proj_na"
later.row_dimensions[1].height = 18
footer = book.create_sheet("Fussleiste")
footer["A1"] = "Fuss"
footer["B1"] = "Stand $proj_da"
footer.row_dimensions[1].height = 12
variables = book.create_sheet("Variablen")
for cell, value in (("C4", 1), ("C5", 3), ("C7", 1), ("C8", 1), ("C9", 4), ("C10", 4)):
    variables[cell] = value
columns = book.create_sheet("SpaltenInhalt")
for cell, key in (("C4", "POS"), ("D4", "MENGE"), ("E4", "TEXT")):
    columns[cell] = key
columns["C5"].border = Border(left=Side(style="thin"))
columns["D5"].number_format = "0.00"
columns.row_dimensions[5].height = 15
columns.column_dimensions["C"].width = 8
columns.column_dimensions["D"].width = 12
columns.column_dimensions["E"].width = 40
)PY";

// What the list sheet shows row by row: "H" and "h" the heads of page 1 and
// of later pages, "F" a footer, "P3:2" the article at position P3 taking 2
// lines, "+5" a continuation of 5 lines, "-n" n empty lines.
const char* const kPagesScript = R"PY(
import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1])["Stueckliste"]
heights = {row: d.height for row, d in sheet.row_dimensions.items() if d.height is not None}
last = max([cell.row for line in sheet.iter_rows() for cell in line if cell.value is not None] + list(heights) + [0])
tokens = []
for row in range(1, last + 1):
    first, text, height = sheet.cell(row, 1).value, sheet.cell(row, 3).value, heights.get(row)
    lines = round(height / 15) if height else 0
    if first in ("Kopf1", "Kopf2", "Fuss"):
        token = {"Kopf1": "H", "Kopf2": "h", "Fuss": "F"}[first]
    elif first is not None:
        token = "%s:%d" % (first, lines)
    elif text is not None:
        token = "+%d" % lines
    elif height == 15:
        token = "-"
    else:
        token = "?"
    if token == "-" and tokens and tokens[-1].startswith("-"):
        tokens[-1] = "-%d" % (int(tokens[-1][1:]) + 1)
    else:
        tokens.append("-1" if token == "-" else token)
print(" ".join(tokens))
)PY";

// A parts list that owns its articles: the host's own, which the export may
// unlink when it splits them, and the pieces the export put into the list.
class PartsList {
public:
    PartsList() = default;
    PartsList(const PartsList&) = delete;
    PartsList& operator=(const PartsList&) = delete;
    // The export puts the pieces of split articles into the list as objects of their own. Those
    // found in the list but not among m_articles are deleted here; the host's own are left to the
    // unique_ptrs, since deleting them here too would free them twice.
    ~PartsList() {
        std::set<CArticle*> own;
        for (const auto& article : m_articles) own.insert(article.get());
        for (POSITION position = list.GetHeadPosition(); position;) {
            auto* article = static_cast<CArticle*>(list.GetNext(position));
            if (!own.count(article)) delete article;
        }
    }

    // An article at `position` whose text has `lines` lines.
    CArticle& Add(const wchar_t* position, int lines, double quantity = 1) {
        // Each article has its own heap block, so the pointers in the list and the references
        // handed out stay valid when the vector grows.
        m_articles.push_back(std::make_unique<CArticle>());
        CArticle& article = *m_articles.back();
        article.m_strPos = position;
        article.m_dQuantity = quantity;
        // Line feeds go between the lines and not after the last: 2 lines give "Zeile 1\nZeile 2",
        // and 0 lines leave the text empty.
        for (int line = 0; line < lines; ++line) {
            if (line) article.m_strText += L"\n";
            article.m_strText.AppendFormat(L"Zeile %d", line + 1);
        }
        list.AddTail(&article);
        return article;
    }

    CStList list;

private:
    std::vector<std::unique_ptr<CArticle>> m_articles;
};

// Both templates must be written before Export is called, because it reads them from the scratch
// folder that also receives list.xlsx. gtest builds a new fixture for each test, so articles do
// not carry over to the next one, but several exports within one test share `parts` and the output
// path.
class StListExportTest : public ::testing::Test {
protected:
    // Writes the format template with `changes` and an output template.
    void MakeTemplates(const std::string& changes = {}) {
        // The changes run after the base script, so they can use its names, such as later and
        // footer, and overwrite what it set: "variables['C9'] = 6" replaces the 4 lines of page 1.
        ASSERT_TRUE(tresk::testing::MakeWorkbook(scratch.Native("format.xlsx").string(), kFormatTemplate + changes));
        ASSERT_TRUE(tresk::testing::MakeWorkbook(scratch.Native("output.xlsx").string(), R"PY(
sheet.title = "Deckblatt"
sheet["A1"] = "Deckblatt"
book.create_sheet("Stueckliste")
)PY"));
    }

    int Export(CProjectInfo* info = nullptr) {
        CStListExport exporter;
        return exporter.CreateStList(parts.list, scratch.Path("list.xlsx"), scratch.Path("format.xlsx"),
                                     scratch.Path("output.xlsx"), info, nullptr);
    }

    std::string Pages() const {
        const auto run = tresk::testing::RunPython(kPagesScript, {scratch.Native("list.xlsx").string()});
        // An empty list rightly gives an empty line. A failed run therefore needs a text of its
        // own that no expected layout can equal.
        return run.status == 0 ? run.output.substr(0, run.output.find('\n')) : "(unreadable)";
    }

    std::vector<std::wstring> Texts(const CapturedMessages& captured) const {
        std::vector<std::wstring> texts;
        for (const auto& message : captured.Messages()) texts.emplace_back(message.text.GetString());
        return texts;
    }

    // Messages go to the sink also once a test has made a window.
    const ScopedMessageBoxTarget toSink{MessageBoxTarget::Sink};
    ScratchFolder scratch;
    PartsList parts;
};

TEST_F(StListExportTest, WritesHeadArticlesAndFooterWithTheTemplatesLook) {
    // Page 1 gets 6 lines in place of 4. The articles take 1 + 2 + 1 = 4 of them, so 2 empty lines
    // follow before the footer; the head and footer rows do not count.
    MakeTemplates("variables['C9'] = 6");
    CArticle& pipe = parts.Add(L"P1", 1, 12.5);
    pipe.m_strText = L"Rohr DN 50";
    parts.Add(L"P2", 2, -1);
    parts.Add(L"P3", 1);
    CProjectInfo info;
    info.m_strName = L"Schule Nord";
    info.m_strNumber = L"4711";
    info.m_strDate = L"27.12.2026";
    const CapturedMessages captured;
    ASSERT_EQ(Export(&info), 1);
    EXPECT_TRUE(captured.Messages().empty());
    EXPECT_EQ(Pages(), "H P1:1 P2:2 P3:1 -2 F");
    // In the list sheet the head is row 1, the articles are rows 2 to 4, the empty lines rows 5
    // and 6, and the footer row 7. Template column C lands in A, D in B and E in C. P2 has 2 lines
    // of 15 points, hence the row height of 30.
    const auto seen = DumpWorkbook(scratch.Native("list.xlsx").string());
    for (const char* line :
         {"sheets=Deckblatt,Stueckliste", "active=Stueckliste", "selection:Stueckliste=A1",
          "cell:Stueckliste!B1='Projekt Schule Nord'", "cell:Stueckliste!C1='Nr. 4711 vom 27.12.2026'",
          "font:Stueckliste!A1=True,False,None,None", "height:Stueckliste!1=24.0",
          "cell:Stueckliste!A2='P1'", "cell:Stueckliste!B2=12.5", "cell:Stueckliste!C2='Rohr DN 50'",
          "format:Stueckliste!B2=0.00", "border:Stueckliste!A2=thin,None,None,None",
          "cell:Stueckliste!B3=-1", "cell:Stueckliste!C3='Zeile 1\\nZeile 2'", "height:Stueckliste!3=30.0",
          "height:Stueckliste!6=15.0", "cell:Stueckliste!A7='Fuss'", "cell:Stueckliste!B7='Stand 27.12.2026'",
          "height:Stueckliste!7=12.0", "width:Stueckliste!A=8.0", "width:Stueckliste!B=12.0",
          "width:Stueckliste!C=40.0", "cell:Deckblatt!A1='Deckblatt'"}) {
        EXPECT_TRUE(seen.count(line)) << line;
    }
}

TEST_F(StListExportTest, PagesBreakAndLongArticlesAreSplit) {
    // C9 holds the lines of page 1 and C10 those of later pages. With 40 lines, 20 + 17 leave 3,
    // too few for an article of 10, which starts page 2 and leaves 30 there. An article of 25
    // lines is first cut into 20 and 5. With 3 lines per later page the 20 become six pieces of 3
    // and one of 2, and the 5 become 3 and 2; that 3 does not fit into the one line left after the
    // 2 before it.
    const struct {
        const char* name;
        const char* changes;
        std::vector<int> lines;  // of the articles P1, P2, ...
        const char* pages;
    } cases[] = {
        {"an exactly filled page has no second page", "", {1, 2, 1}, "H P1:1 P2:2 P3:1 F"},
        {"later pages have their own head and lines", "variables['C9'] = 2; variables['C10'] = 3", {1, 1, 1, 1},
         "H P1:1 P2:1 F h P3:1 P4:1 -1 F"},
        {"a long article on an empty page is cut at 20 lines", "variables['C9'] = 40", {25},
         "H P1:20 +5 -15 F"},
        {"an article that does not fit starts the next page", "variables['C9'] = 40; variables['C10'] = 40",
         {20, 17, 10}, "H P1:20 P2:17 -3 F h P3:10 -30 F"},
        {"a split article whose first piece does not fit starts the next page",
         "variables['C9'] = 40; variables['C10'] = 40", {20, 17, 25}, "H P1:20 P2:17 -3 F h P3:20 +5 -15 F"},
        {"pieces too long for later pages are cut again", "variables['C9'] = 40; variables['C10'] = 3",
         {20, 17, 25},
         "H P1:20 P2:17 -3 F h P3:3 F h +3 F h +3 F h +3 F h +3 F h +3 F h +2 -1 F h +3 F h +2 -1 F"},
        {"no head on page 1 and no footer", "variables['C7'] = None; variables['C4'] = None", {1}, "P1:1 -3"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        MakeTemplates(item.changes);
        // The export changes the list it is given, so each case needs a new one; `parts` would
        // bring along the articles and pieces of earlier cases.
        PartsList list;
        int number = 0;
        for (const int lines : item.lines) list.Add((L"P" + std::to_wstring(++number)).c_str(), lines);
        CStListExport exporter;
        ASSERT_EQ(exporter.CreateStList(list.list, scratch.Path("list.xlsx"), scratch.Path("format.xlsx"),
                                        scratch.Path("output.xlsx"), nullptr, nullptr),
                  1);
        EXPECT_EQ(Pages(), item.pages);
        // The count is back at 0 after a finished export, also in the cases that split an article.
        EXPECT_EQ(exporter.m_nSplit, 0);
    }
}

TEST_F(StListExportTest, ProgressStepsOncePerArticleOfTheCallersList) {
    MakeTemplates("variables['C9'] = 40");
    parts.Add(L"P1", 1);
    parts.Add(L"P2", 25);
    parts.Add(L"P3", 1);
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 200, 40), nullptr, 0));
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD, CRect(0, 0, 200, 20), &owner, 1));
    CStListExport exporter;
    ASSERT_EQ(exporter.CreateStList(parts.list, scratch.Path("list.xlsx"), scratch.Path("format.xlsx"),
                                    scratch.Path("output.xlsx"), nullptr, &progress),
              1);
    int low = -1;
    int high = -1;
    progress.GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 13);
    // The bar must end exactly at its upper bound, although the split of P2 leaves four entries in
    // the list for the three that were passed in.
    EXPECT_EQ(progress.GetPos(), 13);
    // The 13 here are empty lines and not steps: 40 less 1 + 20 + 5 + 1.
    EXPECT_EQ(Pages(), "H P1:1 P2:20 +5 P3:1 -13 F");
    owner.DestroyWindow();
}

TEST_F(StListExportTest, AnEmptyListGivesOnlyTheColumnWidths) {
    MakeTemplates();
    // A page begins when there is an article to place. Without one there is neither head nor
    // footer, yet the export succeeds and sets the widths.
    ASSERT_EQ(Export(), 1);
    EXPECT_EQ(Pages(), "");
    const auto seen = DumpWorkbook(scratch.Native("list.xlsx").string());
    EXPECT_TRUE(seen.count("width:Stueckliste!C=40.0"));
}

TEST_F(StListExportTest, KeysChooseTheValuesOfTheColumns) {
    // Lower-case keys count; an empty key cell gives an empty column; eleven
    // printable columns have keys for the first nine only.
    MakeTemplates(R"PY(
variables["C5"] = 11
columns["C4"] = "artnr"
columns["D4"] = "MEnge"
columns["E4"] = None
columns["F4"] = "Alt"
columns["G4"] = "Waehrung"
columns["K4"] = "gesamtpreis"
for column in "CDEFGHIJKLM":
    columns[column + "5"] = "Vorgabe"
)PY");
    // Template columns C to M become A to K, so "artnr" in C fills A and "gesamtpreis" in K fills
    // I, the ninth. No column has the key POS, so P1 appears nowhere.
    CArticle& article = parts.Add(L"P1", 1, 3);
    article.m_strArticleNo = L"A-100";
    article.m_strAlt = L"Ersatz";
    article.m_strCurrency = L"EUR";
    article.m_dTotalPrice = 99.5;
    ASSERT_EQ(Export(), 1);
    const auto seen = DumpWorkbook(scratch.Native("list.xlsx").string());
    for (const char* line : {"cell:Stueckliste!A2='A-100'", "cell:Stueckliste!B2=3", "cell:Stueckliste!D2='Ersatz'",
                             "cell:Stueckliste!E2='EUR'", "cell:Stueckliste!I2=99.5"}) {
        EXPECT_TRUE(seen.count(line)) << line;
    }
    // Every other printable column was emptied; the twelfth was not written.
    for (const char* column : {"C", "F", "G", "H", "J", "K"}) {
        EXPECT_FALSE(seen.count(std::string("cell:Stueckliste!") + column + "2='Vorgabe'")) << column;
    }
}

TEST_F(StListExportTest, ContinuationRowsCarryOnlyTheText) {
    MakeTemplates(R"PY(
variables["C9"] = 40
columns["F4"] = "ARTNR"
variables["C5"] = 4
)PY");
    // F is the fourth printable column, so the article number lands in D. The 25 lines are cut at
    // 20: the article starts in row 2, and row 3 continues it with 5 lines.
    CArticle& article = parts.Add(L"P1", 25, 2);
    article.m_strArticleNo = L"A-7";
    ASSERT_EQ(Export(), 1);
    const auto seen = DumpWorkbook(scratch.Native("list.xlsx").string());
    for (const char* line : {"cell:Stueckliste!A2='P1'", "cell:Stueckliste!B2=2", "cell:Stueckliste!D2='A-7'"}) {
        EXPECT_TRUE(seen.count(line)) << line;
    }
    for (const char* column : {"A", "B", "D"}) {
        EXPECT_FALSE(seen.count(std::string("cell:Stueckliste!") + column + "3")) << column;
    }
    // The script prints "+5" for a row whose column A is empty and whose column C holds text, so
    // this also shows that the position is not repeated.
    EXPECT_EQ(Pages(), "H P1:20 +5 -15 F");
}

TEST_F(StListExportTest, PlaceholdersAreReplacedInEveryCopiedBlock) {
    // No head on page 1, but a head of two rows on later pages and a footer
    // of two rows, each with a placeholder in its second row.
    MakeTemplates(R"PY(
variables["C7"] = 0
variables["C8"] = 2
variables["C4"] = 2
variables["C9"] = 1
variables["C10"] = 1
later["C2"] = "$PROJ_NR"
footer["C2"] = "Datum $proj_da, $proj_da"
)PY");
    // One line per page puts each article on a page of its own. Row 1 is P1, rows 2 and 3 are the
    // footer, rows 4 and 5 the head of page 2, and row 6 is P2.
    parts.Add(L"P1", 1);
    parts.Add(L"P2", 1);
    CProjectInfo info;
    info.m_strNumber = L"4711";
    info.m_strDate = L"heute";
    ASSERT_EQ(Export(&info), 1);
    const auto seen = DumpWorkbook(scratch.Native("list.xlsx").string());
    // The name was left unset and is replaced by one space, which gives two together with the
    // template's own. Of two equal placeholders in a cell just the first is replaced; different
    // ones, as in "Nr. $proj_nr vom $Proj_Da", are each replaced.
    for (const char* line : {"cell:Stueckliste!A1='P1'", "cell:Stueckliste!C3='Datum heute, $proj_da'",
                             "cell:Stueckliste!B4='Fortsetzung  '", "cell:Stueckliste!C5='4711'"}) {
        EXPECT_TRUE(seen.count(line)) << line;
    }
}

TEST_F(StListExportTest, BadLayoutNumbersAreRefusedWithTheirMessages) {
    const wchar_t* const footerRows =
        L"Der Variablen \"Anzahl der Zeilen der Fußleiste\"\nist ein ungültiger Wert zugeordnet.\n"
        L"Es muss sich hierbei um eine ganze Zahl >= 0 handeln!";
    const wchar_t* const columns =
        L"Der Variablen \"Anzahl der druckbaren Spalten\"\nist ein ungültiger Wert zugeordnet.\n"
        L"Es muss sich hierbei um eine ganze Zahl >= 1 handeln!";
    const wchar_t* const laterLines =
        L"Der Variablen \"Anzahl der druckbaren Zeilen von Seite 2 und folgenden\"\nist ein ungültiger Wert "
        L"zugeordnet.\nEs muss sich hierbei um eine ganze Zahl >= 1 handeln!";
    const wchar_t* const firstHead =
        L"Der Variablen \"Anzahl der Zeilen des Kopfes von Seite 1\"\nist ein ungültiger Wert zugeordnet.\n"
        L"Es muss sich hierbei um eine ganze Zahl >= 0 handeln!";
    // Text, truth values and error values are refused and not converted. 0.5 counts as 0 and so
    // misses the minimum of 1. An empty C5 is refused, though an empty C4 or C7 means no rows.
    // There are upper limits that the messages do not mention: 1048577 is one more than the rows
    // of an xlsx sheet. With two bad cells, the one checked first, C4, ends the export with a
    // single message.
    const struct {
        const char* changes;
        const wchar_t* message;
    } cases[] = {
        {"variables['C4'] = '2'", footerRows},
        {"variables['C4'] = -1", footerRows},
        {"variables['C5'] = None", columns},
        {"variables['C5'] = 0.5", columns},
        {"variables['C5'] = 701", columns},
        {"variables['C5'] = True", columns},
        {"variables['C5'] = '#N/A'; variables['C5'].data_type = 'e'", columns},
        {"variables['C7'] = 1e12", firstHead},
        {"variables['C10'] = 1048577", laterLines},
        {"variables['C4'] = -1; variables['C10'] = 0", footerRows},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.changes);
        MakeTemplates(item.changes);
        const CapturedMessages captured;
        EXPECT_EQ(Export(), 0);
        EXPECT_EQ(Texts(captured), std::vector<std::wstring>{item.message});
        // A refused layout number must end the export before anything is saved.
        EXPECT_FALSE(scratch.Exists("list.xlsx"));
    }
}

TEST_F(StListExportTest, FractionsAreCutTowardZero) {
    // 2.9 gives 2 columns and 2.5 gives 2 lines, of which P1 leaves one empty. The key in E4 has
    // to go, since a third key for two columns would bring up a question.
    MakeTemplates("variables['C5'] = 2.9; variables['C9'] = 2.5; columns['E4'] = None");
    parts.Add(L"P1", 1);
    const CapturedMessages captured;
    ASSERT_EQ(Export(), 1);
    EXPECT_TRUE(captured.Messages().empty());
    EXPECT_EQ(Pages(), "H P1:1 -1 F");
    const auto seen = DumpWorkbook(scratch.Native("list.xlsx").string());
    // The third column is not printable now, so its template width must not reach the list.
    EXPECT_FALSE(seen.count("width:Stueckliste!C=40.0"));
}

TEST_F(StListExportTest, BadKeyCellsNameTheCell) {
    // A single space is a wrong key and not an empty cell; a truly empty key cell is allowed and
    // gives an empty column.
    const struct {
        const char* changes;
        const wchar_t* message;
    } cases[] = {
        {"columns['E4'] = 7",
         L"In Zelle \"E4\" der Tabelle \"SpaltenInhalt\" wurde ein\nungültiges Format lokalisiert.\n\n"
         L"Es muss sich hierbei um einen Text handeln!"},
        {"columns['C4'] = 'FOO'",
         L"In Zelle \"C4\" der Tabelle \"SpaltenInhalt\" wurde ein ungültiger Bezeichner lokalisiert.\n"
         L"Die benutzten Bezeichner müssen mit den darunter aufgeführten übereinstimmen!"},
        {"columns['D4'] = ' '",
         L"In Zelle \"D4\" der Tabelle \"SpaltenInhalt\" wurde ein ungültiger Bezeichner lokalisiert.\n"
         L"Die benutzten Bezeichner müssen mit den darunter aufgeführten übereinstimmen!"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.changes);
        MakeTemplates(item.changes);
        const CapturedMessages captured;
        EXPECT_EQ(Export(), 0);
        const auto messages = captured.Messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, item.message);
        EXPECT_EQ(messages[0].type, MB_ICONERROR | MB_OK);
    }
}

TEST_F(StListExportTest, MoreKeysThanColumnsAsksOnce) {
    // The template now has keys in C4 to F4, four for two columns. That is two too many, but the
    // question still comes once.
    MakeTemplates("variables['C5'] = 2; columns['F4'] = 'ALT'");
    parts.Add(L"P1", 1, 4);
    // The order matters: the yes run writes the list that is examined after the loop, and the no
    // run must leave it as it is.
    for (const int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer);
        std::vector<CapturedMessage> asked;
        const auto previous = tresk::messages::SetPresenter([&](const CString& text, UINT type) {
            asked.push_back({text, CString(), type});
            return answer;
        });
        EXPECT_EQ(Export(), answer == IDYES ? 1 : 0);
        // The presenter refers to `asked` and `answer` of this pass, so it must be gone before
        // they are.
        tresk::messages::SetPresenter(previous);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].type, MB_YESNO | MB_ICONEXCLAMATION);
        EXPECT_TRUE(asked[0].text.Find(L"mehr Bezeichner als druckbare Spalten") >= 0);
    }
    const auto seen = DumpWorkbook(scratch.Native("list.xlsx").string());
    EXPECT_TRUE(seen.count("cell:Stueckliste!B2=4"));
    // TEXT is the third key and lies beyond the two printable columns, so answering yes drops it.
    EXPECT_FALSE(seen.count("cell:Stueckliste!C2='Zeile 1'"));
}

TEST_F(StListExportTest, MissingTemplatesAndSheetsAreNamed) {
    MakeTemplates();
    // The last case changes nothing but the case of the first letter: the export wants the exact
    // sheet name, although Excel itself finds sheets without regard to case.
    const struct {
        const char* format;
        const char* changes;
        const wchar_t* message;
    } cases[] = {
        {"none.xlsx", "", L"Die Vorlage \"%s\" konnte nicht geöffnet werden.."},
        {"format.xlsx", "del book['Fussleiste']", L"Tabelle \"Fussleiste\" kann nicht geöffnet werden"},
        {"format.xlsx", "book['Variablen'].title = 'variablen'", L"Tabelle \"Variablen\" kann nicht geöffnet werden"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.changes);
        MakeTemplates(item.changes);
        const CapturedMessages captured;
        CStListExport exporter;
        EXPECT_EQ(exporter.CreateStList(parts.list, scratch.Path("list.xlsx"), scratch.Path(item.format),
                                        scratch.Path("output.xlsx"), nullptr, nullptr),
                  0);
        CString expected = item.message;
        if (expected.Find(L"%s") >= 0) expected.Format(item.message, scratch.Path(item.format).GetString());
        EXPECT_EQ(Texts(captured), std::vector<std::wstring>{expected.GetString()});
    }
    MakeTemplates();
    // A valid format template is back in place, so the one thing wrong is an output template
    // without a sheet "Stueckliste".
    ASSERT_TRUE(tresk::testing::MakeWorkbook(scratch.Native("output.xlsx").string(), "sheet.title = 'Liste'"));
    const CapturedMessages captured;
    EXPECT_EQ(Export(), 0);
    EXPECT_EQ(Texts(captured), std::vector<std::wstring>{L"Tabelle \"Stueckliste\" kann nicht geöffnet werden"});
}

TEST_F(StListExportTest, APreviousOutputStaysUntilANewOneReplacesIt) {
    MakeTemplates("variables['C5'] = 'drei'");
    parts.Add(L"P1", 1);
    // This text is no workbook, so an export that wrote to the file would be noticed when it is
    // read back.
    scratch.Write("list.xlsx", "previous list");
    const CapturedMessages captured;
    EXPECT_EQ(Export(), 0);
    EXPECT_EQ(scratch.Read("list.xlsx"), "previous list");

    MakeTemplates();
    // A read-only file plays the part of one that Excel still holds open: the export finds that it
    // cannot be written and shows the same message.
    ASSERT_EQ(::chmod(scratch.Native("list.xlsx").c_str(), 0444), 0);
    const CapturedMessages locked;
    EXPECT_EQ(Export(), 0);
    EXPECT_EQ(Texts(locked), std::vector<std::wstring>{L"Die Datei \"" + std::wstring(scratch.Path("list.xlsx")) +
                                                       L"\" ist in Excel noch offen.\nBitte schließen Sie die Datei "
                                                       L"oder speichern Sie\ndiese unter einem anderen Namen."});
    EXPECT_EQ(scratch.Read("list.xlsx"), "previous list");

    ASSERT_EQ(::chmod(scratch.Native("list.xlsx").c_str(), 0644), 0);
    ASSERT_EQ(Export(), 1);
    EXPECT_EQ(Pages(), "H P1:1 -3 F");
}

TEST_F(StListExportTest, AFailedSaveIsAFailure) {
    MakeTemplates();
    parts.Add(L"P1", 1);
    const CapturedMessages captured;
    CStListExport exporter;
    // The folder "missing" does not exist, so the failure comes from the save itself, after the
    // templates have passed their checks. The result must be 0 all the same.
    const CString target = scratch.Path("missing/list.xlsx");
    EXPECT_EQ(exporter.CreateStList(parts.list, target, scratch.Path("format.xlsx"), scratch.Path("output.xlsx"),
                                    nullptr, nullptr),
              0);
    EXPECT_EQ(Texts(captured),
              std::vector<std::wstring>{L"Speichern der Excel-Datei \"" + std::wstring(target) + L"\" fehlgeschlagen..."});
}

TEST_F(StListExportTest, WithoutExcelNothingIsWritten) {
    MakeTemplates();
    // This holds until the end of the test and must come before the export. The templates are made
    // by openpyxl and need no Excel.
    const tresk::testing::NoExcelInstalled noExcel;
    const CapturedMessages captured;
    EXPECT_EQ(Export(), 0);
    ASSERT_EQ(captured.Messages().size(), 1u);
    EXPECT_TRUE(captured.Messages()[0].text.Find(L"Microsoft Excel konnte nicht gestartet werden") == 0);
    EXPECT_FALSE(scratch.Exists("list.xlsx"));
}

TEST_F(StListExportTest, TheWaitCursorShowsWhileExportingAndEndsOnEveryWayOut) {
    parts.Add(L"P1", 1);
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 200, 40), nullptr, 0));
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD, CRect(0, 0, 200, 20), &owner, 1));
    // The Qt widget behind the control is needed for its signal, which lets the test look at the
    // cursor while the export is still running.
    auto* bar = qobject_cast<QProgressBar*>(tresk::ui::WidgetOfWindow(progress.GetSafeHwnd()));
    ASSERT_NE(bar, nullptr);
    int updates = 0;
    int updatesWithoutWaitCursor = 0;
    QObject::connect(bar, &QProgressBar::valueChanged, [&] {
        ++updates;
        const QCursor* cursor = QGuiApplication::overrideCursor();
        // Qt returns the top of its cursor stack, or null when none is set; null and any other
        // shape both count against the export.
        if (!cursor || cursor->shape() != Qt::WaitCursor) ++updatesWithoutWaitCursor;
    });
    // One export runs to its end and the other is refused for a number given as text, so success
    // and failure are both covered.
    const struct {
        const char* changes;
        int result;
    } cases[] = {{"", 1}, {"variables['C5'] = 'drei'", 0}};
    for (const auto& item : cases) {
        SCOPED_TRACE(item.changes);
        MakeTemplates(item.changes);
        updates = updatesWithoutWaitCursor = 0;
        const CapturedMessages captured;
        CStListExport exporter;
        EXPECT_EQ(exporter.CreateStList(parts.list, scratch.Path("list.xlsx"), scratch.Path("format.xlsx"),
                                        scratch.Path("output.xlsx"), nullptr, &progress),
                  item.result);
        // Without any update the next expectation would hold even for an export that never showed
        // the cursor.
        EXPECT_GT(updates, 0);
        EXPECT_EQ(updatesWithoutWaitCursor, 0);
        // Null means the cursor stack is empty again. A cursor left over from the first pass would
        // also hide a missing one in the second.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    owner.DestroyWindow();
}

}  // namespace
