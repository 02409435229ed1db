// The loader of suite modules, the added folders, the search among loaded
// plug-ins and the failure messages.
#include <tresk/core/delayload/DelayLoad.h>

#include <atomic>
#include <mutex>
#include <set>

#include <tresk/core/delayload/ModuleSearch.h>
#include <tresk/core/files/FilePath.h>
#include <tresk/core/startup/ModulePaths.h>
#include <tresk/platform/system/Module.h>
#include <tresk/platform/system/ModuleState.h>
#include <tresk/platform/ui/dialogs/MessageBox.h>

namespace {

using tresk::delayload::AddReference;
using tresk::delayload::LoadModuleFile;
using tresk::delayload::LoadSiblingModule;

// Compared as exact texts, character code by character code.
struct ExtraFolders {
    // Held while AddDirectory inserts a folder and while LoadKovenaLib copies the set.
    std::mutex lock;
    std::set<std::wstring> folders;
};

// Built on the first call, so folders can be added even from static initialisers that run before
// this file's own.
ExtraFolders& Extra() {
    static ExtraFolders extra;
    return extra;
}

std::atomic<void (*)(const CString&)>& FailureHandler() {
    static std::atomic<void (*)(const CString&)> handler{nullptr};
    return handler;
}

// Two characters are equal when their low eight bits agree once bit 0x20 is
// cleared in both, so ASCII letters match without regard to case.
bool SameLetter(wchar_t a, wchar_t b) { return ((a & 0xFF) & ~0x20) == ((b & 0xFF) & ~0x20); }

// A text shorter than `count` is a mismatch, not a reason to compare fewer characters. A `count`
// of 0 matches everything.
bool StartsAlike(const CString& text, const CString& prefix, int count) {
    if (text.GetLength() < count || prefix.GetLength() < count) return false;
    for (int i = 0; i < count; ++i) {
        if (!SameLetter(text[i], prefix[i])) return false;
    }
    return true;
}

// A name that names a shared library: "*.dll" as on the original platform,
// or a Linux library file name.
bool IsLibraryName(const CFilePath& name) {
    return name.IsFileExt(L"dll") || tresk::modules::IsSharedLibraryFileName(name.GetFileName());
}

}  // namespace

void DelayLoad::AddDirectory(const CDirPath& folder) {
    ExtraFolders& extra = Extra();
    const std::lock_guard guard(extra.lock);
    extra.folders.insert(folder.GetString());
}

HINSTANCE searchModule(const wchar_t* name, int prefixLength, const wchar_t* extension) {
    const CString wanted = name ? name : L"";
    // Three characters of extension are compared below, so a null or shorter extension finds no
    // module.
    const CString wantedExtension = extension ? extension : L"";
    for (const HINSTANCE module : AfxGetAppModuleState()->ResourceChain()) {
        CString fileName = tresk::modules::ModuleFilePath(module);
        const int slash = fileName.ReverseFind(L'/');
        if (slash > 0) fileName = fileName.Mid(slash + 1);
        if (prefixLength > 0 && !StartsAlike(fileName, wanted, prefixLength)) continue;
        const int dot = fileName.Find(L'.');
        if (dot < 0 || !StartsAlike(fileName.Mid(dot + 1), wantedExtension, 3)) continue;
        // The reference taken here belongs to the caller, who gives it back with FreeLibrary.
        return AddReference(module);
    }
    return nullptr;
}

HINSTANCE LoadKovenaLib(const wchar_t* name, HINSTANCE caller) {
    if (!name || !*name) return nullptr;
    const CFilePath path(name);
    // The "xxx" stands where loaded plug-ins may differ. For a short name "Plugxxx" the length is
    // 7, so only the 4 characters "Plug" are compared and a loaded "Plug_2k21x.arx" fits. When no
    // plug-in fits, the search goes on with the name as it is written.
    if (path.Find(L"xxx.arx") > 0) {
        const int length = path.GetShortFileName().GetLength();
        if (const HINSTANCE found = searchModule(name, length - 3, path.GetFileExt())) return found;
    }
    // GetModuleHandleW adds no reference of its own, so one is taken here; otherwise the caller's
    // FreeLibrary would release somebody else's.
    if (const HINSTANCE loaded = GetModuleHandleW(name)) return AddReference(loaded);
    // An absolute path is final: when it does not load, no other folder is tried.
    if (path.IsAbsolute()) return LoadModuleFile(path);
    if (caller) {
        if (const HINSTANCE found = LoadModuleFile(CDirPath(GetModuleDirectory(caller)).AppendFile(name))) {
            return found;
        }
    }
    if (IsLibraryName(path)) {
        if (const HINSTANCE found = LoadSiblingModule(path, caller)) return found;
    }
    std::set<std::wstring> folders;
    {
        ExtraFolders& extra = Extra();
        const std::lock_guard guard(extra.lock);
        // The set is copied so that the lock is free during the loads below. Loading runs the
        // module's initialisers, and one that called AddDirectory on this thread would otherwise
        // wait for a lock its own thread holds.
        folders = extra.folders;
    }
    for (const std::wstring& folder : folders) {
        if (const HINSTANCE found = LoadModuleFile(CDirPath(folder.c_str()).AppendFile(name))) return found;
    }
    return nullptr;
}

void SetDliFailureMessageProc(void (*handler)(const CString& message)) { FailureHandler() = handler; }

void ShowDliFailureMessage(const CString& message) {
    // The handler is read once into a local, so another thread that clears it between the test and
    // the call cannot turn the call into one through null.
    if (void (*handler)(const CString&) = FailureHandler()) {
        handler(message);
        return;
    }
    MessageBoxW(nullptr, message, L"Delay Load Error", MB_OK | MB_ICONERROR);
}
