// The chains of thread hooks.
#include <tresk/platform/ui/Hooks.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

#include <tresk/platform/ui/WindowFunctions.h>

namespace tresk::ui {
namespace {

// Keeps the installed hooks in one process-wide table and runs them as chains. CallHooks calls
// just the first hook that applies to the thread; later ones run only when a procedure passes the
// call on through CallNextHookEx. Chains are copied under the lock and called after its release,
// so a procedure may install or remove hooks without a deadlock.
struct Hook {
    HHOOK handle;
    int type;
    HOOKPROC procedure;
    DWORD threadId;
};

struct HookTable {
    std::mutex lock;
    UINT_PTR nextHandle = 0x20010;
    // Newest first, so a chain runs from the last installed hook.
    std::vector<Hook> hooks;
    // Changed under the lock but read without it, so a call takes no lock while no hooks are
    // installed.
    std::atomic<int> count{0};
};

HookTable& Table() {
    // Never deleted, so the table stays usable while other static objects are being destroyed.
    static auto* table = new HookTable;
    return *table;
}

// The range starts at -1, WH_MSGFILTER; 0 and 1, the journal hooks, are refused.
bool Supported(int type) { return type >= WH_MSGFILTER && type <= WH_MOUSE_LL && type != 0 && type != 1; }

// The chain of `type` that the calling thread runs, from its first hook.
std::vector<Hook> ChainOf(int type, DWORD threadId) {
    auto& table = Table();
    const std::lock_guard guard(table.lock);
    std::vector<Hook> chain;
    for (const Hook& hook : table.hooks) {
        // A hook installed with thread 0 belongs to the chain of every thread.
        if (hook.type == type && (hook.threadId == threadId || hook.threadId == 0)) chain.push_back(hook);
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
    const std::vector<Hook> chain = ChainOf(type, GetCurrentThreadId());
    return chain.empty() ? 0 : chain.front().procedure(code, wParam, lParam);
}

}  // namespace tresk::ui

HHOOK SetWindowsHookExW(int type, HOOKPROC procedure, HINSTANCE, DWORD threadId) {
    if (!procedure || !tresk::ui::Supported(type)) return nullptr;
    auto& table = tresk::ui::Table();
    const std::lock_guard guard(table.lock);
    const HHOOK handle = reinterpret_cast<HHOOK>(table.nextHandle);
    table.nextHandle += 4;
    table.hooks.insert(table.hooks.begin(), tresk::ui::Hook{handle, type, procedure, threadId});
    ++table.count;
    return handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    auto& table = tresk::ui::Table();
    const std::lock_guard guard(table.lock);
    const auto found = std::find_if(table.hooks.begin(), table.hooks.end(),
                                    [hook](const tresk::ui::Hook& entry) { return entry.handle == hook; });
    if (found == table.hooks.end()) return FALSE;
    table.hooks.erase(found);
    --table.count;
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    int type = 0;
    DWORD threadId = 0;
    {
        auto& table = tresk::ui::Table();
        const std::lock_guard guard(table.lock);
        const auto found = std::find_if(table.hooks.begin(), table.hooks.end(),
                                        [hook](const tresk::ui::Hook& entry) { return entry.handle == hook; });
        if (found == table.hooks.end()) return 0;
        type = found->type;
        threadId = GetCurrentThreadId();
    }
    // ChainOf takes the same non-recursive mutex, so the block above has to release it first.
    const std::vector<tresk::ui::Hook> chain = tresk::ui::ChainOf(type, threadId);
    const auto self = std::find_if(chain.begin(), chain.end(),
                                   [hook](const tresk::ui::Hook& entry) { return entry.handle == hook; });
    // With A and then B installed, the chain is B, A: B's call goes on to A, and A's own call ends
    // here with 0.
    if (self == chain.end() || self + 1 == chain.end()) return 0;
    return (self + 1)->procedure(code, wParam, lParam);
}

BOOL CallMsgFilterW(MSG* msg, int code) {
    if (!msg || !tresk::ui::HasHooks(WH_MSGFILTER)) return FALSE;
    // A nonzero result becomes TRUE by comparison, as a cast to a 32-bit BOOL would cut
    // 0x100000000 to 0.
    return tresk::ui::CallHooks(WH_MSGFILTER, code, 0, reinterpret_cast<LPARAM>(msg)) ? TRUE : FALSE;
}
