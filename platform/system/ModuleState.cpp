// The process's module states and each thread's current state.
#include <tresk/platform/system/ModuleState.h>

#include <algorithm>
#include <map>
#include <memory>

namespace {

// The lock covers finding and inserting map entries, not the fields of the states. No entry is
// removed, so a state's address stays valid for the rest of the process.
struct StateRegistry {
    std::mutex lock;
    std::map<HINSTANCE, std::unique_ptr<AFX_MODULE_STATE>> states;
};

StateRegistry& Registry() {
    // Never destroyed: modules may look up their state from destructors that
    // run at exit.
    static auto* registry = new StateRegistry;
    return *registry;
}

// Null until a ModuleStateScope switches this thread; a new thread starts at null whatever state
// its creator runs under.
thread_local AFX_MODULE_STATE* currentState = nullptr;

}  // namespace

void AFX_MODULE_STATE::AddResourceModule(HINSTANCE module) {
    const std::lock_guard guard(m_chainLock);
    // A repeated module keeps its first position: adding A, B, A leaves A, B.
    if (std::find(m_resourceChain.begin(), m_resourceChain.end(), module) == m_resourceChain.end()) {
        m_resourceChain.push_back(module);
    }
}

std::vector<HINSTANCE> AFX_MODULE_STATE::ResourceChain() const {
    // The copy is made under the lock, so a caller can walk it while other threads add modules.
    const std::lock_guard guard(m_chainLock);
    return m_resourceChain;
}

namespace tresk::modules {

AFX_MODULE_STATE* ModuleStateOf(HINSTANCE module) {
    // Null becomes the program's handle before the look-up, so both ways of naming the program
    // share one state.
    if (!module) module = GetModuleHandleW(nullptr);
    auto& registry = Registry();
    const std::lock_guard guard(registry.lock);
    // A missing module gets a null entry, filled under the same lock, so threads racing for the
    // first look-up receive the same state.
    auto& state = registry.states[module];
    if (!state) state = std::make_unique<AFX_MODULE_STATE>(module);
    return state.get();
}

// The previous state is saved before the switch, so nested scopes must end in reverse order on the
// thread that opened them.
ModuleStateScope::ModuleStateScope(AFX_MODULE_STATE* state) : m_previous(currentState) { currentState = state; }

ModuleStateScope::~ModuleStateScope() { currentState = m_previous; }

}  // namespace tresk::modules

AFX_MODULE_STATE* AfxGetModuleState() { return currentState ? currentState : AfxGetAppModuleState(); }

AFX_MODULE_STATE* AfxGetAppModuleState() { return tresk::modules::ModuleStateOf(nullptr); }

HINSTANCE AfxGetInstanceHandle() { return AfxGetModuleState()->m_hCurrentInstanceHandle; }

HINSTANCE AfxGetResourceHandle() { return AfxGetModuleState()->m_hCurrentResourceHandle; }

void AfxSetResourceHandle(HINSTANCE module) { AfxGetModuleState()->m_hCurrentResourceHandle = module; }

void AfxAddResourceModule(AFX_MODULE_STATE* state, HINSTANCE module) {
    if (state) state->AddResourceModule(module);
}
