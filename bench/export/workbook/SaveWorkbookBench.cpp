// Saving a workbook of one million cells (50,000 rows of 20 columns, numbers
// and texts alternating, the texts repeating as article texts do) against
// libxlsxwriter writing the same cells, in its normal mode and in its
// constant-memory mode. Each side makes the workbook from the same data and
// writes its file. Our save replaces the file durably (written beside it,
// flushed, renamed), so libxlsxwriter's file is flushed and renamed too.
#include <tresk/export/workbook/WorkbookModel.h>
#include <tresk/export/workbook/XlsxWriter.h>
#include <tresk/export/workbook/XmlText.h>
#include <tresk/platform/system/Files.h>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/ScratchFolder.h"

namespace {

// Cells supplies the same values to both libraries, and each iteration builds a new workbook from
// them and writes it out, so the time covers filling as well as saving. SaveWithLibxlsxwriter
// serves both peer benchmarks and differs between them in one option and the file name. Even
// columns hold numbers and odd ones texts on both sides, a rule that stands in both loops and has
// to stay the same there.
constexpr std::uint32_t kRows = 50000;
constexpr std::uint32_t kColumns = 20;
constexpr std::uint32_t kDistinctTexts = 5000;

struct Data {
    Data() {
        for (std::uint32_t index = 0; index < kDistinctTexts; ++index) {
            // The index at the end makes each of the 5,000 texts different, although the DN number
            // repeats after 300.
            texts.push_back("Rohr DN " + std::to_string(index % 300) + " Stahl verzinkt, Art. " +
                            std::to_string(index));
        }
    }
    // Row 3, column 4 gives 0.75 + 4 = 4.75.
    double Number(std::uint32_t row, std::uint32_t column) const { return row * 0.25 + column; }
    const std::string& Text(std::uint32_t row, std::uint32_t column) const {
        // The remainder keeps the index within the table: row 3, column 5 gives 26, and row 1000,
        // column 1 gives 7001 % 5000 = 2001. The 500,000 text cells thus share 5,000 texts.
        return texts[(row * 7 + column) % kDistinctTexts];
    }
    std::vector<std::string> texts;
};

const Data& Cells() {
    static const Data data;
    return data;
}

const tresk::testing::ScratchFolder& Scratch() {
    static const tresk::testing::ScratchFolder scratch;
    return scratch;
}

void BM_SaveMillionCells_Tresk(benchmark::State& state) {
    const Data& data = Cells();
    const std::wstring path(Scratch().Path("tresk.xlsx").GetString());
    for (auto _ : state) {
        tresk::workbook::WorkbookModel workbook;
        tresk::workbook::SheetModel& sheet = workbook.InsertSheet(0, L"Sheet1");
        for (std::uint32_t row = 0; row < kRows; ++row) {
            for (std::uint32_t column = 0; column < kColumns; ++column) {
                if (column % 2 == 0) {
                    sheet.SetNumber({row, column}, data.Number(row, column));
                } else {
                    sheet.SetText({row, column}, data.Text(row, column));
                }
            }
        }
        const auto package = tresk::workbook::WriteXlsx(workbook);
        // An empty package stops the test before it is dereferenced, so a failed build and a
        // failed write are reported alike.
        if (!package || !tresk::files::WriteFileReplacing(path, *package)) state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}

void SaveWithLibxlsxwriter(benchmark::State& state, bool constantMemory) {
    const Data& data = Cells();
    const std::string path = Scratch().Native(constantMemory ? "constant.xlsx" : "normal.xlsx").string();
    // The temporary file lies in the same folder as its target, so the rename stays within one
    // file system and replaces the old file in one step.
    const std::string temporary = path + ".new";
    for (auto _ : state) {
        lxw_workbook_options options{};
        // In constant-memory mode libxlsxwriter writes out a row as soon as a later one begins, so
        // cells must come row by row, as the loops below deliver them. It also stores texts in the
        // cells instead of in a shared table.
        options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
        lxw_workbook* workbook = workbook_new_opt(temporary.c_str(), &options);
        // Without a name the sheet gets the default, Sheet1, the name used on the Tresk side.
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
        for (std::uint32_t row = 0; row < kRows; ++row) {
            for (std::uint32_t column = 0; column < kColumns; ++column) {
                if (column % 2 == 0) {
                    worksheet_write_number(sheet, row, static_cast<lxw_col_t>(column), data.Number(row, column),
                                           nullptr);
                } else {
                    worksheet_write_string(sheet, row, static_cast<lxw_col_t>(column), data.Text(row, column).c_str(),
                                           nullptr);
                }
            }
        }
        // The package is put together and written here, and the workbook is freed, so the file can
        // be opened again below.
        if (workbook_close(workbook) != LXW_NO_ERROR) state.SkipWithError("save failed");
        const int descriptor = ::open(temporary.c_str(), O_RDONLY);
        // The order matters: the data is flushed before the rename, so the final name never points
        // to contents that are not yet on disk. The chain stops at the first failing step.
        if (descriptor < 0 || ::fsync(descriptor) != 0 || ::close(descriptor) != 0 ||
            std::rename(temporary.c_str(), path.c_str()) != 0) {
            state.SkipWithError("flush failed");
        }
    }
    // Counts cells, one million per iteration.
    state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}

void BM_SaveMillionCells_Libxlsxwriter(benchmark::State& state) { SaveWithLibxlsxwriter(state, false); }
void BM_SaveMillionCells_LibxlsxwriterConstantMemory(benchmark::State& state) { SaveWithLibxlsxwriter(state, true); }

// CPU time is taken for the whole process, so work on other threads counts too, while the
// benchmark itself is timed by the wall clock.
BENCHMARK(BM_SaveMillionCells_Tresk)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_SaveMillionCells_Libxlsxwriter)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_SaveMillionCells_LibxlsxwriterConstantMemory)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

}  // namespace
