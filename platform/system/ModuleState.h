// The framework's module state, as far as resource lookups need it: each
// module (the program, the library, each extension) has one state holding its
// instance handle, its current resource handle and its resource chain. A
// thread runs under one current state at a time; AFX_MANAGE_STATE switches it
// for a scope.
#pragma once

#include <mutex>
#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/system/Module.h>

struct TRESK_API AFX_MODULE_STATE {
    explicit AFX_MODULE_STATE(HINSTANCE instance)
        : m_hCurrentInstanceHandle(instance), m_hCurrentResourceHandle(instance) {}
    AFX_MODULE_STATE(const AFX_MODULE_STATE&) = delete;
    AFX_MODULE_STATE& operator=(const AFX_MODULE_STATE&) = delete;

    // Adds a module to the resource chain (once); the chain is searched after
    // the current resource handle, in the order modules were added.
    void AddResourceModule(HINSTANCE module);
    std::vector<HINSTANCE> ResourceChain() const;

    HINSTANCE m_hCurrentInstanceHandle;
    HINSTANCE m_hCurrentResourceHandle;

private:
    mutable std::mutex m_chainLock;
    std::vector<HINSTANCE> m_resourceChain;
};

namespace tresk::modules {

// The state of a module, created on first use and kept for the process. The
// null handle names the program.
TRESK_API AFX_MODULE_STATE* ModuleStateOf(HINSTANCE module);

// Makes `state` the calling thread's current state for the object's life and
// then restores the state that was current before.
class TRESK_API ModuleStateScope {
public:
    explicit ModuleStateScope(AFX_MODULE_STATE* state);
    ~ModuleStateScope();
    ModuleStateScope(const ModuleStateScope&) = delete;
    ModuleStateScope& operator=(const ModuleStateScope&) = delete;

private:
    AFX_MODULE_STATE* m_previous;
};

}  // namespace tresk::modules

// The calling thread's current state; the program's state unless switched.
TRESK_API AFX_MODULE_STATE* AfxGetModuleState();
// The program's state.
TRESK_API AFX_MODULE_STATE* AfxGetAppModuleState();

// The state of the module whose code calls it (each module has its own copy
// of this function).
[[maybe_unused]] static AFX_MODULE_STATE* AfxGetStaticModuleState() {
    return ::tresk::modules::ModuleStateOf(TRESK_THIS_MODULE());
}

#define TRESK_MODULE_STATE_CONCAT_(a, b) a##b
#define TRESK_MODULE_STATE_NAME_(line) TRESK_MODULE_STATE_CONCAT_(treskModuleStateScope_, line)
// Runs the rest of the enclosing scope under `state`.
#define AFX_MANAGE_STATE(state) \
    const ::tresk::modules::ModuleStateScope TRESK_MODULE_STATE_NAME_(__LINE__)(state)

// The instance and resource handles of the current state.
TRESK_API HINSTANCE AfxGetInstanceHandle();
TRESK_API HINSTANCE AfxGetResourceHandle();
TRESK_API void AfxSetResourceHandle(HINSTANCE module);

// Adds `module` to the resource chain of `state`; a null state is ignored.
TRESK_API void AfxAddResourceModule(AFX_MODULE_STATE* state, HINSTANCE module);
