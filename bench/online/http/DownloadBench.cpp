// Downloads from a loopback HTTP server the benchmark starts
// (support/loopback_http_server.py): one file of 100 MB, and 200 small files
// in a row as preparing local libraries fetches them, each by our client and
// by the curl program (one call fetching all 200, reusing its connections).
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <tresk/online/http/CurlManager.h>

#include "support/LoopbackHttpServer.h"
#include "support/ScratchFolder.h"

namespace {

// Prepares the files once, serves them from a local server, and times fetching them to disk.
// Data() creates the fixture on first use, and all four benchmarks share its server and scratch
// folder. Ours and curl write to separate targets ("ours" and "theirs"), so neither overwrites the
// other's files. Our client runs inside this process, while RunCurl starts one child process per
// iteration and waits for it.
constexpr int kSmallFiles = 200;
constexpr int kTimeout = 60'000;

struct Fixture {
    // Runs after the members below are constructed, so the server object exists before the files
    // are written. No request is made until the constructor has finished.
    Fixture() {
        std::string big(100u << 20, '\0');
        // The first term repeats every 256 bytes and the second adds 1 every 4096, so neighbouring
        // blocks differ: byte 0 is 0, byte 1 is 31, byte 4096 is 1.
        for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 + (i >> 12));
        scratch.Write("root/big.bin", big);
        for (int i = 0; i < kSmallFiles; ++i) {
            // Length and letter both vary with the index: file 27 holds 2027 times the letter b.
            scratch.Write("root/small" + std::to_string(i) + ".dat", std::string(2000 + i, static_cast<char>('a' + i % 26)));
        }
    }
    tresk::testing::ScratchFolder scratch;
    // Must stay below scratch, whose path it uses. Destruction runs in reverse, so the server goes
    // before its folder does.
    tresk::testing::LoopbackHttpServer server{scratch.Native("root").string()};
};

Fixture& Data() {
    static Fixture fixture;
    return fixture;
}

bool RunCurl(std::vector<std::string> arguments) {
    // The first entry becomes argv[0]. With "--fail" an HTTP error gives a non-zero exit status.
    // Otherwise curl would save the error page and report success.
    arguments.insert(arguments.begin(), {"curl", "--silent", "--fail"});
    std::vector<char*> argv;
    // The pointers refer into the strings of arguments, so they are taken only after the insertion
    // above, which may move those strings.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, "/usr/bin/curl", nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    // A child ended by a signal has no exit status, so WIFEXITED is tested first and such an end
    // counts as failure.
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

CString Wide(const std::string& text) { return CString(text.c_str()); }

void BM_Download100MB_Tresk(benchmark::State& state) {
    Fixture& data = Data();
    const CString url = Wide(data.server.Url("/files/big.bin"));
    const CString target = data.scratch.Path("ours.bin");
    for (auto _ : state) {
        if (GetCurlManager(0).downloadFile(target, url, false, kTimeout) != kovCurlManager::eOK) state.SkipWithError("download failed");
    }
    state.SetBytesProcessed(state.iterations() * (100 << 20));
}
BENCHMARK(BM_Download100MB_Tresk)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Download100MB_CurlTool(benchmark::State& state) {
    Fixture& data = Data();
    const std::string target = data.scratch.Native("theirs.bin").string();
    for (auto _ : state) {
        if (!RunCurl({"-o", target, data.server.Url("/files/big.bin")})) state.SkipWithError("curl failed");
    }
    state.SetBytesProcessed(state.iterations() * (100 << 20));
}
BENCHMARK(BM_Download100MB_CurlTool)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SmallFiles200_Tresk(benchmark::State& state) {
    Fixture& data = Data();
    // Targets and addresses are built before the loop, which keeps the text conversions out of the
    // measured time.
    std::vector<std::pair<CString, CString>> files;
    for (int i = 0; i < kSmallFiles; ++i) {
        const std::string name = "small" + std::to_string(i) + ".dat";
        files.emplace_back(data.scratch.Path("ours/" + name), Wide(data.server.Url("/files/" + name)));
    }
    for (auto _ : state) {
        for (const auto& [target, url] : files) {
            if (GetCurlManager(0).downloadFile(target, url, false, kTimeout) != kovCurlManager::eOK) {
                state.SkipWithError("download failed");
                break;
            }
        }
    }
}
BENCHMARK(BM_SmallFiles200_Tresk)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SmallFiles200_CurlTool(benchmark::State& state) {
    Fixture& data = Data();
    // Lets curl create the "theirs" folder itself. Each "-o" below belongs to the address that
    // follows it, so the pairs must stay together.
    std::vector<std::string> arguments = {"--create-dirs"};
    for (int i = 0; i < kSmallFiles; ++i) {
        const std::string name = "small" + std::to_string(i) + ".dat";
        arguments.push_back("-o");
        arguments.push_back(data.scratch.Native("theirs/" + name).string());
        arguments.push_back(data.server.Url("/files/" + name));
    }
    for (auto _ : state) {
        if (!RunCurl(arguments)) state.SkipWithError("curl failed");
    }
}
BENCHMARK(BM_SmallFiles200_CurlTool)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
