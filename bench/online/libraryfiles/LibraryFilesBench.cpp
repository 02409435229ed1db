// The library files manager: 1,000 look-ups of data files in a "data.zip" of
// 5,000 entries, against libzip's zip_name_locate without regard to case on
// the same archive (opened once); and the first look-up of a program whose
// server list cannot be had, from a closed port and from a loopback server
// that never answers (support/loopback_http_server.py), without and with a
// cached copy of the list. The archive is written by libzip.
#include <zip.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <tresk/core/files/PathFunctions.h>
#include <tresk/online/archives/CabinetHandling.h>
#include <tresk/online/libraryfiles/LibraryFilesManager.h>
#include <tresk/online/libraryfiles/OnlineStartUp.h>

#include "support/LoopbackHttpServer.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"
#include "support/ScratchRegistry.h"

namespace {

constexpr int kEntries = 5000;
constexpr int kLookUps = 1000;

struct Archive {
    Archive() {
        std::filesystem::create_directories(scratch.Native("lib"));
        int error = 0;
        zip_t* zip = zip_open(scratch.Native("lib/data.zip").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        for (int i = 0; zip && i < kEntries; ++i) {
            contents.push_back("data " + std::to_string(i));
            zip_source_t* source = zip_source_buffer(zip, contents.back().data(), contents.back().size(), 0);
            if (zip_file_add(zip, ("Part" + std::to_string(i) + ".dat").c_str(), source, 0) < 0) zip_source_free(source);
        }
        if (zip) zip_close(zip);
        // Every fifth name asked for is not in the archive; the others in another case.
        for (int i = 0; i < kLookUps; ++i) {
            const int index = i * 4999 % kEntries;
            names.push_back((i % 5 == 0 ? "missing" : "part") + std::to_string(index) + ".dat");
        }
    }
    tresk::testing::ScratchFolder scratch;
    std::deque<std::string> contents;
    std::vector<std::string> names;
};

Archive& TheArchive() {
    static Archive archive;
    return archive;
}

void BM_AccessFile_Tresk(benchmark::State& state) {
    Archive& archive = TheArchive();
    tresk::testing::ScopedEnvironment temporary{"TMPDIR", archive.scratch.Native().string()};
    const auto startUp = tresk::libraryfiles::ReplaceOnlineStartUp({});
    std::vector<CString> paths;
    for (const std::string& name : archive.names) paths.push_back(archive.scratch.Path("lib/" + name));
    int found = 0;
    for (auto _ : state) {
        for (const CString& path : paths) found += kovLibraryFilesManager::accessFile(path);
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * kLookUps);
    tresk::libraryfiles::ReplaceOnlineStartUp(startUp);
    CCabinetHandling::destroy();
}
BENCHMARK(BM_AccessFile_Tresk)->Unit(benchmark::kMicrosecond);

void BM_AccessFile_Libzip(benchmark::State& state) {
    Archive& archive = TheArchive();
    int error = 0;
    zip_t* zip = zip_open(archive.scratch.Native("lib/data.zip").c_str(), ZIP_RDONLY, &error);
    if (!zip) {
        state.SkipWithError("libzip cannot open the archive");
        return;
    }
    int found = 0;
    for (auto _ : state) {
        for (const std::string& name : archive.names) found += zip_name_locate(zip, name.c_str(), ZIP_FL_NOCASE) >= 0;
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * kLookUps);
    zip_close(zip);
}
BENCHMARK(BM_AccessFile_Libzip)->Unit(benchmark::kMicrosecond);

// The start-up that the first look-up runs, against a server list address
// that gives nothing; the time is the caller's wait.
void FirstLookUp(benchmark::State& state, const std::string& path, bool cachedCopy) {
    tresk::testing::ScratchFolder scratch;
    tresk::testing::ScopedEnvironment temporary{"TMPDIR", scratch.Native().string()};
    tresk::testing::ScratchRegistry registry;
    tresk::testing::LoopbackHttpServer server{scratch.Native().string()};
    const CString address = tresk::libraryfiles::ReplaceServerListAddress(
        CString(path.empty() ? "http://127.0.0.1:9/serverlist.inf" : server.Url(path).c_str()));
    if (cachedCopy) {
        scratch.Write("list.inf", "[ServerList]\r\n[ENDE_ServerList]\r\n");
        const CString cached = GetTempPathW().AppendSubDir(L"kovLibraryFilesManager").AppendFile(L"serverlist.inf");
        const std::filesystem::path target(std::wstring(cached.View()));
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(scratch.Native("list.inf"), target);
    }
    const CString file = scratch.Path("lib/part.dat");
    for (auto _ : state) {
        kovLibraryFilesManager::reInit();
        benchmark::DoNotOptimize(kovLibraryFilesManager::accessFile(file));
    }
    tresk::libraryfiles::ReplaceServerListAddress(address);
    kovLibraryFilesManager::unInit();
}

void BM_FirstAccessFile_ClosedPort(benchmark::State& state) { FirstLookUp(state, "", false); }
void BM_FirstAccessFile_SilentServer(benchmark::State& state) { FirstLookUp(state, "/silent", false); }
void BM_FirstAccessFile_SilentServerWithCachedList(benchmark::State& state) { FirstLookUp(state, "/silent", true); }
BENCHMARK(BM_FirstAccessFile_ClosedPort)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(1);
BENCHMARK(BM_FirstAccessFile_SilentServer)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2);
BENCHMARK(BM_FirstAccessFile_SilentServerWithCachedList)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(2);

}  // namespace
