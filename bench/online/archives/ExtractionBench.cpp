// Extracting every entry of a 200 MB zip archive with CUnzipper, against
// minizip's own unzip loop (as its miniunz example extracts) and the unzip
// program on the same file; and every file of a cabinet through
// CCabinetHandling, against the cabextract program on the same file. Each
// iteration extracts into an empty folder; the folder is emptied outside the
// measured time.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unzip.h>
#include <utime.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include <tresk/online/archives/CabinetHandling.h>
#include <tresk/online/archives/Unzipper.h>
#include <tresk/platform/system/FileNames.h>

#include "support/ArchiveFixtures.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using tresk::testing::ZipMember;

// Text of data tables: letters, digits, separators, line ends, about 1.7 times
// larger than its deflated form.
std::string TableText(std::size_t bytes, unsigned seed) {
    // The doubled separators raise their share of the text. The array has 42 characters and a
    // closing zero, which the "sizeof - 1" below leaves out of the choice.
    static constexpr char kCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789;;,,. ";
    std::string text;
    text.reserve(bytes);
    // Unsigned arithmetic wraps by definition, so the same seed gives the same text on every run,
    // and different tables start from different states. Seed 0 starts at 1.
    unsigned value = seed * 2654435761u + 1;
    while (text.size() < bytes) {
        value = value * 1103515245u + 12345u;
        // Only the upper bits are used, because the low bits of a generator modulo a power of two
        // repeat after short periods. The top byte is a multiple of 61 for 5 of its 256 values (0,
        // 61, 122, 183, 244), which gives a line end about every 51 characters.
        text += (value >> 24) % 61 == 0 ? '\n' : kCharacters[(value >> 16) % (sizeof kCharacters - 1)];
    }
    return text;
}

// A zip archive of about 200 MB: tables of 64 KiB to 2 MiB in eight folders.
struct ZipData {
    tresk::testing::ScratchFolder scratch;
    // Initialised from scratch, so it must stay declared after it: members are initialised in the
    // order of their declaration.
    fs::path zip = scratch.Native("archive.zip");

    ZipData() {
        std::vector<ZipMember> members;
        std::uintmax_t total = 0;
        for (unsigned index = 0; total < 200u << 20; ++index) {
            // Steps through sizes without a random source: index 0 gives 65,536 bytes, index 1
            // gives 73,455, and at index 265 the modulo wraps and gives 66,919.
            const std::size_t size = (64u << 10) + (index * 7919u) % (2u << 20);
            members.emplace_back("folder" + std::to_string(index % 8) + "/table" + std::to_string(index) + ".dat",
                                 TableText(size, index));
            // The archive is written only after the loop, so its size is estimated from the ratio
            // of 1.7. The loop therefore stops at about 340 MiB of plain text, all of it held in
            // memory until WriteZip has run.
            total += size * 10 / 17;
        }
        tresk::testing::WriteZip(zip, members, 6);
    }
};

// A cabinet of 200 tables of 16 KiB to 528 KiB as "lib/data.cab".
struct CabinetData {
    tresk::testing::ScratchFolder scratch;
    fs::path cabinet = scratch.Native("lib/data.cab");
    std::vector<std::string> files;

    CabinetData() {
        for (unsigned index = 0; index < 200; ++index) {
            const std::string name = "table" + std::to_string(index) + ".dat";
            // The loose tables go into "packed", apart from the cabinet in "lib". The look-up of
            // "lib/table0.dat" in the benchmark therefore finds no plain file and has to use the
            // cabinet.
            scratch.Write("packed/" + name, TableText((16u << 10) + (index * 7919u) % (512u << 10), index));
            files.push_back(name);
        }
        tresk::testing::MakeCabinet(cabinet, scratch.Native("packed"), files);
    }
};

const ZipData& TheZipData() {
    // Zip and cabinet have separate statics, so a run filtered to one kind does not pay for
    // building the other.
    static const ZipData data;
    return data;
}

const CabinetData& TheCabinetData() {
    static const CabinetData data;
    return data;
}

// Also works on the first iteration, when the folder does not exist yet: remove_all treats a
// missing path as nothing to do. Other failures throw.
void EmptyFolder(const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
}

CString Wide(const fs::path& path) { return CString(tresk::files::FromFileName(path.native()).c_str()); }

bool RunProgram(const std::vector<std::string>& arguments) { return tresk::testing::RunProgram(arguments) == 0; }

void BM_UnzipArchive_Tresk(benchmark::State& state) {
    const ZipData& data = TheZipData();
    const fs::path out = data.scratch.Native("out-tresk");
    for (auto _ : state) {
        state.PauseTiming();
        EmptyFolder(out);
        state.ResumeTiming();
        // A new object for each iteration, created after the timer resumes, so opening the archive
        // and destroying the unzipper belong to the measured time.
        CUnzipper unzipper;
        if (!unzipper.OpenZip(Wide(data.zip)) || !unzipper.UnzipTo(Wide(out), 0, nullptr, nullptr, 0, 0, nullptr)) {
            state.SkipWithError("extraction failed");
            return;
        }
    }
    // Counts the bytes of the archive, not of the extracted files, so the rate is compressed input
    // per second. The other two zip benchmarks count the same way and stay comparable.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(data.zip)));
}

// minizip's unzip loop as its miniunz example runs it: an 8 KiB buffer, stdio
// files, the entry's date set afterwards.
bool MinizipExtract(const fs::path& archive, const fs::path& out) {
    unzFile zip = unzOpen64(archive.c_str());
    if (!zip) return false;
    std::vector<char> buffer(8192);
    bool extracted = true;
    // After the last entry unzGoToNextFile returns UNZ_END_OF_LIST_OF_FILE instead of UNZ_OK,
    // which ends the loop.
    for (int more = unzGoToFirstFile(zip); more == UNZ_OK && extracted; more = unzGoToNextFile(zip)) {
        char name[512];
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
        const fs::path target = out / name;
        // fopen does not create folders, so the entry's "folderN" has to exist first. For a folder
        // that is already there the call does nothing.
        fs::create_directories(target.parent_path());
        FILE* file = std::fopen(target.c_str(), "wb");
        if (!file || unzOpenCurrentFile(zip) != UNZ_OK) return false;
        for (int read; (read = unzReadCurrentFile(zip, buffer.data(), buffer.size())) > 0;) {
            extracted = std::fwrite(buffer.data(), 1, static_cast<std::size_t>(read), file) == static_cast<std::size_t>(read);
        }
        // unzCloseCurrentFile reports a checksum mismatch of a fully read entry, and fclose
        // reports data that could not be flushed, so both results count.
        extracted = unzCloseCurrentFile(zip) == UNZ_OK && std::fclose(file) == 0 && extracted;
        std::tm date{};
        date.tm_sec = static_cast<int>(info.tmu_date.tm_sec);
        date.tm_min = static_cast<int>(info.tmu_date.tm_min);
        date.tm_hour = static_cast<int>(info.tmu_date.tm_hour);
        date.tm_mday = static_cast<int>(info.tmu_date.tm_mday);
        date.tm_mon = static_cast<int>(info.tmu_date.tm_mon);
        // minizip gives the full year while std::tm counts from 1900, so 2020 becomes 120. Months
        // start at 0 in both and need no shift.
        date.tm_year = static_cast<int>(info.tmu_date.tm_year) - 1900;
        // A negative value lets mktime work out whether daylight saving time applied on that date.
        date.tm_isdst = -1;
        const utimbuf times{std::mktime(&date), std::mktime(&date)};
        // Has to follow the fclose above, since flushing buffered data later would set the
        // modification time anew.
        utime(target.c_str(), &times);
    }
    return unzClose(zip) == UNZ_OK && extracted;
}

void BM_UnzipArchive_Minizip(benchmark::State& state) {
    const ZipData& data = TheZipData();
    const fs::path out = data.scratch.Native("out-minizip");
    for (auto _ : state) {
        state.PauseTiming();
        EmptyFolder(out);
        state.ResumeTiming();
        if (!MinizipExtract(data.zip, out)) {
            state.SkipWithError("extraction failed");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(data.zip)));
}

void BM_UnzipArchive_Unzip(benchmark::State& state) {
    const ZipData& data = TheZipData();
    const fs::path out = data.scratch.Native("out-unzip");
    for (auto _ : state) {
        state.PauseTiming();
        EmptyFolder(out);
        state.ResumeTiming();
        // "-o" overwrites without asking, so the program cannot stop at a prompt. Starting the
        // process is part of the measured time.
        if (!RunProgram({"unzip", "-qq", "-o", data.zip.string(), "-d", out.string()})) {
            state.SkipWithError("extraction failed");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(data.zip)));
}

// Every file of the cabinet, asked for as a data file without a loose copy:
// each is extracted below "TempCpr" of the private temporary folder.
void BM_ExtractCabinet_Tresk(benchmark::State& state) {
    const CabinetData& data = TheCabinetData();
    // Set before the first look-up and kept until the function returns, so that the extraction
    // goes below this benchmark's own scratch folder.
    const tresk::testing::ScopedEnvironment temporary("TMPDIR", data.scratch.Native("temporary").string());
    fs::create_directories(data.scratch.Native("temporary"));
    for (auto _ : state) {
        state.PauseTiming();
        // Takes the place that EmptyFolder has in the other benchmarks, with the timer stopped.
        CCabinetHandling::destroy();
        state.ResumeTiming();
        for (const std::string& name : data.files) {
            CString out;
            if (!CCabinetHandling::getUncabedPathName(data.scratch.Path("lib/" + name), out)) {
                state.SkipWithError("extraction failed");
                return;
            }
        }
    }
    // Runs while TMPDIR still names the scratch folder, because the variable's guard is destroyed
    // only when the function ends.
    CCabinetHandling::destroy();
}

void BM_ExtractCabinet_Cabextract(benchmark::State& state) {
    const CabinetData& data = TheCabinetData();
    const fs::path out = data.scratch.Native("out-cabextract");
    for (auto _ : state) {
        state.PauseTiming();
        EmptyFolder(out);
        state.ResumeTiming();
        if (!RunProgram({"cabextract", "-q", "-d", out.string(), data.cabinet.string()})) {
            state.SkipWithError("extraction failed");
            return;
        }
    }
}

// Wall-clock time is needed because the work of unzip and cabextract happens in child processes,
// whose processor time the benchmark's own CPU clock does not include. All five use it so that
// their figures compare.
BENCHMARK(BM_UnzipArchive_Tresk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UnzipArchive_Minizip)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UnzipArchive_Unzip)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExtractCabinet_Tresk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExtractCabinet_Cabextract)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
