// Starting programs with LaunchApp, LaunchAppAndWaitEx and LaunchAppAndWait:
// exit codes, waits and time-outs, parameter texts that reach the program as
// literal arguments, working folders, documents and addresses, failures.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include <tresk/core/processes/LaunchApp.h>
#include <tresk/core/processes/RunningPrograms.h>
#include <tresk/platform/system/Clock.h>
#include <tresk/platform/system/ProcessTable.h>
#include <tresk/platform/ui/window/WindowStyles.h>

#include "support/ChildProgram.h"
#include "support/RecordingLauncher.h"
#include "support/ScratchFolder.h"

namespace {

using tresk::testing::RecordingLauncher;
using tresk::testing::ScratchFolder;

const CFilePath kChild = CString(std::wstring_view(tresk::testing::ChildProgramPath()));
// A start value that no program here can end with, since exit statuses stay below 256, and that
// differs from STILL_ACTIVE (259). Finding it unchanged proves that the exit code was not written.
constexpr DWORD kUnset = 12345;

// A program started with these parameters is still running when the tests look for it, so each
// test that uses them ends it with EndRunning.
std::wstring WaitParameters() { return L"wait " + tresk::testing::ThisProcessId(); }

// Ends every process that runs the program `path` (children of this test)
// and waits until they have ended.
void EndRunning(const CString& path) {
    // The paths are compared as exact text below, so the given path is resolved first.
    const std::wstring program = tresk::processes::ResolvedFilePath(path.GetString());
    for (const DWORD id : tresk::processes::ListedProcessIds()) {
        if (tresk::processes::ProcessProgramPath(id) != program) continue;
        kill(static_cast<pid_t>(id), SIGKILL);
        siginfo_t info{};
        // SIGKILL takes effect some time after kill returns, so this blocks until the process has
        // ended; otherwise a following IsModuleRunning could still find it. WNOWAIT leaves the
        // exit status in place for whoever started the child and still wants to collect it. waitid
        // works only for children of this process.
        waitid(P_PID, id, &info, WEXITED | WNOWAIT);
    }
}

TEST(LaunchApp, WaitsForTheProgramAndGivesItsExitCode) {
    DWORD exitCode = kUnset;
    EXPECT_EQ(LaunchApp(nullptr, kChild, L"exit 42", nullptr, 1, INFINITE, SW_HIDE, &exitCode), 1);
    EXPECT_EQ(exitCode, 42u);
    // Reuses the variable that holds 42, so the 0 must really have been written. A finite time-out
    // that does not run out gives the exit code just as INFINITE does.
    EXPECT_EQ(LaunchApp(nullptr, kChild, L"exit 0", nullptr, 1, 10'000, SW_SHOWNORMAL, &exitCode), 1);
    EXPECT_EQ(exitCode, 0u);
}

TEST(LaunchApp, WithoutWaitingReturnsAtOnceWhileTheProgramRuns) {
    const ScratchFolder scratch;
    // The copy has a path of its own. IsModuleRunning and EndRunning look for programs by path, so
    // they cannot meet a child that another test started from kChild.
    const CString program = tresk::testing::CopyChildProgram(scratch, "Bin/Server");
    DWORD exitCode = kUnset;
    // With the wait flag at 0 the time-out has no effect, not even INFINITE. The result says only
    // that the start succeeded, and STILL_ACTIVE stands in for the exit code.
    EXPECT_EQ(LaunchApp(nullptr, program, WaitParameters().c_str(), nullptr, 0, INFINITE, SW_HIDE, &exitCode), 1);
    EXPECT_EQ(exitCode, STILL_ACTIVE);
    EXPECT_EQ(IsModuleRunning(program), 1);
    EndRunning(program);
    EXPECT_EQ(IsModuleRunning(program), 0);
}

TEST(LaunchApp, AWaitThatRunsOutLeavesTheProgramRunning) {
    const ScratchFolder scratch;
    const CString program = tresk::testing::CopyChildProgram(scratch, "Bin/Slow");
    DWORD exitCode = kUnset;
    // After 30 ms the wait ends, but the result is still 1 because the program did start. A caller
    // can tell a time-out from a finished program only by the exit code STILL_ACTIVE.
    EXPECT_EQ(LaunchApp(nullptr, program, WaitParameters().c_str(), nullptr, 1, 30, SW_HIDE, &exitCode), 1);
    EXPECT_EQ(exitCode, STILL_ACTIVE);
    EXPECT_EQ(IsModuleRunning(program), 1);
    EndRunning(program);
}

// `parameters` is the text that follows the word "arguments" on the command line, and `arguments`
// is the list the program must receive for it, in UTF-8.
struct ParameterCase {
    const char* name;
    const wchar_t* parameters;
    std::vector<std::string> arguments;
};

// GoogleTest finds this function by its name and argument types and uses it in failure messages,
// where it would otherwise print the raw bytes of the struct.
void PrintTo(const ParameterCase& parameterCase, std::ostream* out) { *out << parameterCase.name; }

class LaunchAppParameters : public testing::TestWithParam<ParameterCase> {};

// Had a shell read these texts, the program would see other arguments and
// "injected" would be created.
TEST_P(LaunchAppParameters, ReachTheProgramAsLiteralArguments) {
    const ScratchFolder scratch;
    const std::wstring parameters = std::wstring(L"arguments ") + GetParam().parameters;
    DWORD exitCode = kUnset;
    // The scratch folder is the working folder, so the program writes its arguments there, and a
    // `touch injected` run by a shell would leave its file there too.
    ASSERT_EQ(LaunchApp(nullptr, kChild, parameters.c_str(), scratch.Path().GetString(), 1, INFINITE, SW_HIDE,
                        &exitCode),
              1);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_EQ(tresk::testing::WrittenArguments(scratch), GetParam().arguments);
    EXPECT_FALSE(scratch.Exists("injected"));
}

const ParameterCase kParameterCases[] = {
    {"Semicolon", L"a; touch injected", {"a;", "touch", "injected"}},
    {"CommandSubstitution", L"$(touch injected) `touch injected`", {"$(touch", "injected)", "`touch", "injected`"}},
    {"Pipe", L"x | touch injected", {"x", "|", "touch", "injected"}},
    {"QuotedWithShellCharacters", L"\"; touch injected\" \"$(touch injected)\"", {"; touch injected", "$(touch injected)"}},
    {"EscapedQuotes", L"\"say \\\"hi\\\"\" a\\\"b", {"say \"hi\"", "a\"b"}},
    {"BackslashesOfAFolder", L"\"C:\\Program Files\\\\\" C:\\x\\ ", {"C:\\Program Files\\", "C:\\x\\"}},
    {"Redirections", L">injected <injected 2>&1", {">injected", "<injected", "2>&1"}},
    {"NonAscii", L"\"M\u00FCller\" \u20AC", {"M\xC3\xBCller", "\xE2\x82\xAC"}},
};

// The case name becomes part of the test name, so it must be unique and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(ShellCharacters, LaunchAppParameters, testing::ValuesIn(kParameterCases),
                         [](const testing::TestParamInfo<ParameterCase>& test) { return std::string(test.param.name); });

TEST(LaunchApp, WorksInTheProgramsFolderUnlessAFolderIsGiven) {
    const ScratchFolder scratch;
    const CString program = tresk::testing::CopyChildProgram(scratch, "Bin/Writer");
    scratch.MakeFolder("Other");
    EXPECT_EQ(LaunchAppAndWaitEx(nullptr, program, L"arguments own", nullptr, 1, INFINITE, SW_HIDE), 1);
    // An empty folder text counts as no folder: this run leaves its argument in Bin, beside the
    // program, and not in the folder of the test process.
    EXPECT_EQ(LaunchAppAndWaitEx(nullptr, program, L"arguments empty", L"", 1, INFINITE, SW_HIDE), 1);
    EXPECT_EQ(LaunchAppAndWaitEx(nullptr, program, L"arguments given", scratch.Path("Other").GetString(), 1,
                                 INFINITE, SW_HIDE),
              1);
    EXPECT_EQ(tresk::testing::WrittenArguments(scratch, "Bin"), std::vector<std::string>{"empty"});
    EXPECT_EQ(tresk::testing::WrittenArguments(scratch, "Other"), std::vector<std::string>{"given"});
}

TEST(LaunchApp, FailsWithoutAProgramAndLeavesTheExitCode) {
    const ScratchFolder scratch;
    DWORD exitCode = kUnset;
    EXPECT_EQ(LaunchApp(nullptr, scratch.Path("missing.exe"), L"", nullptr, 1, INFINITE, SW_HIDE, &exitCode), 0);
    // Text that looks like an address is not opened for just any scheme; this one is refused like
    // a missing file.
    EXPECT_EQ(LaunchApp(nullptr, CFilePath(L"javascript:alert(1)"), L"", nullptr, 1, INFINITE, SW_HIDE, &exitCode), 0);
    // A working folder that does not exist makes the start fail. The program is not started in
    // some other folder instead.
    EXPECT_EQ(LaunchApp(nullptr, kChild, L"", scratch.Path("no folder").GetString(), 1, INFINITE, SW_HIDE, &exitCode),
              0);
    // Checked after all three failures, so none of them may have written the exit code.
    EXPECT_EQ(exitCode, kUnset);
    EXPECT_EQ(LaunchAppAndWaitEx(nullptr, scratch.Path("missing.exe"), L"", nullptr, 1, INFINITE, SW_HIDE), 0);
    EXPECT_EQ(LaunchAppAndWait(nullptr, scratch.Path("missing.exe"), L"", 1, 0, 1), 0);
    EXPECT_EQ(LaunchAppAndWait(nullptr, nullptr, L"", 1, 0, 1), 0);
}

TEST(LaunchApp, OpensDocumentsAndAddressesWithTheDesktopOpener) {
    const ScratchFolder scratch;
    scratch.Write("Report.pdf", "%PDF");
    const RecordingLauncher recorder(0);
    DWORD exitCode = kUnset;
    // The document path is the opener's only argument, and the parameter text is dropped.
    EXPECT_EQ(LaunchApp(nullptr, scratch.Path("Report.pdf"), L"ignored", nullptr, 1, INFINITE, SW_SHOWNORMAL,
                        &exitCode),
              1);
    EXPECT_EQ(exitCode, 0u);
    // The address contains a space and still reaches the opener as one argument, because it is not
    // split the way a parameter text is. Null parameters are accepted.
    EXPECT_EQ(LaunchAppAndWaitEx(nullptr, CFilePath(L"https://example.com/?q=a b"), nullptr, nullptr, 0, 0, 0), 1);
    ASSERT_EQ(recorder.Requests().size(), 2u);
    EXPECT_EQ(recorder.Requests()[0].program, L"xdg-open");
    EXPECT_EQ(recorder.Requests()[0].arguments, std::vector<std::wstring>{scratch.Path("Report.pdf").GetString()});
    EXPECT_EQ(recorder.Requests()[1].arguments, std::vector<std::wstring>{L"https://example.com/?q=a b"});
}

TEST(LaunchAppAndWait, WithoutWaitingOnlyStarts) {
    const RecordingLauncher recorder(0);
    // With the wait flag at 0 the last two numbers do not matter. The parameter text is split as
    // for LaunchApp, so the quotes go and "a b" stays one argument.
    EXPECT_EQ(LaunchAppAndWait(nullptr, L"tresk-tool", L"/s \"a b\"", 0, 0, 500), 1);
    ASSERT_EQ(recorder.Requests().size(), 1u);
    EXPECT_EQ(recorder.Requests()[0].arguments, (std::vector<std::wstring>{L"/s", L"a b"}));
}

TEST(LaunchAppAndWait, WaitsUntilTheProgramNoLongerRuns) {
    const ScratchFolder scratch;
    const CString program = tresk::testing::CopyChildProgram(scratch, "Bin/Quick");
    // A longest wait of 0 sets no limit: the call returns only when the program has ended, so its
    // arguments are already written when they are read below.
    EXPECT_EQ(LaunchAppAndWait(nullptr, program, L"arguments done", 1, 0, 1), 1);
    EXPECT_EQ(IsModuleRunning(program), 0);
    EXPECT_EQ(tresk::testing::WrittenArguments(scratch, "Bin"), std::vector<std::string>{"done"});
}

TEST(LaunchAppAndWait, GivesUpAfterTheLongestWaitOnTheTickCount) {
    const ScratchFolder scratch;
    const CString program = tresk::testing::CopyChildProgram(scratch, "Bin/Endless");
    // Every reading of the clock moves it on by 500 ms.
    ULONGLONG now = 1'000'000;
    int readings = 0;
    // Declared after the two variables it captures by reference, so it is destroyed before them.
    const tresk::clock::ScopedTickSource clock([&] {
        ++readings;
        return now += 500;
    });
    EXPECT_EQ(LaunchAppAndWait(nullptr, program, WaitParameters().c_str(), 1, 2000, 1), 1);
    // The first reading, 1000500, starts the wait, and the next four are 500, 1000, 1500 and 2000
    // ms later. The wait ends as soon as the limit of 2000 is reached, not only once it is passed.
    // The result is still 1, and the program is left running.
    EXPECT_EQ(readings, 5);
    EXPECT_EQ(IsModuleRunning(program), 1);
    EndRunning(program);
}

}  // namespace
