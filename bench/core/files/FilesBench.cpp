// Reading large text files and measuring folder trees, against glibc's iconv
// and nftw on the same data, and normalising a long path. The data is made in
// a temporary folder on first use and removed when the program ends.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <ftw.h>
#include <iconv.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <tresk/core/files/FileListing.h>
#include <tresk/core/files/PathFunctions.h>
#include <tresk/core/strings/StrUtil.h>
#include <tresk/platform/system/FileNames.h>

#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// The reading and folder benchmarks come in pairs over inputs that BenchData makes once and keeps
// for the whole run. Each benchmark fetches its file or tree before its loop, so making the data
// is not timed. Text goes from the file to wide characters in one library call on one side, and
// through ReadWhole and iconv on the other. Both folder walks put their total in the "bytes"
// counter, where a difference between them would show.
constexpr std::size_t kTextBytes = 100 * 1000 * 1000;
constexpr int kTreeFolders = 100;
constexpr int kFilesPerFolder = 1000;

// An empty path member means that its data has not been made yet, so each item is created at most
// once. The check takes no lock, so callers must stay on one thread.
class BenchData {
public:

    // A text file of German words with umlauts, in code page 1252 or UTF-8.
    const fs::path& TextFile(bool utf8) {
        // The reference selects the member for this encoding; assigning to it below also marks the
        // file as made.
        fs::path& file = utf8 ? m_utf8File : m_westernFile;
        if (file.empty()) {
            file = m_root / (utf8 ? "text-utf8.txt" : "text-1252.txt");
            const std::string line = utf8 ? "Gr\xC3\xBC\xC3\x9F" "e aus K\xC3\xB6ln, 12.5 m\xC2\xB2 "
                                                   "Fl\xC3\xA4" "che\r\n"
                                          : "Gr\xFC\xDF" "e aus K\xF6ln, 12.5 m\xB2 Fl\xE4" "che\r\n";
            std::string text;
            // Room for one line beyond the limit keeps the appends from reallocating. A line has
            // 32 bytes in code page 1252 and 37 in UTF-8, which gives files of 100,000,000 and
            // 100,000,011 bytes.
            text.reserve(kTextBytes + line.size());
            while (text.size() < kTextBytes) text += line;
            // The temporary stream is closed at the end of this statement, so the text is flushed
            // before a reader opens the file.
            std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        }
        return file;
    }

    const fs::path& Tree() {
        if (m_tree.empty()) {
            m_tree = m_root / "tree";
            for (int folder = 0; folder < kTreeFolders; ++folder) {
                const fs::path path = m_tree / ("folder" + std::to_string(folder));
                fs::create_directories(path);
                for (int file = 0; file < kFilesPerFolder; ++file) {
                    // Sizes run from 0 to 49 bytes, 20 times per folder: 20 * 1,225 = 24,500 bytes
                    // a folder and 2,450,000 in the whole tree.
                    std::ofstream(path / ("file" + std::to_string(file) + ".dat")) << std::string(file % 50, 'x');
                }
            }
        }
        return m_tree;
    }

private:
    // Must stay ahead of m_root, whose initialiser reads it: members are initialised in the order
    // of their declaration.
    tresk::testing::ScratchFolder m_scratch;
    fs::path m_root = m_scratch.Native();
    fs::path m_westernFile;
    fs::path m_utf8File;
    fs::path m_tree;
};

BenchData& Data() {
    static BenchData data;
    return data;
}

CString WidePath(const fs::path& path) { return CString(tresk::files::FromFileName(path.native()).c_str()); }

// Sizes the string from the file's length and fills it in a loop, because read may return fewer
// bytes than asked. If it ends early or fails, the rest of the string stays zero bytes.
std::string ReadWhole(const fs::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    std::string bytes(fs::file_size(path), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t read = ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (read <= 0) break;
        filled += static_cast<std::size_t>(read);
    }
    ::close(descriptor);
    return bytes;
}

void ReadTextTresk(benchmark::State& state, bool utf8) {
    const CString path = WidePath(Data().TextFile(utf8));
    for (auto _ : state) {
        // A new string in each round makes allocating and releasing the text part of the time, as
        // on the iconv side.
        CString text;
        kovStrUtil::readStringBufferFromFile(text, path, utf8 ? 3333 : 1252, false);
        benchmark::DoNotOptimize(text.GetString());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(Data().TextFile(utf8))));
}

void ReadTextIconv(benchmark::State& state, bool utf8) {
    const fs::path& file = Data().TextFile(utf8);
    for (auto _ : state) {
        std::string bytes = ReadWhole(file);
        const iconv_t converter = iconv_open("WCHAR_T", utf8 ? "UTF-8" : "CP1252");
        // One wide character per input byte is the upper bound: code page 1252 needs exactly that,
        // UTF-8 fewer. A single iconv call therefore has room for the whole text. Plain new[]
        // leaves the array uninitialised, so no time goes into zeroing it.
        const std::unique_ptr<wchar_t[]> text(new wchar_t[bytes.size() + 1]);
        char* in = bytes.data();
        std::size_t inLeft = bytes.size();
        char* out = reinterpret_cast<char*>(text.get());
        std::size_t outLeft = (bytes.size() + 1) * sizeof(wchar_t);
        iconv(converter, &in, &inLeft, &out, &outLeft);
        iconv_close(converter);
        benchmark::DoNotOptimize(text.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(file)));
}

void BM_ReadText1252_Tresk(benchmark::State& state) { ReadTextTresk(state, false); }
void BM_ReadText1252_Iconv(benchmark::State& state) { ReadTextIconv(state, false); }
void BM_ReadTextUtf8_Tresk(benchmark::State& state) { ReadTextTresk(state, true); }
void BM_ReadTextUtf8_Iconv(benchmark::State& state) { ReadTextIconv(state, true); }

void BM_FolderSize_Tresk(benchmark::State& state) {
    const CString tree = WidePath(Data().Tree());
    for (auto _ : state) benchmark::DoNotOptimize(GetSpaceUsageLong(tree, L"*", true));
    // This further call runs after the loop and is not timed; it only fetches the total for the
    // counter.
    state.counters["bytes"] = static_cast<double>(GetSpaceUsageLong(tree, L"*", true));
}

// nftw passes no user pointer to its callback, so the sum has to be reachable from outside it.
ULONGLONG g_nftwSum = 0;

// Directories have a size of their own, which is left out so that only the contents count.
// Returning 0 continues the walk; another value would end it.
int AddSize(const char*, const struct stat* status, int type, FTW*) {
    if (type != FTW_D && type != FTW_DP) g_nftwSum += static_cast<ULONGLONG>(status->st_size);
    return 0;
}

void BM_FolderSize_Nftw(benchmark::State& state) {
    const fs::path& tree = Data().Tree();
    for (auto _ : state) {
        // Without this reset the rounds would add up: three would report 7,350,000 bytes instead
        // of 2,450,000.
        g_nftwSum = 0;
        nftw(tree.c_str(), AddSize, 64, FTW_PHYS);
        benchmark::DoNotOptimize(g_nftwSum);
    }
    state.counters["bytes"] = static_cast<double>(g_nftwSum);
}

// A path of about 56,000 characters: 2,800 components, each with a doubled
// separator, a "." step, blanks around a separator and a parent step.
void BM_NormalizeLongPath(benchmark::State& state) {
    std::wstring longPath = L"C:";
    for (int i = 0; i < 2800; ++i) longPath += L"\\folder" + std::to_wstring(i) + L"\\\\.\\ s \\..";
    const CString path{std::wstring_view(longPath)};
    for (auto _ : state) {
        // NormalizePath gets a modifiable copy, so each round starts from the raw path whatever
        // the call leaves in its argument. The copy is part of the time.
        CString normalised = path;
        benchmark::DoNotOptimize(NormalizePath(normalised).GetString());
    }
    state.SetBytesProcessed(state.iterations() * path.GetLength() * static_cast<std::int64_t>(sizeof(wchar_t)));
}

BENCHMARK(BM_ReadText1252_Tresk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadText1252_Iconv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTextUtf8_Tresk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTextUtf8_Iconv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FolderSize_Tresk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FolderSize_Nftw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NormalizeLongPath)->Unit(benchmark::kMillisecond);

}  // namespace
