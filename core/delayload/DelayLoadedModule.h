// CDelayLoadedModule: a sibling module whose functions are bound on first
// use. The module is loaded at the first Bind: an already loaded one gets a
// reference more, a suite module ("TreskV1_...") is looked for beside the
// caller and in the suite's shared folders, any other through LoadKovenaLib.
// A module that cannot be found gives one message, a function that a loaded
// module lacks another (until the next module load); every function that
// could not be bound is bound to one that returns a zero value, so callers
// go on without a crash.
#pragma once

#include <mutex>
#include <type_traits>

#include <tresk/core/startup/App.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

namespace tresk::delayload {

template <typename Result, typename... Arguments>
Result ReturnZero(Arguments...) {
    if constexpr (!std::is_void_v<Result>) return Result{};
}

}  // namespace tresk::delayload

class TRESK_API CDelayLoadedModule {
public:
    // `caller`: the module whose folder the search starts in (the library's
    // own when null).
    explicit CDelayLoadedModule(const wchar_t* name, HINSTANCE caller = nullptr);
    ~CDelayLoadedModule();
    CDelayLoadedModule(const CDelayLoadedModule&) = delete;
    CDelayLoadedModule& operator=(const CDelayLoadedModule&) = delete;

    // The module, loaded on the first call; null when it cannot be found.
    HMODULE Handle();
    // The function `name` of the module, or one that returns a zero value.
    template <typename Signature>
    Signature* Bind(const char* name) {
        return BindFunction<Signature>(name, static_cast<Signature*>(nullptr));
    }

private:
    template <typename Signature, typename Result, typename... Arguments>
    Signature* BindFunction(const char* name, Result (*)(Arguments...)) {
        if (void* address = Symbol(name)) return reinterpret_cast<Signature*>(address);
        return &tresk::delayload::ReturnZero<Result, Arguments...>;
    }
    // The address of `name`; null after the failure was reported.
    void* Symbol(const char* name);

    CString m_name;
    HINSTANCE m_caller;
    std::once_flag m_loaded;
    HMODULE m_module = nullptr;
};
