// The launch functions over the platform's opener and process launcher.
#include <tresk/core/processes/LaunchApp.h>

#include <tresk/core/processes/RunningPrograms.h>
#include <tresk/platform/system/Clock.h>
#include <tresk/platform/system/CommandLineArguments.h>
#include <tresk/platform/system/OpenFileOrAddress.h>

namespace {

std::unique_ptr<tresk::processes::ChildProcess> Open(const CFilePath& file, const wchar_t* parameters,
                                                     const CString& folder) {
    return tresk::processes::OpenFileOrAddress(
        file.View(), tresk::processes::SplitCommandLineArguments(parameters ? parameters : L""), folder.View());
}

}  // namespace

// The owner window and the show command mean nothing to a program started
// on Linux.
int LaunchApp(HWND, const CFilePath& file, const wchar_t* parameters, const wchar_t* folder, int wait, DWORD waitMs,
              int, DWORD* exitCode) {
    const CString workingFolder = folder && *folder ? CString(folder) : CString(file.GetDirPath());
    const auto process = Open(file, parameters, workingFolder);
    if (!process) return 0;
    process->WaitForExit(wait ? waitMs : 0);
    if (exitCode) *exitCode = process->ExitCode();
    return 1;
}

int LaunchAppAndWaitEx(HWND owner, const CFilePath& file, const wchar_t* parameters, const wchar_t* folder, int wait,
                       DWORD waitMs, int show) {
    return LaunchApp(owner, file, parameters, folder, wait, waitMs, show, nullptr);
}

int LaunchAppAndWait(HWND, const wchar_t* file, const wchar_t* parameters, int wait, unsigned int maxWaitMs,
                     unsigned int pollMs) {
    if (!file) return 0;
    const CFilePath path(file);
    // The program is not held on to: like a start that gives no process,
    // the wait below only watches whether the program runs.
    if (!Open(path, parameters, path.GetDirPath())) return 0;
    if (!wait) return 1;
    const DWORD start = GetTickCount();
    for (;;) {
        Sleep(pollMs);
        if (maxWaitMs != 0 && GetTickCount() - start >= maxWaitMs) return 1;
        if (!IsModuleRunning(file)) return 1;
    }
}
