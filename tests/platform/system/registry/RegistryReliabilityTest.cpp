// The hives shared by several processes: concurrent writers lose nothing and
// readers never see half a value; a writer killed in the middle of a change
// leaves the old value or the new one, never a broken hive.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/registry/RegistryFunctions.h>

#include "support/ScratchRegistry.h"

// Each test sets up scratch hives, starts worker processes on them and then reads the results back
// from the test process, so two processes always share the files. The pipe on a worker's standard
// output serves both as a result channel and as a starting signal: a single byte tells the test
// that the worker has reached a known point and may be killed. The environment is handed on to
// every worker, because the hives are named there. A worker must be reaped before its results are
// judged.
extern char** environ;

namespace {

using tresk::testing::ScratchRegistry;

// A worker process (RegistryWorker.cpp) whose standard output the test reads.
class Worker {
public:
    explicit Worker(const std::vector<std::string>& arguments) {
        // When the pipe cannot be made, both fields stay at -1: Started() is false and the
        // destructor has nothing to do.
        int output[2];
        if (::pipe(output) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        std::vector<char*> argv{const_cast<char*>(TRESK_REGISTRY_WORKER)};
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        // The pid is unspecified after a failed spawn, so it is set back to -1, which the other
        // methods take as "no process".
        if (posix_spawn(&m_pid, TRESK_REGISTRY_WORKER, &actions, nullptr, argv.data(), environ) != 0) m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(output[1]);
        // With the parent's copy of the write end closed, reading reaches its end as soon as the
        // worker exits; otherwise ReadAll() would block forever.
        m_output = output[0];
    }
    ~Worker() {
        // A test that leaves early through a failed assertion still ends and reaps its worker
        // here. After Wait() the pid is -1 and nothing is signalled.
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            Wait();
        }
        if (m_output >= 0) ::close(m_output);
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    bool Started() const { return m_pid > 0; }
    // The next byte the worker writes; 0 at the end of its output.
    char ReadSignal() {
        char c = 0;
        return ::read(m_output, &c, 1) == 1 ? c : 0;
    }
    std::string ReadAll() {
        std::string text;
        for (char c; (c = ReadSignal()) != 0;) text += c;
        return text;
    }
    // The exit code; -1 when the worker did not exit normally.
    int Wait() {
        int status = 0;
        // The pid is given up before waiting, so a second call returns -1 and the destructor
        // cannot signal a number the system may have reused.
        const pid_t pid = std::exchange(m_pid, -1);
        // The check comes first because waitpid(-1) would reap just some child.
        if (pid <= 0 || ::waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Needs a started worker that has not been waited for. SIGKILL cannot be handled, so the
    // worker gets no chance to tidy up; waiting makes sure it is gone before the test reads the
    // hive.
    void Kill() {
        ::kill(m_pid, SIGKILL);
        Wait();
    }

private:
    pid_t m_pid = -1;
    int m_output = -1;
};

// Asks for the size first, then for the data. Failures come back as marker texts, which show up in
// the failed comparison.
std::wstring ReadText(const wchar_t* name) {
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Shared", name, RRF_RT_REG_SZ, nullptr, nullptr, &size) !=
        ERROR_SUCCESS) {
        return L"<missing>";
    }
    std::wstring text(size / sizeof(wchar_t), L'\0');
    if (RegGetValueW(HKEY_CURRENT_USER, L"Software\\Shared", name, RRF_RT_REG_SZ, nullptr, text.data(), &size) !=
        ERROR_SUCCESS) {
        return L"<unreadable>";
    }
    // The size in bytes includes the terminating null, which is cut off: "before" is read as 7
    // characters and returned as 6.
    text.resize(size / sizeof(wchar_t) - 1);
    return text;
}

LONG WriteText(const wchar_t* name, const std::wstring& text) {
    return RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Shared", name, REG_SZ, text.c_str(),
                           static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

// Whether `text` is `length` times one of the characters `allowed`.
bool IsWhole(const std::wstring& text, std::size_t length, const std::wstring& allowed) {
    // The length is compared first, which also turns down the marker texts of ReadText(). "aab"
    // fails although both letters are allowed, because it mixes two writes.
    return text.size() == length && allowed.find(text[0]) != std::wstring::npos &&
           text.find_first_not_of(text[0]) == std::wstring::npos;
}

TEST(RegistryProcesses, EightWritersAndReadersLoseNoWriteAndSeeNoTornValue) {
    ScratchRegistry registry;
    constexpr int kWorkers = 8;
    constexpr int kValues = 60;
    std::vector<std::unique_ptr<Worker>> workers;
    for (int id = 0; id < kWorkers; ++id) {
        workers.push_back(std::make_unique<Worker>(
            std::vector<std::string>{"hammer", std::to_string(id), std::to_string(kValues)}));
        ASSERT_TRUE(workers.back()->Started());
    }
    // Waiting starts only after all workers were started, so that they overlap. Exit code 0 means
    // that no write failed and no read of "Current" was torn.
    for (auto& worker : workers) EXPECT_EQ(worker->Wait(), 0);
    for (int id = 0; id < kWorkers; ++id) {
        for (int n = 0; n < kValues; ++n) {
            const std::wstring name = L"p" + std::to_wstring(id) + L"_" + std::to_wstring(n);
            ASSERT_EQ(ReadText(name.c_str()), name);
        }
    }
    // Worker 0 writes "A" and worker 7 writes "H", so these letters stand for kWorkers = 8 and
    // must change with it.
    EXPECT_TRUE(IsWhole(ReadText(L"Current"), 1000, L"ABCDEFGH"));
}

// Large enough that the change reaches the hive's log before it commits.
constexpr std::size_t kLargeValue = 3 * 1024 * 1024;

TEST(RegistryProcesses, WriterKilledBeforeItsCommitLeavesTheOldValue) {
    ScratchRegistry registry;
    ASSERT_EQ(WriteText(L"Big", std::wstring(kLargeValue, L'o')), ERROR_SUCCESS);
    Worker worker({"halt", std::to_string(kLargeValue)});
    ASSERT_TRUE(worker.Started());
    // Blocks until the worker stands in its before-commit hook, with the new value written but not
    // committed.
    ASSERT_EQ(worker.ReadSignal(), 'h');
    struct stat log;
    ASSERT_EQ(::stat((registry.UserHive() + "-wal").c_str(), &log), 0);
    EXPECT_GT(static_cast<std::size_t>(log.st_size), kLargeValue / 2);
    worker.Kill();

    EXPECT_TRUE(IsWhole(ReadText(L"Big"), kLargeValue, L"o"));
    // The second write shows that the dead worker left no lock behind.
    ASSERT_EQ(WriteText(L"Big", std::wstring(kLargeValue, L'n')), ERROR_SUCCESS);
    EXPECT_TRUE(IsWhole(ReadText(L"Big"), kLargeValue, L"n"));
}

TEST(RegistryProcesses, WriterKilledAtAnyMomentLeavesOneWholeValue) {
    ScratchRegistry registry;
    for (int round = 0; round < 3; ++round) {
        Worker worker({"alternate", std::to_string(kLargeValue / 8)});
        ASSERT_TRUE(worker.Started());
        // This byte comes after the first completed write, so a value exists even in round 0; the
        // kill then lands anywhere in the following rewrites.
        ASSERT_EQ(worker.ReadSignal(), 'w');
        worker.Kill();
        EXPECT_TRUE(IsWhole(ReadText(L"Big"), kLargeValue / 8, L"ab"));
    }
}

TEST(RegistryProcesses, ForkedChildUsesAConnectionOfItsOwn) {
    ScratchRegistry registry;
    ASSERT_EQ(WriteText(L"Parent", L"before"), ERROR_SUCCESS);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit() skips the destructors, so the child does not run the clean-up of the parent's
    // ScratchRegistry.
    if (child == 0) _exit(WriteText(L"Child", L"child") == ERROR_SUCCESS && ReadText(L"Parent") == L"before" ? 0 : 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadText(L"Child"), L"child");
    ASSERT_EQ(WriteText(L"Parent", L"after"), ERROR_SUCCESS);
    EXPECT_EQ(ReadText(L"Parent"), L"after");
}

TEST(RegistryProcesses, MachineHiveIsWritableOnlyWhereTheFileSystemAllowsIt) {
    ScratchRegistry registry;
    ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, L"Software", L"Installed", REG_SZ, L"yes", 4 * sizeof(wchar_t)),
              ERROR_SUCCESS);
    ASSERT_EQ(::chmod(registry.MachineHive().c_str(), 0644), 0);
    Worker owner({"machine"});
    EXPECT_EQ(owner.ReadAll(), std::to_string(ERROR_SUCCESS) + " yes\n");
    EXPECT_EQ(owner.Wait(), 0);
    // The worker can only change to another user id when it is started by root.
    if (::geteuid() != 0) GTEST_SKIP() << "another user is needed, which only root can become";

    // Everyone may enter the folders and read the hive, its log and its index.
    for (const std::string& path :
         {registry.Folder().Native().string(), registry.Folder().Native("machine").string()}) {
        ASSERT_EQ(::chmod(path.c_str(), 0755), 0);
    }
    Worker other({"machine", "65534"});
    EXPECT_EQ(other.ReadAll(), std::to_string(ERROR_ACCESS_DENIED) + " yes\n");
    EXPECT_EQ(other.Wait(), 0);
}

}  // namespace
