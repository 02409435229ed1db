// The process table from /proc: listed ids, running and ended processes, the
// program file of a process and resolved file paths.
#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <thread>

#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/ProcessLauncher.h>
#include <tresk/platform/system/ProcessTable.h>

#include "support/ChildProgram.h"
#include "support/ScratchFolder.h"

namespace {

using namespace tresk::processes;
using tresk::testing::ScratchFolder;

DWORD ThisProcess() { return static_cast<DWORD>(getpid()); }

TEST(ProcessTable, ListsThisProcessAndItsParentInAscendingOrder) {
    const std::vector<DWORD> ids = ListedProcessIds();
    // The order is checked first because the binary searches below are valid only on a sorted
    // list.
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), ThisProcess()));
    EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), static_cast<DWORD>(getppid())));
    EXPECT_TRUE(IsRunningProcess(ThisProcess()));
    EXPECT_TRUE(IsRunningProcess(static_cast<DWORD>(getppid())));
}

TEST(ProcessTable, AnEndedChildIsListedButNotRunning) {
    const auto child = SpawnProgram({tresk::testing::ChildProgramPath(), {L"exit", L"0"}, {}});
    ASSERT_TRUE(child);
    siginfo_t info{};
    // WNOWAIT waits for the end but leaves the child uncollected. It stays a zombie, which keeps
    // its entry in /proc and its id although nothing runs any more.
    ASSERT_EQ(waitid(P_PID, child->Id(), &info, WEXITED | WNOWAIT), 0);
    const std::vector<DWORD> ids = ListedProcessIds();
    EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), child->Id()));
    EXPECT_FALSE(IsRunningProcess(child->Id()));
    // A zombie has released its program file, so there is no path left to tell.
    EXPECT_TRUE(ProcessProgramPath(child->Id()).empty());
}

TEST(ProcessTable, IdsThatNameNoProcess) {
    EXPECT_FALSE(IsRunningProcess(0));
    // As a signed process id this is -1, which calls such as kill take to mean every process. It
    // must count as no process.
    EXPECT_FALSE(IsRunningProcess(0xFFFFFFFF));
    EXPECT_TRUE(ProcessProgramPath(0).empty());
}

TEST(ProcessTableThreadTest, AThreadOfAProcessIsNoProcess) {
    DWORD threadId = 0;
    // The id is written by the thread and read only after the join, so no further synchronisation
    // is needed.
    std::thread([&threadId] { threadId = static_cast<DWORD>(syscall(SYS_gettid)); }).join();
    // The thread has ended; one that runs is not listed either.
    std::thread running([] {});
    const std::vector<DWORD> ids = ListedProcessIds();
    running.join();
    EXPECT_NE(threadId, ThisProcess());
    EXPECT_FALSE(IsRunningProcess(threadId));
    // The process must appear once however many threads it has.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), ThisProcess()), 1);
}

TEST(ProcessTable, TellsTheProgramFileOfAProcess) {
    // The path is made canonical because /proc names the program file with all links resolved.
    const std::wstring expected =
        tresk::files::FromFileName(std::filesystem::canonical(tresk::testing::ChildProgramNativePath()).string());
    const auto child = SpawnProgram({tresk::testing::ChildProgramPath(), {L"wait", tresk::testing::ThisProcessId()}, {}});
    ASSERT_TRUE(child);
    EXPECT_EQ(ProcessProgramPath(child->Id()), expected);
    // The child was started to wait, so it is ended here instead of being left running after the
    // test.
    child->Terminate(0);
}

TEST(ProcessTable, ResolvesLinksDotsAndSeparators) {
    const ScratchFolder scratch;
    scratch.Write("real/File.txt", "x");
    std::filesystem::create_directory_symlink(scratch.Native("real"), scratch.Native("link"));
    // The expected path is canonical too, since the scratch folder may itself lie behind a link.
    const std::wstring real = tresk::files::FromFileName(std::filesystem::canonical(scratch.Native("real/File.txt")).string());
    EXPECT_EQ(ResolvedFilePath(scratch.Path("link/File.txt").GetString()), real);
    // "link\.." leads back to the scratch folder, from where "real\.\file.TXT" finds File.txt
    // without regard to case.
    EXPECT_EQ(ResolvedFilePath(scratch.Path("link\\..\\real\\.\\file.TXT").GetString()), real);
    // A missing file gives an empty result and not a partly resolved path.
    EXPECT_TRUE(ResolvedFilePath(scratch.Path("real/missing.txt").GetString()).empty());
}

}  // namespace
