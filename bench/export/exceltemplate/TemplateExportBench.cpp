// Exporting 10,000 articles of 9 columns from a small template (a head of
// three rows, a later head of two, a footer of one, 50 lines a page) against
// libxlsxwriter writing the same cells, heights and widths with formats of
// its own. Each side writes its file from the same articles; the counters
// give the file's size and the peak memory of one run in a child process.
#include <tresk/export/exceltemplate/StListExport.h>
#include <tresk/platform/base/CodePage.h>

#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/PeakMemory.h"
#include "support/ScratchFolder.h"

namespace {

// Both sides run through Measure, which makes the templates if they are missing, builds the shared
// articles, times one export per iteration and then adds the counters. ExportWithTresk reads the
// two template files that MakeTemplates leaves in the Scratch folder, while
// ExportWithLibxlsxwriter has the same layout in its code, so a change to one layout has to be
// repeated in the other. The initialisers of gTreskPeak and gLibxlsxwriterPeak hand the same
// exports to the peak measurement before main starts.
constexpr int kArticles = 10000;
constexpr int kLinesPerPage = 50;
constexpr int kFirstHeadRows = 3;
constexpr int kLaterHeadRows = 2;
// The index is the column. The template heads, the content sheet and the peer's heads all loop
// over these nine keys, so the order here sets the order of the columns.
const wchar_t* const kKeys[] = {L"POS", L"MENGE", L"EINHEIT", L"TEXT", L"ARTNR",
                                L"PREIS", L"GESAMTPREIS", L"WAEHRUNG", L"ALT"};

// A local static is built on first use, so the peak initialisers below can already use the folder
// before main runs.
const tresk::testing::ScratchFolder& Scratch() {
    static const tresk::testing::ScratchFolder scratch;
    return scratch;
}

void Fill(CWorksheet& sheet, const wchar_t* name, const std::function<void(CWorksheet&)>& cells) {
    sheet.SetName(name);
    cells(sheet);
}

// The format and output templates, made once through the automation layer.
bool MakeTemplates() {
    CMSExcel2k excel;
    if (!excel.RunMSExcel()) return false;
    CWorkbook format;
    format.AttachDispatch(excel.m_workbooks.Add(excel.m_missing));
    CWorksheets sheets;
    sheets.AttachDispatch(format.GetWorksheets());
    COleVariant missing(excel.m_missing);
    // Each entry pairs a sheet name with the function that fills that sheet, and the loop below
    // adds the sheets in this order.
    const std::vector<std::pair<const wchar_t*, std::function<void(CWorksheet&)>>> layout = {
        {L"KopfSeite1",
         [](CWorksheet& sheet) {
             // The cell calls take the column before the row, both counted from 0, so 0, 1 in the
             // next line is the first column of the second row.
             sheet.SetValueAt(COleVariant(L"Stückliste $proj_na"), 0, 0);
             sheet.SetValueAt(COleVariant(L"Projekt $proj_nr vom $proj_da"), 0, 1);
             for (int column = 0; column < 9; ++column) sheet.SetValueAt(COleVariant(kKeys[column]), column, 2);
             // This colour has its blue byte first: 0xCCFFFF is red FF, green FF, blue CC, which
             // the libxlsxwriter side writes as 0xFFFFCC.
             sheet.SetColorAt(COleVariant(static_cast<LONG>(0xCCFFFF)), 0, 0);
             sheet.SetHeight(24, 0);
         }},
        {L"KopfFolgende",
         [](CWorksheet& sheet) {
             sheet.SetValueAt(COleVariant(L"Fortsetzung $proj_na"), 0, 0);
             for (int column = 0; column < 9; ++column) sheet.SetValueAt(COleVariant(kKeys[column]), column, 1);
         }},
        {L"Fussleiste", [](CWorksheet& sheet) { sheet.SetValueAt(COleVariant(L"Stand $proj_da"), 0, 0); }},
        {L"Variablen",
         [](CWorksheet& sheet) {
             // The values go down the third column from row index 3 to 9, so their order is their
             // meaning: the 3 head rows of the first page land in row 6, the 2 of later pages in
             // row 7.
             const double values[] = {1, 9, 0, kFirstHeadRows, kLaterHeadRows, kLinesPerPage, kLinesPerPage};
             for (int row = 0; row < 7; ++row) sheet.SetValueAt(COleVariant(values[row]), 2, row + 3);
         }},
        {L"SpaltenInhalt",
         [](CWorksheet& sheet) {
             for (int column = 0; column < 9; ++column) {
                 // The keys start at column index 2, so POS sits in column 2 and ALT in column 10.
                 // The widths run from 8 to 16, as in the peer.
                 sheet.SetValueAt(COleVariant(kKeys[column]), column + 2, 3);
                 sheet.SetWidth(8 + column, column + 2);
             }
             sheet.SetColorAt(COleVariant(static_cast<LONG>(0xEEEEEE)), 2, 4);
         }},
    };
    for (const auto& [name, cells] : layout) {
        CWorksheet sheet;
        sheet.AttachDispatch(sheets.AddSheet(missing, missing, missing, missing));
        // A null dispatch pointer means no sheet was added, and filling it would call into
        // nothing.
        if (!sheet.m_lpDispatch) return false;
        Fill(sheet, name, cells);
    }
    format.Close(Scratch().Path("format.xlsx"), excel.m_true, excel.m_missing);
    CWorkbook output;
    output.AttachDispatch(excel.m_workbooks.Add(excel.m_missing));
    CWorksheets outputSheets;
    outputSheets.AttachDispatch(output.GetWorksheets());
    CWorksheet list;
    // The sheets are counted from 1 here, unlike the cells.
    list.AttachDispatch(outputSheets.GetItem(1));
    list.SetName(L"Stueckliste");
    output.Close(Scratch().Path("output.xlsx"), excel.m_true, excel.m_missing);
    // The results of the two Close calls are not looked at, so the files on disk decide whether
    // the templates were made.
    return Scratch().Exists("format.xlsx") && Scratch().Exists("output.xlsx");
}

// The rows are computed from the index, so both sides and each run see the same data. Index 41
// gives position 42, quantity 41 % 17 + 1 = 8, price 1.25 * 1 = 1.25 and total 10.
struct Articles {
    Articles() {
        for (int index = 0; index < kArticles; ++index) {
            CArticle& article = all[static_cast<std::size_t>(index)];
            article.m_strPos.Format(L"%d", index + 1);
            article.m_dQuantity = index % 17 + 1;
            article.m_strUnit = L"Stk";
            article.m_strText.Format(L"Rohr DN %d Stahl verzinkt", index % 300);
            article.m_strArticleNo.Format(L"A-%05d", index);
            article.m_dPrice = 1.25 * (index % 40);
            article.m_dTotalPrice = article.m_dPrice * article.m_dQuantity;
            article.m_strCurrency = L"EUR";
            article.m_strAlt = L"-";
        }
    }
    std::vector<CArticle> all = std::vector<CArticle>(kArticles);
};

const Articles& Data() {
    static const Articles articles;
    return articles;
}

bool ExportWithTresk() {
    CStList list;
    // The list takes non-const pointers, hence the cast. The articles stay in the vector of
    // Data(), which outlives the list.
    for (const CArticle& article : Data().all) list.AddTail(const_cast<CArticle*>(&article));
    CProjectInfo info;
    // Only the name is set, so $proj_nr and $proj_da have no value; the peer writes blanks in
    // their places.
    info.m_strName = L"Schule Nord";
    CStListExport exporter;
    return exporter.CreateStList(list, Scratch().Path("tresk.xlsx"), Scratch().Path("format.xlsx"),
                                 Scratch().Path("output.xlsx"), &info, nullptr) == 1;
}

// libxlsxwriter takes UTF-8 while the articles hold wide text. Callers use c_str() of the returned
// temporary within one call, for which it lives long enough.
std::string Utf8(const CString& text) { return tresk::codepage::ToUtf8(text.View()); }

// The same page structure written cell by cell: heads, article rows with
// their row format, fill rows, footers, heights and widths.
bool ExportWithLibxlsxwriter() {
    lxw_workbook* workbook = workbook_new(Scratch().Native("libxlsxwriter.xlsx").c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Stueckliste");
    lxw_format* head = workbook_add_format(workbook);
    format_set_bg_color(head, 0xFFFFCC);
    lxw_format* row = workbook_add_format(workbook);
    format_set_bg_color(row, 0xEEEEEE);
    for (lxw_col_t column = 0; column < 9; ++column) worksheet_set_column(sheet, column, column, 8 + column, nullptr);
    const auto& all = Data().all;
    lxw_row_t line = 0;
    std::size_t next = 0;
    // The first page takes 3 + 50 + 1 = 54 rows and later ones 2 + 50 + 1 = 53, so page two starts
    // at row index 54. The 10,000 articles fill 200 pages.
    for (int page = 0; next < all.size(); ++page) {
        worksheet_write_string(sheet, line, 0, page == 0 ? "Stückliste Schule Nord" : "Fortsetzung Schule Nord",
                               page == 0 ? head : nullptr);
        if (page == 0) worksheet_set_row(sheet, line, 24, nullptr);
        if (page == 0) worksheet_write_string(sheet, ++line, 0, "Projekt   vom  ", nullptr);
        ++line;
        for (lxw_col_t column = 0; column < 9; ++column) {
            worksheet_write_string(sheet, line, column, Utf8(kKeys[column]).c_str(), nullptr);
        }
        ++line;
        // The line count runs down to 0 even when the articles run out, so the footer keeps its
        // place at the bottom of the page.
        for (int free = kLinesPerPage; free > 0; --free, ++line) {
            worksheet_set_row(sheet, line, 15, nullptr);
            // A fill row gets its height but no cells. With 10,010 articles the last page would
            // hold 10 articles and 40 such rows; 10,000 divides evenly by 50 and leaves none.
            if (next == all.size()) continue;
            const CArticle& article = all[next++];
            worksheet_write_string(sheet, line, 0, Utf8(article.m_strPos).c_str(), row);
            worksheet_write_number(sheet, line, 1, article.m_dQuantity, row);
            worksheet_write_string(sheet, line, 2, Utf8(article.m_strUnit).c_str(), row);
            worksheet_write_string(sheet, line, 3, Utf8(article.m_strText).c_str(), row);
            worksheet_write_string(sheet, line, 4, Utf8(article.m_strArticleNo).c_str(), row);
            worksheet_write_number(sheet, line, 5, article.m_dPrice, row);
            worksheet_write_number(sheet, line, 6, article.m_dTotalPrice, row);
            worksheet_write_string(sheet, line, 7, Utf8(article.m_strCurrency).c_str(), row);
            worksheet_write_string(sheet, line, 8, Utf8(article.m_strAlt).c_str(), row);
        }
        // The increment after the footer puts line on the first head row of the next page.
        worksheet_write_string(sheet, line++, 0, "Stand  ", nullptr);
    }
    // Closing is what assembles and writes the file, and it frees the workbook with its sheet and
    // formats.
    return workbook_close(workbook) == LXW_NO_ERROR;
}

// The name has to match the side that Measure passes to PeakMebibytesOfRun. The templates are made
// first because the export reads them.
[[maybe_unused]] const bool gTreskPeak =
    tresk::testing::MeasurePeakIfAsked("tresk", [] { return MakeTemplates() && ExportWithTresk(); });
[[maybe_unused]] const bool gLibxlsxwriterPeak =
    tresk::testing::MeasurePeakIfAsked("libxlsxwriter", [] { return ExportWithLibxlsxwriter(); });

double FileBytes(const char* name) {
    struct stat status{};
    // A file that cannot be examined shows up as -1 in the counter.
    return ::stat(Scratch().Native(name).c_str(), &status) == 0 ? static_cast<double>(status.st_size) : -1;
}

void Measure(benchmark::State& state, bool (*run)(), const char* side, const char* file) {
    if (!Scratch().Exists("format.xlsx") && !MakeTemplates()) {
        state.SkipWithError("the templates could not be made");
        return;
    }
    // Builds the articles before the timed loop, so that the first iteration does not pay for
    // them.
    Data();
    for (auto _ : state) {
        if (!run()) state.SkipWithError("the export failed");
    }
    state.counters["file_bytes"] = FileBytes(file);
    state.counters["peak_MiB"] = tresk::testing::PeakMebibytesOfRun(side);
    // Counts articles, not cells, so the reported rate is articles per second.
    state.SetItemsProcessed(state.iterations() * kArticles);
}

void BM_ExportTenThousandArticles_Tresk(benchmark::State& state) { Measure(state, ExportWithTresk, "tresk", "tresk.xlsx"); }
void BM_ExportTenThousandArticles_Libxlsxwriter(benchmark::State& state) {
    Measure(state, ExportWithLibxlsxwriter, "libxlsxwriter", "libxlsxwriter.xlsx");
}

// Wall-clock time is used, so that waiting for the disk counts as well as computing.
BENCHMARK(BM_ExportTenThousandArticles_Tresk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportTenThousandArticles_Libxlsxwriter)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
