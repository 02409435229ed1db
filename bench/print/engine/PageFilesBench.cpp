// 5,000 one-row page files made in the private temporary folder, beside the
// same files made by mkstemp in that folder. The engine's names follow the
// millisecond counter, so most of them clash with the file made just before
// and move on to the next name at once.
#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <tresk/platform/system/NativePath.h>
#include <tresk/platform/system/TemporaryFolder.h>
#include <tresk/print/engine/PrintEngine.h>

#include "support/ScratchFolder.h"

namespace {

// Both benchmarks point TMPDIR at a scratch folder, then in each iteration create the files, write
// a row into each and delete them all, so removal is timed too. One lets the engine name and open
// its page files and finds them again through m_aTempFiles; the other builds similar files by
// hand. The rows go through WriteObjectRecord on both sides, so the comparison is about making the
// files.
constexpr int kFiles = 5000;

class PrivateTmpdir {
public:
    PrivateTmpdir() {
        const char* old = std::getenv("TMPDIR");
        // Copied, because the setenv call that follows may invalidate the pointer from getenv.
        if (old) m_old = old;
        ::setenv("TMPDIR", m_scratch.Native().c_str(), 1);
    }
    // Runs before m_scratch is destroyed, so TMPDIR no longer names the folder when it goes.
    ~PrivateTmpdir() {
        if (m_old.empty()) {
            ::unsetenv("TMPDIR");
        } else {
            ::setenv("TMPDIR", m_old.c_str(), 1);
        }
    }
    std::string Folder() const { return tresk::files::NativePath(tresk::files::PrivateTemporaryFolder().value()); }

private:
    tresk::testing::ScratchFolder m_scratch;
    std::string m_old;
};

void FillRow(PRINTOBJ& object) {
    object.text = L"Position 1";
    object.face = L"Arial";
    object.size = 10;
    object.rect = CRect(100, 200, 900, 240);
}

void BM_PageFiles_Tresk(benchmark::State& state) {
    const PrivateTmpdir tmpdir;
    std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
    PRINTOBJ row;
    FillRow(row);
    for (auto _ : state) {
        for (int i = 0; i < kFiles; ++i) {
            if (!engine->OpenTempPageFile()) state.SkipWithError("no page file");
            PRINTOBJ copy;
            copy = row;
            engine->WriteObjectRecord(CPrintEngine::GetTempPageFile(), copy, 0, 0);
        }
        CPrintEngine::CloseTempPageFile();
        for (INT_PTR i = 0; i < engine->m_aTempFiles.GetSize(); ++i) {
            ::unlink(tresk::files::NativePath(engine->m_aTempFiles[i].View()).c_str());
        }
        // Emptied so that the next iteration deletes only its own files.
        engine->m_aTempFiles.RemoveAll();
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

void BM_PageFiles_Mkstemp(benchmark::State& state) {
    const PrivateTmpdir tmpdir;
    const std::string folder = tmpdir.Folder();
    std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
    PRINTOBJ row;
    FillRow(row);
    std::vector<std::string> paths;
    for (auto _ : state) {
        for (int i = 0; i < kFiles; ++i) {
            // mkstemp overwrites the six X characters in place, so each file needs a fresh,
            // writable string. The name is appended without a separator, so folder has to end with
            // one.
            std::string path = folder + "KOVXXXXXX";
            const int descriptor = ::mkstemp(path.data());
            FILE* file = ::fdopen(descriptor, "wb");
            std::fwrite("\xFF\xFE", 1, 2, file);
            const char16_t header[] = u"VER(2.000000)\r\nDOC(0,0)\r\n\r\nPAG(1,0)\r\n";
            // Counts 16-bit units and leaves out the terminating null: 76 bytes / 2 - 1 = 37
            // units.
            std::fwrite(header, 2, sizeof header / 2 - 1, file);
            PRINTOBJ copy;
            copy = row;
            engine->WriteObjectRecord(file, copy, 0, 0);
            std::fclose(file);
            paths.push_back(std::move(path));
        }
        for (const std::string& path : paths) ::unlink(path.c_str());
        paths.clear();
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}

BENCHMARK(BM_PageFiles_Tresk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageFiles_Mkstemp)->Unit(benchmark::kMillisecond);

}  // namespace
