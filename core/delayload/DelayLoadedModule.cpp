// Loading a delayed module on first use and binding its functions.
#include <tresk/core/delayload/DelayLoadedModule.h>

#include <atomic>

#include <tresk/core/delayload/DelayLoad.h>
#include <tresk/core/delayload/ModuleSearch.h>
#include <tresk/platform/system/Module.h>

namespace {

// Set once a failure was reported; cleared whenever a module is about to be
// loaded, so each missing module gives one message.
std::atomic<bool> failureReported{false};

CString OwnPath(HINSTANCE caller) {
    // The buffer starts zeroed, so a failed call gives an empty path in the message.
    wchar_t path[260] = {};
    GetModuleFileNameW(caller, path, 260);
    return path;
}

HMODULE LoadDelayed(const CString& name, HINSTANCE caller) {
    failureReported = false;
    if (const HMODULE loaded = GetModuleHandleW(name)) return tresk::delayload::AddReference(loaded);
    // A name with this prefix, in any case, is looked for only in the caller's folder and the
    // shared folders; the folders added through AddDirectory are searched only for other names.
    if (name.Left(8).CompareNoCase(L"TreskV1_") != 0) return LoadKovenaLib(name, caller);
    return tresk::delayload::LoadSiblingModule(name, caller);
}

}  // namespace

CDelayLoadedModule::CDelayLoadedModule(const wchar_t* name, HINSTANCE caller)
    : m_name(name ? name : L""), m_caller(caller ? caller : ghLibInstance) {}

CDelayLoadedModule::~CDelayLoadedModule() {
    // Gives back the one reference taken by Handle. Function pointers obtained from Bind must not
    // be used after this, since the module may be unloaded.
    if (m_module) FreeLibrary(m_module);
}

HMODULE CDelayLoadedModule::Handle() {
    // Threads that arrive during the first load wait for it. A failed search counts as done too:
    // later calls return null without searching or reporting again.
    std::call_once(m_loaded, [this] {
        m_module = LoadDelayed(m_name, m_caller);
        // A successful load stops at the first test and leaves the flag cleared, so that Symbol
        // can still report a missing function.
        if (m_module || failureReported.exchange(true)) return;
        CString message;
        message.Format(L"Error in %s!\nRequired program part %s cannot be found.",
                       static_cast<const wchar_t*>(OwnPath(m_caller)), static_cast<const wchar_t*>(m_name));
        ShowDliFailureMessage(message);
    });
    return m_module;
}

void* CDelayLoadedModule::Symbol(const char* name) {
    const HMODULE module = Handle();
    // Handle has already dealt with the message for a missing module.
    if (!module) return nullptr;
    if (void* address = GetProcAddress(module, name)) return address;
    // The flag is shared by all CDelayLoadedModule objects, so a missing function in one also
    // silences the others until a load clears it. Exchange tests and sets in one step, so of
    // several threads only one shows the message.
    if (!failureReported.exchange(true)) {
        CString message;
        message.Format(L"Error in %s!\nRequired program part %s is not compatible with the current program "
                       L"version.\nMissing function: %hs",
                       static_cast<const wchar_t*>(OwnPath(m_caller)), static_cast<const wchar_t*>(m_name), name);
        ShowDliFailureMessage(message);
    }
    return nullptr;
}
