// The chains of thread hooks.
#include <tresk/platform/ui/window/Hooks.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include <tresk/platform/ui/window/HandleTable.h>
#include <tresk/platform/ui/window/WindowFunctions.h>

namespace tresk::ui {
namespace {

// Hooks of all threads share one table, and a chain is gathered from it anew for each call.
// CallHooks runs only the newest matching hook, which reaches the next one by calling
// CallNextHookEx itself. Procedures run after the table's lock is released, so they may install or
// remove hooks.
struct Hook {
    int type;
    HOOKPROC procedure;
    DWORD threadId;
};

using HookPointer = std::shared_ptr<const Hook>;

// `count` follows the number of records, letting callers skip the lock and the search when no hook
// exists.
struct HookTable {
    HandleTable<HHOOK, const Hook> hooks{0x20010};
    std::atomic<int> count{0};
};

HookTable& Table() {
    // Never deleted, so the table stays usable while static objects are destroyed at exit.
    static auto* table = new HookTable;
    return *table;
}

// WH_MSGFILTER is -1, so the range alone would also admit 0 and 1.
bool Supported(int type) { return type >= WH_MSGFILTER && type <= WH_MOUSE_LL && type != 0 && type != 1; }

// The chain of `type` that the calling thread runs, from its first hook.
std::vector<HookPointer> ChainOf(int type, DWORD threadId) {
    const auto hooks = Table().hooks.Lock();
    std::vector<HookPointer> chain;
    // Handles grow, so the newest hook, which a chain runs first, has the
    // highest handle.
    for (auto entry = hooks.rbegin(); entry != hooks.rend(); ++entry) {
        const HookPointer& hook = entry->second;
        // A thread id of 0 puts a hook in every thread's chain. With handles 0x20010 and 0x20014
        // both matching, 0x20014 comes first.
        if (hook->type == type && (hook->threadId == threadId || hook->threadId == 0)) chain.push_back(hook);
    }
    return chain;
}

}  // namespace

bool HasHooks(int type) {
    if (Table().count.load(std::memory_order_relaxed) == 0) return false;
    return !ChainOf(type, GetCurrentThreadId()).empty();
}

LRESULT CallHooks(int type, int code, WPARAM wParam, LPARAM lParam) {
    if (Table().count.load(std::memory_order_relaxed) == 0) return 0;
    const std::vector<HookPointer> chain = ChainOf(type, GetCurrentThreadId());
    // The chain shares ownership of its hooks, so one that unhooks itself while running stays
    // alive until it returns.
    return chain.empty() ? 0 : chain.front()->procedure(code, wParam, lParam);
}

}  // namespace tresk::ui

HHOOK SetWindowsHookExW(int type, HOOKPROC procedure, HINSTANCE, DWORD threadId) {
    if (!procedure || !tresk::ui::Supported(type)) return nullptr;
    auto& table = tresk::ui::Table();
    // Held across both the insertion and the count. The steps go through `hooks` because the
    // table's own Add would lock the same non-recursive mutex again.
    auto hooks = table.hooks.Lock();
    const HHOOK handle = hooks.Add(std::make_shared<const tresk::ui::Hook>(tresk::ui::Hook{type, procedure, threadId}));
    ++table.count;
    return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    auto& table = tresk::ui::Table();
    auto hooks = table.hooks.Lock();
    if (!hooks.Remove(hook)) return FALSE;
    --table.count;
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    const tresk::ui::HookPointer self = tresk::ui::Table().hooks.Find(hook);
    // A hook that was removed before it passes the call on ends the chain here with 0.
    if (!self) return 0;
    const std::vector<tresk::ui::HookPointer> chain = tresk::ui::ChainOf(self->type, GetCurrentThreadId());
    // Compares record pointers; the search fails when the hook belongs to another thread's chain.
    const auto found = std::find(chain.begin(), chain.end(), self);
    if (found == chain.end() || found + 1 == chain.end()) return 0;
    return (*(found + 1))->procedure(code, wParam, lParam);
}

BOOL CallMsgFilterW(MSG* msg, int code) {
    if (!msg || !tresk::ui::HasHooks(WH_MSGFILTER)) return FALSE;
    return tresk::ui::CallHooks(WH_MSGFILTER, code, 0, reinterpret_cast<LPARAM>(msg)) ? TRUE : FALSE;
}
