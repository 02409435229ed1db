// Finding running programs and processes, the program file of a process, the
// modules loaded from a folder and a program's main window.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include <tresk/core/processes/RunningPrograms.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/Module.h>
#include <tresk/platform/system/ProcessLauncher.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowStyles.h>

#include "support/ChildProgram.h"
#include "support/ScratchFolder.h"

namespace {

// The windows of these cases need no display.
[[maybe_unused]] const bool kOffscreen = setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0;

using tresk::testing::ScratchFolder;

CString Wide(const std::filesystem::path& path) { return CString(std::wstring_view(tresk::files::FromFileName(path.string()))); }

// Links are resolved here because the path is later compared as exact text with the one reported
// for the running process.
const std::filesystem::path kTestProgram = std::filesystem::canonical(TRESK_TEST_PROGRAM_PATH);

// MakeUpper changes the text in place, so the parameter is taken by value and the caller's text
// stays as it was.
CString UpperCase(CString text) {
    text.MakeUpper();
    return text;
}

TEST(IsModuleRunning, FindsThisProgramByPathAndByNameWithoutRegardToCase) {
    EXPECT_EQ(IsModuleRunning(Wide(kTestProgram)), 1);
    // A bare file name, without a folder, matches a running program in whatever folder it lies.
    EXPECT_EQ(IsModuleRunning(UpperCase(Wide(kTestProgram.filename()))), 1);
    CString withBackslashes = Wide(kTestProgram);
    withBackslashes.Replace(L'/', L'\\');
    EXPECT_EQ(IsModuleRunning(withBackslashes), 1);
}

TEST(IsModuleRunning, FindsAProgramStartedThroughALink) {
    const ScratchFolder scratch;
    const CString program = tresk::testing::CopyChildProgram(scratch, "real/Tool");
    std::filesystem::create_directory_symlink(scratch.Native("real"), scratch.Native("link"));
    // The file can already be reached through the link, but no process runs it yet, so this 0
    // shows that the later 1 comes from the child.
    EXPECT_EQ(IsModuleRunning(scratch.Path("link/Tool")), 0);
    const auto child = tresk::processes::SpawnProgram({program.GetString(), {L"wait", tresk::testing::ThisProcessId()}, {}});
    ASSERT_TRUE(child);
    // The system reports the real path of a running program, so the path through the link must be
    // resolved before the two can match.
    EXPECT_EQ(IsModuleRunning(scratch.Path("link/Tool")), 1);
    // Combines a parent step, the link and a different case. On a file system that regards case no
    // file named `tool` exists, so the lookup may not depend on finding the last part on disk
    // exactly as written.
    EXPECT_EQ(IsModuleRunning(scratch.Path("real/../link/tool")), 1);
    EXPECT_EQ(IsModuleRunning(L"TOOL"), 1);
    child->Terminate(0);
    EXPECT_EQ(IsModuleRunning(scratch.Path("link/Tool")), 0);
}

TEST(IsModuleRunning, AProgramThatDoesNotRunIsNotFound) {
    const ScratchFolder scratch;
    tresk::testing::CopyChildProgram(scratch, "Bin/Idle-Tool");
    // The file exists here, so the 0 means that no process runs it. Empty and null names below
    // match nothing, rather than every program.
    EXPECT_EQ(IsModuleRunning(scratch.Path("Bin/Idle-Tool")), 0);
    EXPECT_EQ(IsModuleRunning(L"Idle-Tool"), 0);
    EXPECT_EQ(IsModuleRunning(scratch.Path("Bin/missing.exe")), 0);
    EXPECT_EQ(IsModuleRunning(L""), 0);
    EXPECT_EQ(IsModuleRunning(nullptr), 0);
}

TEST(IsProcessRunning, RunningEndedAndUnknownProcesses) {
    EXPECT_EQ(IsProcessRunning(static_cast<DWORD>(getpid())), 1);
    EXPECT_EQ(IsProcessRunning(static_cast<DWORD>(getppid())), 1);
    const auto child = tresk::processes::SpawnProgram({tresk::testing::ChildProgramPath(), {L"exit", L"0"}, {}});
    ASSERT_TRUE(child);
    siginfo_t info{};
    // Waits until the child has ended but, through WNOWAIT, leaves its status uncollected. Its id
    // therefore still exists in the process table, and IsProcessRunning must tell such an ended
    // process from a running one.
    ASSERT_EQ(waitid(P_PID, child->Id(), &info, WEXITED | WNOWAIT), 0);
    EXPECT_EQ(IsProcessRunning(child->Id()), 0);
    EXPECT_EQ(IsProcessRunning(0), 0);
}

TEST(GetModuleFileNameEx, GivesTheProgramOfAProcess) {
    EXPECT_EQ(_GetModuleFileNameEx(static_cast<DWORD>(getpid())), Wide(kTestProgram));
    // Id 0 stands for no process here, and the answer is an empty text.
    EXPECT_TRUE(_GetModuleFileNameEx(0).IsEmpty());
}

TEST(IsModuleLoadedFromFolder, FindsTheFoldersOfLoadedModules) {
    using tresk::processes::IsModuleLoadedFromFolder;
    // The program file itself counts as a loaded module of its folder.
    EXPECT_TRUE(IsModuleLoadedFromFolder(Wide(kTestProgram.parent_path())));
    const ScratchFolder scratch;
    scratch.MakeFolder("Plugins");
    EXPECT_FALSE(IsModuleLoadedFromFolder(scratch.Path("Plugins")));
    // The module is copied so that it is loaded from the scratch folder, which the check above
    // found to hold no loaded module.
    std::filesystem::copy_file(TRESK_TEST_MODULE_PATH, scratch.Native("Plugins/libplugin.so"));
    const HMODULE plugin = LoadLibraryW(scratch.Path("Plugins/libplugin.so"));
    ASSERT_NE(plugin, nullptr);
    // The folder is given in another case and with a trailing slash; neither may prevent the
    // match.
    EXPECT_TRUE(IsModuleLoadedFromFolder(scratch.Path("PLUGINS/")));
    FreeLibrary(plugin);
    // The answer changes back once the module is unloaded, so the loaded modules have to be looked
    // up at each call and not remembered.
    EXPECT_FALSE(IsModuleLoadedFromFolder(scratch.Path("Plugins")));
}

// Keeps the windows of a test and destroys them afterwards. A framework window left over from one
// test would be found by the next, which expects 0 when only unsuitable windows exist.
class SetModuleWindowToForegroundTest : public testing::Test {
protected:
    void TearDown() override {
        for (const HWND window : windows) DestroyWindow(window);
    }
    HWND Create(const wchar_t* className, HWND owner = nullptr) {
        const HWND window = CreateWindowExW(0, className, L"Window", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, owner,
                                            nullptr, nullptr, nullptr);
        windows.push_back(window);
        return window;
    }
    std::vector<HWND> windows;
};

TEST_F(SetModuleWindowToForegroundTest, BringsTheFrameworkWindowOfTheProgramToTheFront) {
    // The two class styles give two different framework classes, so the search cannot rely on one
    // fixed class name.
    const HWND main = Create(AfxRegisterWndClass(0));
    const HWND other = Create(AfxRegisterWndClass(CS_DBLCLKS));
    ASSERT_NE(main, nullptr);
    ASSERT_NE(other, nullptr);
    SetForegroundWindow(other);
    // `other` is now first in the Z order; it is the one brought to the front.
    EXPECT_EQ(SetModuleWindowToForeground(UpperCase(Wide(kTestProgram))), 1);
    EXPECT_EQ(GetForegroundWindow(), other);
    // The folder is the same and only the file name differs, so sharing a folder with the running
    // program is not enough for a match.
    EXPECT_EQ(SetModuleWindowToForeground(Wide(kTestProgram.parent_path() / "other-program")), 0);
    EXPECT_EQ(SetModuleWindowToForeground(nullptr), 0);
}

TEST_F(SetModuleWindowToForegroundTest, SkipsOwnedWindowsAndOtherClasses) {
    // This class is registered under its own name and not through AfxRegisterWndClass, so its
    // window is passed over although it has no owner.
    const WNDCLASSW plainClass{0, DefWindowProcW, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, L"TreskPlainMain"};
    RegisterClassW(&plainClass);
    const HWND plain = Create(L"TreskPlainMain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(SetModuleWindowToForeground(Wide(kTestProgram)), 0);
    // Now the class is a framework class, but the window has an owner, which alone rules it out.
    // Each of the two windows thus fails for a different reason, and the result stays 0.
    const HWND owned = Create(AfxRegisterWndClass(0), plain);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(SetModuleWindowToForeground(Wide(kTestProgram)), 0);
}

}  // namespace
