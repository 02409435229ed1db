// Module handles over the dynamic loader: dladdr finds the object containing
// an address, dl_iterate_phdr lists the loaded objects with their paths, and
// dlopen/dlsym load objects and find their symbols.
#include <tresk/platform/system/Module.h>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <tresk/platform/base/Characters.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/NativePath.h>

namespace tresk::modules {
namespace {

struct LoadedObject {
    HMODULE handle;
    std::string path;  // empty for the main program
};

// The start of the object's first mapped page, which is what dladdr reports
// as the object's base: the load bias plus the lowest segment address.
ElfW(Addr) MappedBase(const dl_phdr_info& info) {
    const auto pageMask = ~static_cast<ElfW(Addr)>(sysconf(_SC_PAGESIZE) - 1);
    ElfW(Addr) lowest = ~static_cast<ElfW(Addr)>(0);
    for (ElfW(Half) i = 0; i < info.dlpi_phnum; ++i) {
        if (info.dlpi_phdr[i].p_type == PT_LOAD) lowest = std::min(lowest, info.dlpi_phdr[i].p_vaddr & pageMask);
    }
    return info.dlpi_addr + lowest;
}

// The loaded objects in the loader's order; the main program comes first.
std::vector<LoadedObject> LoadedObjects() {
    std::vector<LoadedObject> objects;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) {
            auto& list = *static_cast<std::vector<LoadedObject>*>(data);
            const auto handle = reinterpret_cast<HMODULE>(MappedBase(*info));
            list.push_back({handle, list.empty() || !info->dlpi_name ? std::string() : info->dlpi_name});
            return 0;
        },
        &objects);
    return objects;
}

HMODULE MainProgram() {
    static const HMODULE handle = LoadedObjects().front().handle;
    return handle;
}

std::string ProgramPath() { return files::ReadLinkText("/proc/self/exe").value_or(std::string()); }

// The loaded object of a handle; false when the handle names none.
[[nodiscard]] bool FindObject(HMODULE module, LoadedObject& found) {
    if (!module) module = MainProgram();
    for (auto& object : LoadedObjects()) {
        if (object.handle == module) {
            found = std::move(object);
            return true;
        }
    }
    return false;
}

// The path of a module's file as the loader knows it; empty when unknown.
std::string ObjectPath(HMODULE module) {
    LoadedObject object;
    if (!FindObject(module, object)) return {};
    return object.handle == MainProgram() ? ProgramPath() : object.path;
}

std::wstring WidePath(HMODULE module) { return files::FromFileName(ObjectPath(module)); }

// The handle of an object opened with dlopen: the base of the object holding
// its dynamic section.
HMODULE HandleOfOpened(void* opened) {
    link_map* map = nullptr;
    if (dlinfo(opened, RTLD_DI_LINKMAP, &map) != 0 || !map) return nullptr;
    return ModuleHandleFromAddress(map->l_ld);
}

// Loads made by LoadLibraryW, with the dlopen handle to close for each.
struct LoadRecord {
    void* opened;
    int count;
};

struct LoadTable {
    std::mutex lock;
    std::map<HMODULE, LoadRecord> loads;
};

LoadTable& Loads() {
    // Never destroyed: libraries may be freed from destructors of other
    // objects at exit.
    static auto* table = new LoadTable;
    return *table;
}

std::wstring_view FileNamePart(std::wstring_view path) {
    const auto slash = path.find_last_of(L'/');
    return slash == std::wstring_view::npos ? path : path.substr(slash + 1);
}

std::wstring WithSlashes(const wchar_t* name) {
    std::wstring path(name);
    std::replace(path.begin(), path.end(), L'\\', L'/');
    return path;
}

}  // namespace

HINSTANCE ModuleHandleFromAddress(const void* address) {
    Dl_info info{};
    if (!address || dladdr(address, &info) == 0) return nullptr;
    return static_cast<HINSTANCE>(info.dli_fbase);
}

CString ModuleFilePath(HMODULE module) { return CString(std::wstring_view(WidePath(module))); }

CString ProgramName() {
    CString path = ModuleFilePath(nullptr);
    path = path.Mid(path.ReverseFind(L'/') + 1);
    const int dot = path.ReverseFind(L'.');
    return dot > 0 ? path.Left(dot) : path;
}

std::vector<LoadedModule> LoadedModules() {
    std::vector<LoadedModule> modules;
    for (const LoadedObject& object : LoadedObjects()) {
        const std::string path = object.handle == MainProgram() ? ProgramPath() : object.path;
        if (path.find('/') != std::string::npos) modules.push_back({object.handle, files::FromFileName(path)});
    }
    return modules;
}

std::vector<std::wstring> LoadedModulePaths() {
    std::vector<std::wstring> paths;
    for (LoadedModule& module : LoadedModules()) paths.push_back(std::move(module.path));
    return paths;
}

}  // namespace tresk::modules

using namespace tresk::modules;

DWORD GetModuleFileNameW(HMODULE module, wchar_t* buffer, DWORD size) {
    if (!buffer || size == 0) return 0;
    const std::wstring path = WidePath(module);
    if (path.empty()) {
        buffer[0] = L'\0';
        return 0;
    }
    const std::size_t copied = std::min<std::size_t>(path.size(), size - 1);
    std::copy_n(path.data(), copied, buffer);
    buffer[copied] = L'\0';
    return copied < path.size() ? size : static_cast<DWORD>(copied);
}

HMODULE LoadLibraryW(const wchar_t* fileName) {
    if (!fileName || !*fileName) return nullptr;
    const std::string path = tresk::files::ToFileName(WithSlashes(fileName));
    void* opened = dlopen(path.c_str(), RTLD_NOW);
    if (!opened) return nullptr;
    const HMODULE handle = HandleOfOpened(opened);
    if (!handle) {
        dlclose(opened);
        return nullptr;
    }
    auto& table = Loads();
    const std::lock_guard guard(table.lock);
    auto [entry, added] = table.loads.try_emplace(handle, LoadRecord{opened, 0});
    ++entry->second.count;
    // Every dlopen of one object returns the same dlopen handle.
    if (!added) dlclose(opened);
    return handle;
}

BOOL FreeLibrary(HMODULE module) {
    auto& table = Loads();
    void* toClose = nullptr;
    {
        const std::lock_guard guard(table.lock);
        const auto entry = table.loads.find(module);
        if (entry == table.loads.end()) return FALSE;
        if (--entry->second.count == 0) {
            toClose = entry->second.opened;
            table.loads.erase(entry);
        }
    }
    // Closed outside the lock: the object's destructors may load or free
    // libraries themselves.
    if (toClose) dlclose(toClose);
    return TRUE;
}

void* GetProcAddress(HMODULE module, const char* name) {
    if (!name) return nullptr;
    if (!module) module = MainProgram();
    LoadedObject object;
    if (!FindObject(module, object)) return nullptr;
    // Opening an object that is already loaded only adds a reference, which
    // is given back once the symbol is found.
    const bool isProgram = object.handle == MainProgram();
    void* opened = dlopen(isProgram ? nullptr : object.path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!opened) return nullptr;
    void* symbol = dlsym(opened, name);
    dlclose(opened);
    // dlsym also searches the object's dependencies (and, for the program, the
    // whole process); only the module's own symbols count.
    return ModuleHandleFromAddress(symbol) == module ? symbol : nullptr;
}

HMODULE GetModuleHandleW(const wchar_t* name) {
    if (!name) return MainProgram();
    const std::wstring wanted = WithSlashes(name);
    if (wanted.empty()) return nullptr;
    const bool withFolder = wanted.find(L'/') != std::wstring::npos;
    for (auto& object : LoadedObjects()) {
        if (object.handle == MainProgram()) object.path = ProgramPath();
        const std::wstring path = tresk::files::FromFileName(object.path);
        const std::wstring_view candidate = withFolder ? std::wstring_view(path) : FileNamePart(path);
        if (tresk::text::CompareNoCase(candidate, wanted) == 0) return object.handle;
    }
    return nullptr;
}
