// A key press (not its release) posts WM_CLOSE to every listed tooltip and
// empties the list.
#include <tresk/controls/tooltips/TooltipKeyboardHook.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include <tresk/platform/ui/window/Hooks.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowMessages.h>

namespace tresk::tooltips {
namespace {

// Keeps one process-wide list of tooltip windows and the keyboard hook that closes them.
// Installing lists a window and sets the hook if there is none; a key press posts the closes and
// empties the list; removing unhooks once the list is empty. All three hold the same lock.
struct HookState {
    std::recursive_mutex lock;
    std::vector<HWND> tooltips;
    HHOOK hook = nullptr;
};

HookState& State() {
    // Never deleted, so the lock and list outlive static destruction at exit.
    static HookState* state = new HookState;
    return *state;
}

// Bit 31 of the key record is set for a release.
constexpr LPARAM kReleaseBit = static_cast<LPARAM>(1) << 31;

LRESULT CALLBACK KeyboardHook(int code, WPARAM wParam, LPARAM lParam) {
    HookState& state = State();
    std::lock_guard guard(state.lock);
    // A negative code must be passed on without being handled.
    if (code >= 0 && !(lParam & kReleaseBit)) {
        // Posting returns at once, so no tooltip closes while the list is being walked.
        for (HWND tooltip : state.tooltips) PostMessageW(tooltip, WM_CLOSE, 0, 0);
        state.tooltips.clear();
    }
    return CallNextHookEx(state.hook, code, wParam, lParam);
}

}  // namespace

void InstallTooltipHook(HWND tooltip) {
    HookState& state = State();
    std::lock_guard guard(state.lock);
    state.tooltips.push_back(tooltip);
    if (!state.hook) state.hook = SetWindowsHookExW(WH_KEYBOARD, KeyboardHook, nullptr, GetCurrentThreadId());
}

void RemoveTooltipHook(HWND tooltip) {
    HookState& state = State();
    std::lock_guard guard(state.lock);
    // Drops duplicates too. After a key press the list is already empty, and this call then still
    // releases the hook.
    std::erase(state.tooltips, tooltip);
    if (state.tooltips.empty() && state.hook) {
        UnhookWindowsHookEx(state.hook);
        state.hook = nullptr;
    }
}

}  // namespace tresk::tooltips
