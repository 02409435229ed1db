// Reading the process table from /proc.
#include <tresk/platform/system/ProcessTable.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>

#include <tresk/platform/system/FileDescriptor.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/NativePath.h>

namespace tresk::processes {
namespace {

// The id an entry name of /proc stands for; false for names that are not
// decimal process ids.
bool ProcessIdOf(const char* name, DWORD& id) {
    if (*name < '1' || *name > '9') return false;
    char* end = nullptr;
    const unsigned long value = std::strtoul(name, &end, 10);
    if (*end != '\0' || value > 0xFFFFFFFFul) return false;
    id = static_cast<DWORD>(value);
    return true;
}

std::string ProcEntry(DWORD id, const char* name) { return "/proc/" + std::to_string(id) + "/" + name; }

// The state letter of /proc/<id>/stat, which follows the parenthesised
// program name; the name itself may hold ')'. '\0' when it cannot be read.
char ProcessState(DWORD id) {
    const files::FileDescriptor file(open(ProcEntry(id, "stat").c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen()) return '\0';
    char buffer[512];
    const ssize_t length = read(file.Get(), buffer, sizeof buffer);
    if (length <= 0) return '\0';
    const std::string_view stat(buffer, static_cast<std::size_t>(length));
    const std::size_t close = stat.rfind(')');
    return close == std::string_view::npos || close + 2 >= stat.size() ? '\0' : stat[close + 2];
}

}  // namespace

std::vector<DWORD> ListedProcessIds() {
    std::vector<DWORD> ids;
    const std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), closedir);
    if (!proc) return ids;
    while (const dirent* entry = readdir(proc.get())) {
        DWORD id = 0;
        if (ProcessIdOf(entry->d_name, id)) ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

bool IsRunningProcess(DWORD id) {
    const std::vector<DWORD> ids = ListedProcessIds();
    if (!std::binary_search(ids.begin(), ids.end(), id)) return false;
    const char state = ProcessState(id);
    // 'Z' has ended and waits to be awaited, 'X' is being removed.
    return state != '\0' && state != 'Z' && state != 'X';
}

std::wstring ProcessProgramPath(DWORD id) {
    const std::optional<std::string> path = files::ReadLinkText(ProcEntry(id, "exe"));
    return path ? files::FromFileName(*path) : std::wstring();
}

std::wstring ResolvedFilePath(std::wstring_view path) {
    const std::optional<std::string> native = files::ResolvedNativePath(path);
    if (!native) return std::wstring();
    const std::unique_ptr<char, void (*)(void*)> resolved(realpath(native->c_str(), nullptr), std::free);
    return resolved ? files::FromFileName(resolved.get()) : std::wstring();
}

}  // namespace tresk::processes
