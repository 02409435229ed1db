// A process-wide function that tests replace (the tick source, the message
// and debug-output sinks). Callers take a shared copy and call it outside the
// lock, so a function being replaced stays alive while another thread still
// runs it, and the function may itself use the hook. Internal to the library.
#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace tresk::detail {

template <typename Function>
class ReplaceableFunction {
public:
    // Installs `function` (an empty one means "none") and returns the one
    // installed before.
    Function Replace(Function function) {
        auto installed = function ? std::make_shared<const Function>(std::move(function)) : nullptr;
        const std::lock_guard guard(m_lock);
        installed.swap(m_function);
        return installed ? *installed : Function();
    }

    // The installed function; null when none is.
    std::shared_ptr<const Function> Current() const {
        const std::lock_guard guard(m_lock);
        return m_function;
    }

private:
    mutable std::mutex m_lock;
    std::shared_ptr<const Function> m_function;
};

}  // namespace tresk::detail
