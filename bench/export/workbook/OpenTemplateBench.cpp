// Opening a template whose sheet part is about 5 MB (rows of numbers, texts
// and formatted cells) against openpyxl's read-only load of the same file,
// which reads every row, and with a plain pugixml parse of the sheet part as
// the floor. openpyxl runs in one Python process for the whole run and times
// each load itself, so its start-up is not counted.
#include <tresk/export/workbook/CellFormats.h>
#include <tresk/export/workbook/WorkbookModel.h>
#include <tresk/export/workbook/XlsxReader.h>
#include <tresk/export/workbook/XlsxWriter.h>
#include <tresk/export/workbook/XmlText.h>
#include <tresk/export/workbook/ZipPackage.h>
#include <tresk/platform/system/Files.h>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/ScratchFolder.h"

namespace {

// TemplateFile builds one workbook on first use, saves it to a scratch folder and keeps the paths
// and the unpacked sheet XML for the three benchmarks. The Tresk one reads the file and builds the
// model, the pugixml one parses the XML already in memory, and the openpyxl one talks to its child
// process over two pipes, one request and one answer per iteration.
constexpr std::uint32_t kRows = 18500;
constexpr std::uint32_t kColumns = 8;

struct Template {
    Template() {
        tresk::workbook::WorkbookModel workbook;
        tresk::workbook::SheetModel& sheet = workbook.InsertSheet(0, L"SpaltenInhalt");
        // The format is interned once and its index reused, so the 18,500 filled cells share one
        // format.
        const std::uint32_t filled =
            workbook.Formats().Intern(tresk::workbook::WithSolidFill(workbook.Formats().At(0), 0xFFCC00));
        for (std::uint32_t row = 0; row < kRows; ++row) {
            for (std::uint32_t column = 0; column < kColumns; ++column) {
                // Columns 1, 4 and 7 hold texts and the other five numbers. The texts repeat after
                // 2,000 values: row 3, column 4 gives 39 + 4, so Text 43.
                if (column % 3 == 1) {
                    sheet.SetText({row, column}, "Text " + std::to_string((row * 13 + column) % 2000));
                } else {
                    sheet.SetNumber({row, column}, row * 1.5 + column);
                }
                if (column == 0) sheet.SetFormat({row, column}, filled);
            }
        }
        package = *tresk::workbook::WriteXlsx(workbook);
        path = scratch.Native("template.xlsx").string();
        scratch.Write("template.xlsx", package);
        widePath = scratch.Path("template.xlsx").GetString();
        // The only sheet is stored as sheet1.xml. SIZE_MAX sets no practical limit on the unpacked
        // size.
        sheetPart = *tresk::workbook::ZipReader::Open(package)->Read("xl/worksheets/sheet1.xml", SIZE_MAX);
    }
    // The folder is a member, so it lasts as long as the paths that point into it.
    tresk::testing::ScratchFolder scratch;
    std::string package;
    std::string path;
    std::wstring widePath;
    std::string sheetPart;
};

const Template& TemplateFile() {
    static const Template file;
    return file;
}

void BM_OpenTemplate_Tresk(benchmark::State& state) {
    const Template& file = TemplateFile();
    for (auto _ : state) {
        // Reading the file is part of the measured time. If it fails, the null workbook is
        // reported like a failed parse.
        const auto bytes = tresk::files::ReadWholeFile(file.widePath, tresk::workbook::kMaxPackageBytes);
        auto workbook = bytes ? tresk::workbook::ReadXlsx(*bytes) : nullptr;
        if (!workbook) state.SkipWithError("not read");
        benchmark::DoNotOptimize(workbook);
    }
    // Megabytes of unpacked XML, not of the zipped file.
    state.counters["sheet_MB"] = static_cast<double>(file.sheetPart.size()) / 1e6;
}

void BM_OpenTemplate_Pugixml(benchmark::State& state) {
    const Template& file = TemplateFile();
    for (auto _ : state) {
        pugi::xml_document document;
        // load_buffer parses a copy of its own, so the shared XML stays unchanged for the next
        // iteration. The file access and the unpacking are left out here.
        if (!document.load_buffer(file.sheetPart.data(), file.sheetPart.size())) state.SkipWithError("not parsed");
        benchmark::DoNotOptimize(document);
    }
}

// openpyxl in a Python process of its own: each line it reads names the file
// to load; it answers with the seconds the load and the walk over every row took.
constexpr const char* kOpenpyxlLoader = R"PY(
import sys, time, openpyxl
for line in sys.stdin:
    start = time.perf_counter()
    book = openpyxl.load_workbook(line.strip(), read_only=True)
    cells = 0
    for sheet in book.worksheets:
        for row in sheet.iter_rows(values_only=True):
            cells += len(row)
    book.close()
    print("%.9f %d" % (time.perf_counter() - start, cells), flush=True)
)PY";

void BM_OpenTemplate_Openpyxl(benchmark::State& state) {
    const Template& file = TemplateFile();
    int toPython[2];
    int fromPython[2];
    if (::pipe(toPython) != 0 || ::pipe(fromPython) != 0) {
        state.SkipWithError("no pipes");
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child reads requests on its standard input and writes answers to its standard output.
    posix_spawn_file_actions_adddup2(&actions, toPython[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromPython[1], 1);
    // If the child kept the writing end of its own input, it would never see the end of that input
    // and would not exit.
    posix_spawn_file_actions_addclose(&actions, toPython[1]);
    posix_spawn_file_actions_addclose(&actions, fromPython[0]);
    // argv takes pointers to writable characters, so the literals are copied into arrays and a
    // string.
    char python[] = "python3";
    char command[] = "-c";
    std::string script = kOpenpyxlLoader;
    char* argv[] = {python, command, script.data(), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, "/usr/bin/python3", &actions, nullptr, argv, environ);
    // The parent then closes the child's two ends. If it held on to fromPython[1], a read would
    // keep waiting after Python had died instead of seeing the end of the file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(toPython[0]);
    ::close(fromPython[1]);
    FILE* requests = ::fdopen(toPython[1], "w");
    FILE* answers = ::fdopen(fromPython[0], "r");
    if (spawned != 0 || !requests || !answers) {
        state.SkipWithError("openpyxl did not start");
        return;
    }
    for (auto _ : state) {
        std::fprintf(requests, "%s\n", file.path.c_str());
        // The stream buffers what is written to a pipe. Without the flush Python would wait for
        // the request while this side waits for the answer.
        std::fflush(requests);
        double seconds = 0;
        long cells = 0;
        // The count must be 18,500 * 8 = 148,000, which shows that the load really walked over
        // every cell.
        if (std::fscanf(answers, "%lf %ld", &seconds, &cells) != 2 || cells != long{kRows} * kColumns) {
            state.SkipWithError("openpyxl did not load the file");
            break;
        }
        // Reports Python's own measurement, which UseManualTime below makes the result, so the
        // pipe traffic is not counted.
        state.SetIterationTime(seconds);
    }
    // Closing the requests ends Python's input loop. This has to come before the wait, or both
    // processes would wait for each other.
    std::fclose(requests);
    std::fclose(answers);
    int status = 0;
    ::waitpid(child, &status, 0);
}

BENCHMARK(BM_OpenTemplate_Tresk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTemplate_Openpyxl)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_OpenTemplate_Pugixml)->Unit(benchmark::kMillisecond);

}  // namespace
