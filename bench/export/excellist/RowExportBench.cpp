// Exporting 100,000 rows of four named cells from a small template (a head
// of two rows, a later head of one, a footer of one, 51 lines a page; every
// 50th row has three lines, so a row is split about every 50 rows) against
// libxlsxwriter writing the same cells, heights and widths with formats of
// its own, its pages laid out by the same rules.
#include <tresk/export/excellist/ExcelListExport.h>
#include <tresk/platform/base/CodePage.h>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <string>
#include <vector>

#include "support/ScratchFolder.h"

namespace {

// Exports the same generated rows with the Tresk exporter and with libxlsxwriter and reports the
// time and the number of rows split between pages. Measure drives both: it makes the two template
// files if they are not there yet, outside the timed loop, and then calls the export function it
// was given. The Tresk side gets its layout from the templates, whereas the peer repeats the page
// rules in code, so a change to heights, widths, colours or lines per page has to be made on both
// sides.
constexpr int kRows = 100000;
constexpr int kLinesPerPage = 51;
constexpr int kTallRowEvery = 50;
constexpr int kTallRowLines = 3;
constexpr double kLineHeight = 15;
const wchar_t* const kKeys[] = {L"pos", L"menge", L"text", L"info"};

const tresk::testing::ScratchFolder& Scratch() {
    static const tresk::testing::ScratchFolder scratch;
    return scratch;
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
    const auto add = [&](const wchar_t* name) {
        auto* sheet = new CWorksheet;
        sheet->AttachDispatch(sheets.AddSheet(missing, missing, missing, missing));
        sheet->SetName(name);
        return sheet;
    };
    CWorksheet* head = add(L"KopfSeite1");
    head->SetValueAt(COleVariant(L"Liste $proj_na"), 0, 0);
    // The column comes before the row in these calls, both counted from 0, so the keys fill the
    // second row from left to right.
    for (int column = 0; column < 4; ++column) head->SetValueAt(COleVariant(kKeys[column]), column, 1);
    head->SetColorAt(COleVariant(static_cast<LONG>(0xCCFFFF)), 0, 0);
    head->SetHeight(24, 0);
    CWorksheet* later = add(L"KopfFolgende");
    later->SetValueAt(COleVariant(L"Fortsetzung $proj_na"), 0, 0);
    CWorksheet* footer = add(L"Fussleiste");
    footer->SetValueAt(COleVariant(L"Stand $proj_da"), 0, 0);
    CWorksheet* variables = add(L"Variablen");
    const double values[] = {1, 4, 0, 2, 1, kLinesPerPage, kLinesPerPage};
    for (int row = 0; row < 7; ++row) variables->SetValueAt(COleVariant(values[row]), 2, row + 3);
    CWorksheet* columns = add(L"SpaltenInhalt");
    for (int column = 0; column < 4; ++column) {
        columns->SetValueAt(COleVariant(kKeys[column]), column + 2, 3);
        columns->SetWidth(8 + 10 * column, column + 2);
    }
    columns->SetColorAt(COleVariant(static_cast<LONG>(0xEEEEEE)), 2, 4);
    columns->SetHeight(kLineHeight, 4);
    // The add lambda allocates each sheet object with new and leaves it to this function to
    // delete.
    for (CWorksheet* sheet : {head, later, footer, variables, columns}) delete sheet;
    format.Close(Scratch().Path("format.xlsx"), excel.m_true, excel.m_missing);
    CWorkbook output;
    output.AttachDispatch(excel.m_workbooks.Add(excel.m_missing));
    output.Close(Scratch().Path("output.xlsx"), excel.m_true, excel.m_missing);
    return Scratch().Exists("format.xlsx") && Scratch().Exists("output.xlsx");
}

std::wstring TextOf(int index) {
    std::wstring text = L"Rohr DN " + std::to_wstring(index % 300) + L" Stahl verzinkt";
    // Index 49, the 50th row, is the first with three lines. The two line feeds must agree with
    // kTallRowLines, because the peer counts lines by that constant and cuts the text at the
    // feeds.
    if ((index + 1) % kTallRowEvery == 0) text += L"\nZeile 2\nZeile 3";
    return text;
}

void FillRows(CExcelRowArray& rows) {
    for (int index = 0; index < kRows; ++index) {
        auto* row = new CExcelRow;
        row->append(new CExcelCell(L"Pos", CString(std::to_wstring(index + 1).c_str())));
        row->append(new CExcelCell(L"Menge", index % 17 + 1.5));
        row->append(new CExcelCell(L"Text", CString(TextOf(index).c_str())));
        row->append(new CExcelCell(L"Info", index % 40));
        rows.Add(row);
    }
}

bool ExportWithTresk(int& splits) {
    // Filled anew for each run, because the export adds rows to the array.
    CExcelRowArray rows;
    FillRows(rows);
    CExcelProjectInfo info;
    info.m_strName = L"Schule Nord";
    int pages = 0;
    CExcelListExport exporter;
    const bool done = exporter.doExport(rows, Scratch().Path("tresk.xlsx"), L"Liste", Scratch().Path("format.xlsx"),
                                        Scratch().Path("output.xlsx"), pages, &info, nullptr, false);
    // The rest of a split row becomes a row of its own in the array, so the growth is the number
    // of splits.
    splits = static_cast<int>(rows.GetCount()) - kRows;
    return done;
}

std::string Utf8(const std::wstring& text) { return tresk::codepage::ToUtf8(text); }

// The same pages written cell by cell: a row that does not fit is cut after
// the page's free lines, its rest starts the next page with the remaining
// text lines and blanks.
bool ExportWithLibxlsxwriter(int& splits) {
    lxw_workbook* workbook = workbook_new(Scratch().Native("libxlsxwriter.xlsx").c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Liste");
    lxw_format* head = workbook_add_format(workbook);
    // The same light yellow as 0xCCFFFF in the template: there the value is a COLORREF with blue
    // in the highest byte, here red comes first.
    format_set_bg_color(head, 0xFFFFCC);
    lxw_format* shaded = workbook_add_format(workbook);
    format_set_bg_color(shaded, 0xEEEEEE);
    for (lxw_col_t column = 0; column < 4; ++column) {
        worksheet_set_column(sheet, column, column, 8 + 10 * column, nullptr);
    }
    lxw_row_t line = 0;
    worksheet_write_string(sheet, line, 0, "Liste Schule Nord", head);
    worksheet_set_row(sheet, line++, 24, nullptr);
    for (lxw_col_t column = 0; column < 4; ++column) {
        worksheet_write_string(sheet, line, column, Utf8(kKeys[column]).c_str(), nullptr);
    }
    ++line;
    int freeLines = kLinesPerPage;
    // Writes the footer of the full page and the head of the next. Neither counts against the free
    // lines, which start again at 51.
    const auto breakPage = [&] {
        worksheet_write_string(sheet, line++, 0, "Stand  ", nullptr);
        worksheet_write_string(sheet, line++, 0, "Fortsetzung Schule Nord", nullptr);
        freeLines = kLinesPerPage;
    };
    splits = 0;
    for (int index = 0; index < kRows; ++index) {
        std::wstring text = TextOf(index);
        int lines = (index + 1) % kTallRowEvery == 0 ? kTallRowLines : 1;
        bool first = true;
        while (true) {
            std::wstring piece = text;
            int pieceLines = lines;
            // Rows 0 to 48 leave 2 free lines, so row 49 with its 3 lines is cut at the second
            // line feed: two lines stay on this page and "Zeile 3" goes to the next. At least one
            // line is free here, since breakPage runs as soon as none is left, and the text has
            // more lines than that, so the search finds each feed it looks for.
            if (lines > freeLines) {
                std::size_t cut = 0;
                for (int feed = 0; feed < freeLines; ++feed) cut = text.find(L'\n', cut + (feed ? 1 : 0));
                piece = text.substr(0, cut);
                text = text.substr(cut + 1);
                pieceLines = freeLines;
                ++splits;
            }
            if (first) {
                worksheet_write_string(sheet, line, 0, std::to_string(index + 1).c_str(), shaded);
                worksheet_write_number(sheet, line, 1, index % 17 + 1.5, nullptr);
                worksheet_write_number(sheet, line, 3, index % 40, nullptr);
            } else {
                worksheet_write_string(sheet, line, 0, " ", shaded);
                worksheet_write_blank(sheet, line, 1, nullptr);
                worksheet_write_blank(sheet, line, 3, nullptr);
            }
            worksheet_write_string(sheet, line, 2, Utf8(piece).c_str(), nullptr);
            worksheet_set_row(sheet, line++, pieceLines * kLineHeight, nullptr);
            freeLines -= pieceLines;
            if (freeLines <= 0) breakPage();
            // Equal counts mean that the piece was the whole remaining text. After a cut the loop
            // goes round again with the lines left over, 3 - 2 = 1 for row 49.
            if (pieceLines == lines) break;
            lines -= pieceLines;
            first = false;
        }
    }
    // One blank row fills the rest of the last page, so that the footer stands at its bottom.
    // Excel allows no row higher than 409.5 points, which 28 free lines (420) would exceed.
    if (freeLines > 0) worksheet_set_row(sheet, line++, std::min(freeLines * kLineHeight, 409.5), nullptr);
    worksheet_write_string(sheet, line, 0, "Stand  ", nullptr);
    // Closing is what writes the file, and it also frees the workbook with its sheets and formats,
    // so none of the pointers may be used afterwards.
    return workbook_close(workbook) == LXW_NO_ERROR;
}

void Measure(benchmark::State& state, bool (*run)(int&)) {
    if (!Scratch().Exists("format.xlsx") && !MakeTemplates()) {
        state.SkipWithError("the templates could not be made");
        return;
    }
    int splits = 0;
    for (auto _ : state) {
        if (!run(splits)) state.SkipWithError("the export failed");
    }
    // The count from the last run. Equal numbers in both benchmarks show that the two sides split
    // equally often.
    state.counters["splits"] = splits;
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_RowExport_Tresk(benchmark::State& state) { Measure(state, ExportWithTresk); }
void BM_RowExport_Libxlsxwriter(benchmark::State& state) { Measure(state, ExportWithLibxlsxwriter); }

// Rates and iteration counts go by elapsed time instead of the CPU time of the main thread, so
// time spent waiting for the disk is included.
BENCHMARK(BM_RowExport_Tresk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RowExport_Libxlsxwriter)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
