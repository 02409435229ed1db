// The search for suite modules and the CAD host's module loader.
#include <tresk/core/delayload/ModuleSearch.h>

#include <unistd.h>

#include <atomic>
#include <mutex>

#include <tresk/core/startup/ModulePaths.h>
#include <tresk/platform/system/Module.h>
#include <tresk/platform/system/NativePath.h>

namespace tresk::delayload {
namespace {

// Tests for existence only, so a folder counts as well as a file; the search uses it for both.
bool Exists(const CString& path) {
    const std::optional<std::string> native = files::ResolvedNativePath(path.GetString());
    return native && ::access(native->c_str(), F_OK) == 0;
}

// Only a leading separator counts, so a path that begins with a drive letter is not absolute here.
bool IsAbsolute(const CString& path) { return !path.IsEmpty() && (path[0] == L'/' || path[0] == L'\\'); }

// An empty folder stays empty. With a slash added it would become the root folder and pass the
// test for an absolute path.
CString WithSlash(const CDirPath& folder) {
    CString text = folder;
    text.Replace(L'\\', L'/');
    if (!text.IsEmpty() && text[text.GetLength() - 1] != L'/') text += L'/';
    return text;
}

std::atomic<DelayLoad::HostModuleLoaderLookup>& LoaderLookup() {
    static std::atomic<DelayLoad::HostModuleLoaderLookup> lookup{nullptr};
    return lookup;
}

// The host's loader, chosen once per process by the first plug-in's name.
DelayLoad::HostModuleLoader HostLoader(const CString& fileName) {
    static std::once_flag once;
    static DelayLoad::HostModuleLoader loader = nullptr;
    // The lookup must be installed before the first .arx or .dbx file is loaded. If there is none
    // at that moment, the loader stays null for the rest of the process.
    std::call_once(once, [&] {
        const DelayLoad::HostModuleLoaderLookup lookup = LoaderLookup();
        if (lookup) loader = lookup(HostDatabaseLibrary(fileName));
    });
    return loader;
}

HINSTANCE LoadedByFileName(const CString& fileName) { return GetModuleHandleW(fileName); }

}  // namespace

CString HostDatabaseLibrary(const CString& fileName) {
    static const struct {
        const wchar_t* suffix;
        const wchar_t* library;
    } kLibraries[] = {{L"_2k25x", L"acdb25.dll"}, {L"_2k21x", L"acdb24.dll"}, {L"_2k9x", L"acdb23.dll"},
                      {L"_2k8x", L"acdb22.dll"}};
    for (const auto& entry : kLibraries) {
        // The suffix may stand anywhere in the name and its case matters: "Plug_2k21x.arx" gives
        // "acdb24.dll", and a name with none of the suffixes gets the library below.
        if (fileName.Find(entry.suffix) >= 0) return entry.library;
    }
    return L"acdb21.dll";
}

CDirPath FindCommonDllDirectory(const CDirPath& folder) {
    const CString base = WithSlash(folder);
    // Only folders of an absolute module folder are candidates: a relative
    // one would be looked for in the current folder.
    if (!IsAbsolute(base)) return CDirPath();
    CString up;
    // From "/opt/suite/bin/" this tries "/opt/suite/bin/../Common Files/Dll/" first, then the same
    // with "../../" and "../../../", so the nearest folder wins.
    for (int level = 0; level < 3; ++level) {
        up += L"../";
        const CString candidate = base + up + L"Common Files/Dll/";
        if (Exists(candidate)) return candidate;
    }
    const CString tools = base + L"Tools/";
    return Exists(tools) ? CDirPath(tools) : CDirPath();
}

CString FindModuleFile(const CDirPath& folder, const CString& name) {
    const CString base = WithSlash(folder);
    if (!IsAbsolute(base) || name.IsEmpty()) return CString();
    // A file beside the module takes precedence over one of the same name in the shared folder.
    if (Exists(base + name)) return base + name;
    const CDirPath common = FindCommonDllDirectory(folder);
    // Both kinds of common folder end with '/', so the name can be appended directly.
    if (!common.IsEmpty() && Exists(common + name)) return common + name;
    return CString();
}

HINSTANCE LoadSiblingModule(const CString& name, HINSTANCE module) {
    const CString path = FindModuleFile(GetModuleDirectory(module), name);
    // LoadLibraryW gets a full path or is not called at all, so the system's own search for bare
    // names plays no part.
    return path.IsEmpty() ? nullptr : LoadLibraryW(path);
}

HINSTANCE AddReference(HINSTANCE module) {
    const CString path = modules::ModuleFilePath(module);
    // Loading a loaded file again by its path gives the same handle and raises its reference
    // count.
    return path.IsEmpty() ? nullptr : LoadLibraryW(path);
}

HINSTANCE LoadModuleFile(const CFilePath& path) {
    if (!IsAbsolute(path)) return nullptr;
    if (!path.IsFileExt(L"dbx") && !path.IsFileExt(L"arx")) return LoadLibraryW(path);
    const CString fileName = path.GetFileName();
    const DelayLoad::HostModuleLoader loader = HostLoader(fileName);
    // This comes before the test for a loaded module, so without a host loader even a plug-in that
    // is already in the process gives null.
    if (!loader) return nullptr;
    if (const HINSTANCE loaded = LoadedByFileName(fileName)) return AddReference(loaded);
    // The loader's word is not enough: the module must also be found under its file name.
    // Otherwise the host gets a second try with the bare name, which it can look up in its own
    // way.
    if (loader(path, false, false)) {
        if (const HINSTANCE loaded = LoadedByFileName(fileName)) return loaded;
    }
    if (loader(fileName, false, false)) return LoadedByFileName(fileName);
    return nullptr;
}

}  // namespace tresk::delayload

void DelayLoad::SetHostModuleLoaderLookup(HostModuleLoaderLookup lookup) { tresk::delayload::LoaderLookup() = lookup; }
