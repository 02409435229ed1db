// Starting real child programs with the system's launcher: exit codes,
// arguments handed over literally, working folders, waiting with a time-out,
// ending a program, what the child inherits, and replacing the launcher.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/ProcessLauncher.h>

#include "support/ChildProgram.h"
#include "support/RecordingLauncher.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

using tresk::processes::ChildProcess;
using tresk::processes::LaunchRequest;
using tresk::processes::SpawnProgram;
using tresk::processes::StartProgram;
using tresk::testing::ChildProgramPath;
using tresk::testing::ScratchFolder;

std::unique_ptr<ChildProcess> StartChild(std::vector<std::wstring> arguments, std::wstring folder = {}) {
    return SpawnProgram({ChildProgramPath(), std::move(arguments), std::move(folder)});
}

// A failed start or wait gives STILL_ACTIVE, the value that a running child also reports. Callers
// can compare the result with the code they expect and need no null check of their own.
DWORD ExitCodeOfFinished(std::vector<std::wstring> arguments) {
    const auto child = StartChild(std::move(arguments));
    if (!child || !child->WaitForExit(INFINITE)) return STILL_ACTIVE;
    return child->ExitCode();
}

TEST(ProcessLauncher, ReportsTheExitCodeOfTheProgram) {
    // The codes include both ends of the range, as a POSIX exit status carries only 8 bits.
    for (const DWORD code : {0u, 1u, 42u, 255u}) {
        EXPECT_EQ(ExitCodeOfFinished({L"exit", std::to_wstring(code)}), code) << code;
    }
}

TEST(ProcessLauncher, HandsEveryArgumentOverAsItIs) {
    const ScratchFolder scratch;
    // These are texts that a shell would split, expand or run, together with an empty argument, a
    // backslash before a quote, and characters outside ASCII.
    const std::vector<std::wstring> arguments = {
        L"arguments", L"two words", L"", L"; touch injected", L"$(touch injected)", L"`touch injected`",
        L"| cat", L"a\\\"b", L"*", L"M\u00FCller \u20AC",
    };
    const auto child = StartChild(arguments, scratch.Path().GetString());
    ASSERT_TRUE(child);
    ASSERT_TRUE(child->WaitForExit(INFINITE));
    EXPECT_EQ(child->ExitCode(), 0u);
    std::vector<std::string> expected;
    // The first argument selects what the child program does and is not among those it writes
    // down, so the comparison starts at index 1.
    for (std::size_t i = 1; i < arguments.size(); ++i) expected.push_back(tresk::files::ToFileName(arguments[i]));
    EXPECT_EQ(tresk::testing::WrittenArguments(scratch), expected);
    // The child ran in the scratch folder, so a touch command run by a shell would have left its
    // file there.
    EXPECT_FALSE(scratch.Exists("injected"));
}

TEST(ProcessLauncher, StartsTheProgramInItsWorkingFolder) {
    const ScratchFolder scratch;
    scratch.MakeFolder("Work Folder");
    // The folder is found without regard to case and with '\' separators.
    std::wstring folder = scratch.Path("WORK folder").GetString();
    // Only the last separator is replaced, so the folder name itself is reached through a
    // backslash.
    folder.replace(folder.rfind(L'/'), 1, L"\\");
    const auto child = StartChild({L"arguments", L"here"}, folder);
    ASSERT_TRUE(child && child->WaitForExit(INFINITE));
    EXPECT_EQ(tresk::testing::WrittenArguments(scratch, "Work Folder"), std::vector<std::string>{"here"});
}

TEST(ProcessLauncher, ResolvesARelativeProgramAgainstTheCallersFolder) {
    const ScratchFolder scratch;
    tresk::testing::CopyChildProgram(scratch, "bin/child");
    scratch.MakeFolder("work");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(scratch.Native());
    // Seen from "work" there is no "bin/child", as the two folders lie side by side. The start
    // succeeds only if the program's path is resolved before the child enters its working folder.
    const auto child = SpawnProgram({L"bin/child", {L"arguments", L"x"}, L"work"});
    // Put back before the assertion, which leaves the test on failure and would keep the whole
    // process in a folder about to be removed.
    std::filesystem::current_path(previous);
    ASSERT_TRUE(child && child->WaitForExit(INFINITE));
    EXPECT_EQ(tresk::testing::WrittenArguments(scratch, "work"), std::vector<std::string>{"x"});
}

TEST(ProcessLauncher, FindsABareNameOnThePath) {
    const ScratchFolder scratch;
    tresk::testing::CopyChildProgram(scratch, "bin/tresk-child-on-path");
    // The copy exists only in this folder, so finding it proves that PATH is searched as it stands
    // at the time of the call.
    const tresk::testing::ScopedEnvironment path("PATH", scratch.Native("bin").string() + ":/usr/bin:/bin");
    const auto child = SpawnProgram({L"tresk-child-on-path", {L"exit", L"9"}, {}});
    ASSERT_TRUE(child && child->WaitForExit(INFINITE));
    EXPECT_EQ(child->ExitCode(), 9u);
}

TEST(ProcessLauncher, RefusesWhatCannotBeStarted) {
    const ScratchFolder scratch;
    scratch.Write("not-a-program", "text");
    struct Refusal {
        LaunchRequest request;
        DWORD error;
    };
    // A missing working folder gives the same error as a missing program, while a file that exists
    // but may not be executed gives access denied. The length 8 in the fifth entry keeps the null
    // inside the argument (3 + 1 + 4 characters); program arguments end at a null, so it could not
    // be handed over whole.
    const Refusal refusals[] = {
        {{scratch.Path("missing").GetString(), {}, {}}, ERROR_FILE_NOT_FOUND},
        {{L"tresk-no-such-program-anywhere", {}, {}}, ERROR_FILE_NOT_FOUND},
        {{scratch.Path("not-a-program").GetString(), {}, {}}, ERROR_ACCESS_DENIED},
        {{ChildProgramPath(), {}, scratch.Path("no-folder").GetString()}, ERROR_FILE_NOT_FOUND},
        {{ChildProgramPath(), {std::wstring(L"cut\0here", 8)}, {}}, ERROR_INVALID_PARAMETER},
        {{L"", {}, {}}, ERROR_INVALID_PARAMETER},
    };
    for (const Refusal& refusal : refusals) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(SpawnProgram(refusal.request), nullptr) << tresk::files::ToFileName(refusal.request.program);
        EXPECT_EQ(GetLastError(), refusal.error) << tresk::files::ToFileName(refusal.request.program);
    }
}

TEST(ProcessLauncher, AWaitWithATimeOutLeavesARunningProgramRunning) {
    const auto child = StartChild({L"wait", tresk::testing::ThisProcessId()});
    ASSERT_TRUE(child);
    // A wait of 0 only asks whether the program has ended. Neither this nor the short wait may end
    // the child or change its exit code.
    EXPECT_FALSE(child->WaitForExit(0));
    EXPECT_FALSE(child->WaitForExit(20));
    EXPECT_EQ(child->ExitCode(), STILL_ACTIVE);

    EXPECT_TRUE(child->Terminate(7));
    // A wait of 0 succeeds directly after Terminate, so the end must already be known when
    // Terminate returns.
    EXPECT_TRUE(child->WaitForExit(0));
    // The code passed to Terminate is reported, and not 128 plus a signal number as for a program
    // ended by a signal from elsewhere.
    EXPECT_EQ(child->ExitCode(), 7u);
    // An ended program cannot be ended again, and keeps its exit code.
    EXPECT_FALSE(child->Terminate(8));
    EXPECT_EQ(child->ExitCode(), 7u);
}

TEST(ProcessLauncher, AProgramEndedByASignalReportsItAsShellsDo) {
    // SIGTERM is 15 on Linux, so the expected code is 143.
    EXPECT_EQ(ExitCodeOfFinished({L"raise", std::to_wstring(SIGTERM)}), 128u + SIGTERM);
}

TEST(ProcessLauncher, TheChildGetsDefaultSignalsAndNoOtherDescriptors) {
    // A caller that ignores and blocks a signal does not pass that on.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    // Ignored signals and the signal mask both survive exec. Unless the launcher resets the two of
    // them, the child would outlive its own SIGTERM and report a different code.
    sigaction(SIGTERM, &ignore, &previous);
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    sigset_t previousMask;
    pthread_sigmask(SIG_BLOCK, &blocked, &previousMask);
    const DWORD raised = ExitCodeOfFinished({L"raise", std::to_wstring(SIGTERM)});
    // The mask and the action are restored before the result is checked, so a failure cannot leave
    // the other tests with SIGTERM blocked or ignored.
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    sigaction(SIGTERM, &previous, nullptr);
    EXPECT_EQ(raised, 128u + SIGTERM);

    // A descriptor open without close-on-exec stays with the caller.
    const int inherited = open("/dev/null", O_RDONLY);
    ASSERT_GE(inherited, 0);
    EXPECT_EQ(ExitCodeOfFinished({L"descriptor", std::to_wstring(inherited)}), 0u);
    // Standard output is open in the child, so this shows that the child answers 1 for an open
    // descriptor and that the 0 above really means closed.
    EXPECT_EQ(ExitCodeOfFinished({L"descriptor", L"1"}), 1u);
    close(inherited);
}

TEST(ProcessLauncher, AProgramLeftRunningIsReapedAtTheNextStart) {
    // The id is kept outside the scope because the child object goes away in it without a wait,
    // leaving the program running.
    pid_t orphan = 0;
    {
        const auto child = StartChild({L"wait", tresk::testing::ThisProcessId()});
        ASSERT_TRUE(child);
        orphan = static_cast<pid_t>(child->Id());
    }
    kill(orphan, SIGKILL);
    // Waits for the end without collecting it, so the child is still ours.
    siginfo_t info{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(orphan), &info, WEXITED | WNOWAIT), 0);
    // The start of this unrelated program is what collects the ended one.
    EXPECT_EQ(ExitCodeOfFinished({L"exit", L"0"}), 0u);
    // A child still waiting to be collected would give its id here. The result -1 with ECHILD
    // means that the launcher has already done so.
    EXPECT_EQ(waitpid(orphan, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(ProcessLauncher, AReplacedLauncherSeesEveryStartUntilItGoes) {
    {
        // The child objects this recorder hands out report exit code 5, and no program is started.
        const tresk::testing::RecordingLauncher recorder(5);
        const auto child = StartProgram({L"some-tool", {L"-x", L"y z"}, L"/tmp"});
        ASSERT_TRUE(child);
        EXPECT_EQ(child->ExitCode(), 5u);
        ASSERT_EQ(recorder.Requests().size(), 1u);
        EXPECT_EQ(recorder.Requests()[0].program, L"some-tool");
        EXPECT_EQ(recorder.Requests()[0].arguments, (std::vector<std::wstring>{L"-x", L"y z"}));
        EXPECT_EQ(recorder.Requests()[0].folder, L"/tmp");
    }
    // The recorder has gone with its scope, so the same call now starts a real program again.
    const auto real = StartProgram({ChildProgramPath(), {L"exit", L"3"}, {}});
    ASSERT_TRUE(real && real->WaitForExit(INFINITE));
    EXPECT_EQ(real->ExitCode(), 3u);
}

TEST(ProcessLauncherThreadTest, ProgramsStartedAndAwaitedOnManyThreadsKeepTheirExitCodes) {
    constexpr int kThreads = 8;
    // The vector has its full size before the threads start and each thread writes only its own
    // element, so no lock is needed.
    std::vector<DWORD> codes(kThreads, STILL_ACTIVE);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([i, &codes] {
            for (int round = 0; round < 4; ++round) {
                // Each thread expects its own code, from 10 to 17. Since a start also collects
                // ended programs, a start on one thread that took the exit status of another
                // thread's child would show up here.
                codes[i] = ExitCodeOfFinished({L"exit", std::to_wstring(10 + i)});
                // Stops at the first wrong code, so that a later round cannot overwrite it.
                if (codes[i] != static_cast<DWORD>(10 + i)) return;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int i = 0; i < kThreads; ++i) EXPECT_EQ(codes[i], static_cast<DWORD>(10 + i));
}

}  // namespace
