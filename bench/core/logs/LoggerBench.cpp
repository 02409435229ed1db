// Writing 100,000 log lines through CLogger against spdlog's basic file sink
// writing the same lines (group, message, current file, empty source
// columns, time of day with milliseconds) into a file of the same folder.
// CLogger hands every line to the file as it is written, so spdlog is run
// flushing every line too (BM_LogLines_Spdlog); BM_LogLines_SpdlogBuffered
// shows spdlog with its default buffering for reference.
#include <benchmark/benchmark.h>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <tresk/core/logs/Logger.h>
#include <tresk/platform/system/FileNames.h>

namespace {

constexpr int kLines = 100000;

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/tresk-bench-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        m_path = pattern;
    }
    ~ScratchFolder() { std::filesystem::remove_all(m_path); }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Each run writes a new file; making and removing its folder is not timed.
void BM_LogLines_Tresk(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<ScratchFolder>();
        CLogger logger;
        logger.SetLogDir(CString(tresk::files::FromFileName(folder->Path().string()).c_str()));
        logger.SetCurrentFile(L"/home/user/projects/building-a.prj");
        state.ResumeTiming();
        logger.Start();
        for (int i = 0; i < kLines; ++i) logger.Write(L"Calc", L"pipe %d of %d sized, %s", i, kLines, L"ok");
        logger.Stop();
        state.PauseTiming();
        folder.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void RunSpdlog(benchmark::State& state, bool flushEveryLine) {
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<ScratchFolder>();
        state.ResumeTiming();
        {
            auto sink = std::make_shared<spdlog::sinks::basic_file_sink_st>((folder->Path() / "log.csv").string(), true);
            spdlog::logger logger("bench", sink);
            logger.set_pattern("Calc;%v;/home/user/projects/building-a.prj;;;%H:%M:%S.%e");
            if (flushEveryLine) logger.flush_on(spdlog::level::trace);
            for (int i = 0; i < kLines; ++i) logger.info("pipe {} of {} sized, {}", i, kLines, "ok");
            logger.flush();
        }
        state.PauseTiming();
        folder.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_LogLines_Spdlog(benchmark::State& state) { RunSpdlog(state, true); }
void BM_LogLines_SpdlogBuffered(benchmark::State& state) { RunSpdlog(state, false); }

BENCHMARK(BM_LogLines_Tresk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogLines_Spdlog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogLines_SpdlogBuffered)->Unit(benchmark::kMillisecond);

}  // namespace
