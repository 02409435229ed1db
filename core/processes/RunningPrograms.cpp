// Finding running programs through the platform's process table, and their
// windows through the window layer.
#include <tresk/core/processes/RunningPrograms.h>

#include <cwchar>
#include <string>
#include <vector>

#include <tresk/core/files/FilePath.h>
#include <tresk/platform/base/Characters.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/Module.h>
#include <tresk/platform/system/ProcessTable.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowStyles.h>

namespace {

using tresk::processes::ProcessProgramPath;
using tresk::processes::ResolvedFilePath;

// Matches programs by comparing the path the process table gives for a process with the one asked
// for, in full or by file name, without regard to case. IsModuleRunning walks the listed process
// ids and, if there are none, may ask IsModuleLoadedFromFolder about the calling process instead.
// SetModuleWindowToForeground starts from the windows and looks up the program behind each
// candidate. An empty program path means unknown and never counts as a match.
constexpr int kClassNameLength = 260;
constexpr std::wstring_view kFrameworkClassPrefix = L"Afx:";

std::wstring_view FileNameOf(std::wstring_view path) {
    const std::size_t slash = path.rfind(L'/');
    // Without a slash the whole text is the file name; "/opt/a/run" gives "run".
    return slash == std::wstring_view::npos ? path : path.substr(slash + 1);
}

// Whether a process of `ids`, visited from the last to the first, runs the
// program `wanted`: a resolved path, or a bare file name.
bool RunsProgram(const std::vector<DWORD>& ids, std::wstring_view wanted, bool withFolder) {
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        const std::wstring running = ProcessProgramPath(*id);
        if (running.empty()) continue;
        const std::wstring_view compared = withFolder ? std::wstring_view(running) : FileNameOf(running);
        if (tresk::text::CompareNoCase(compared, wanted) == 0) return true;
    }
    return false;
}

bool HasFrameworkClass(HWND window) {
    wchar_t className[kClassNameLength + 1] = {};
    const int length = GetClassNameW(window, className, kClassNameLength + 1);
    // A failed call returns length 0, so the view is empty and the window does not count. This
    // prefix test is case-sensitive, unlike the path comparisons.
    return std::wstring_view(className, static_cast<std::size_t>(length)).starts_with(kFrameworkClassPrefix);
}

}  // namespace

int IsModuleRunning(const wchar_t* path) {
    if (!path || !*path) return 0;
    CFilePath program(path);
    program.Normalize();
    // A folder in the path selects the strict comparison: "/opt/a/run" matches that file alone,
    // while "run" matches a program of that name in any folder.
    const bool withFolder = !program.GetDirPath().IsEmpty();
    if (withFolder && !tresk::files::Exists(program.View())) return 0;
    const std::vector<DWORD> ids = tresk::processes::ListedProcessIds();
    // With no ids to search, a module this process loaded from the same folder stands in for the
    // running program; a bare name has no folder to test and gives 0.
    if (ids.empty()) return withFolder && tresk::processes::IsModuleLoadedFromFolder(program.GetDirPath()) ? 1 : 0;
    // A process reports its program with links resolved, so the path given
    // is compared in that form.
    const std::wstring wanted = withFolder ? ResolvedFilePath(program.View()) : std::wstring(program.View());
    return !wanted.empty() && RunsProgram(ids, wanted, withFolder) ? 1 : 0;
}

int IsProcessRunning(DWORD processId) { return tresk::processes::IsRunningProcess(processId) ? 1 : 0; }

CString _GetModuleFileNameEx(DWORD processId) { return CString(std::wstring_view(ProcessProgramPath(processId))); }

int SetModuleWindowToForeground(const wchar_t* path) {
    if (!path) return 0;
    const bool anyClass = std::wcsstr(path, L"Fentra") != nullptr;
    const std::wstring wanted = ResolvedFilePath(CFilePath(path).Normalized().View());
    if (wanted.empty()) return 0;
    for (HWND window = GetTopWindow(nullptr); window; window = GetWindow(window, GW_HWNDNEXT)) {
        // These window tests come first, so the process lookup below runs only for unowned windows
        // of an accepted class.
        if (GetWindow(window, GW_OWNER) || (!anyClass && !HasFrameworkClass(window))) continue;
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        const std::wstring program = ProcessProgramPath(processId);
        if (!program.empty() && tresk::text::CompareNoCase(program, wanted) == 0) {
            SetForegroundWindow(window);
            return 1;
        }
    }
    return 0;
}

namespace tresk::processes {

bool IsModuleLoadedFromFolder(const CDirPath& folder) {
    const std::wstring wanted = ResolvedFilePath(folder.View());
    if (wanted.empty()) return false;
    for (const std::wstring& module : modules::LoadedModulePaths()) {
        const CFilePath resolved(CString(std::wstring_view(ResolvedFilePath(module))));
        // The module's immediate folder has to match: with "/opt/a/lib/x.so" loaded, "/opt/a/lib"
        // is found but "/opt/a" is not.
        if (!resolved.IsEmpty() && resolved.GetDirPath().IsEqual(CString(std::wstring_view(wanted)))) return true;
    }
    return false;
}

}  // namespace tresk::processes
