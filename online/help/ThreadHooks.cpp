// The thread hooks and their process-wide list.
#include <tresk/online/help/ThreadHooks.h>

#include <algorithm>
#include <list>

#include <tresk/platform/ui/window/Hooks.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace {

// Installs Windows hooks on the calling thread and turns their calls into synchronous messages to
// one target window. InstallHook picks a procedure for the hook type, registers it and appends an
// entry to the list; when Windows calls the procedure, Forward fills the shared record and sends
// its address, and the chain then goes on with the handle of the first entry of that type. A hook
// procedure gets no context pointer, which is why list, target and record live outside the class.
// They have no lock, so installing, removing and hook calls belong on one thread.
struct HookData {
    int type = 0;
    HOOKPROC procedure = nullptr;
    HHOOK hook = nullptr;
};

CWnd* g_target = nullptr;
std::list<HookData> g_hooks;
ThreadHookRecord g_record;

const HookData* FirstOfType(int type) {
    const auto found = std::find_if(g_hooks.begin(), g_hooks.end(), [type](const HookData& data) {
        return data.type == type;
    });
    return found == g_hooks.end() ? nullptr : &*found;
}

// Sends the call to the target; whether the target answered non-zero.
bool Forward(int type, int code, WPARAM wParam, LPARAM lParam) {
    // Windows wants a negative code passed on unprocessed. Without a target window nothing is sent
    // either, and the calling procedure just continues the chain.
    if (code < 0 || !g_target || !::IsWindow(g_target->GetSafeHwnd())) return false;
    g_record.code = code;
    g_record.wParam = wParam;
    // SendMessage returns only after the target has handled the message, so the record need not
    // outlive the call. WH_KEYBOARD (2) gives message 1726; WH_MSGFILTER (-1) wraps as an unsigned
    // number and gives 1723.
    return g_target->SendMessage(kThreadHookMessageBase + static_cast<UINT>(type),
                                 reinterpret_cast<WPARAM>(&g_record), lParam) != 0;
}

// Windows does not tell a procedure which hook type called it, so each type gets its own
// instantiation with the type built in.
template <int Type>
LRESULT CALLBACK HookProcedure(int code, WPARAM wParam, LPARAM lParam) {
    const HookData* data = FirstOfType(Type);
    Forward(Type, code, wParam, lParam);
    return CallNextHookEx(data ? data->hook : nullptr, code, wParam, lParam);
}

// The keyboard hook alone ends the chain once the target has dealt with the key.
LRESULT CALLBACK KeyboardProcedure(int code, WPARAM wParam, LPARAM lParam) {
    const HookData* data = FirstOfType(WH_KEYBOARD);
    if (Forward(WH_KEYBOARD, code, wParam, lParam)) return 0;
    return CallNextHookEx(data ? data->hook : nullptr, code, wParam, lParam);
}

HOOKPROC ProcedureOf(int type) {
    switch (type) {
    case WH_MSGFILTER: return HookProcedure<WH_MSGFILTER>;
    case WH_KEYBOARD: return KeyboardProcedure;
    case WH_GETMESSAGE: return HookProcedure<WH_GETMESSAGE>;
    case WH_CALLWNDPROC: return HookProcedure<WH_CALLWNDPROC>;
    case WH_CBT: return HookProcedure<WH_CBT>;
    case WH_MOUSE: return HookProcedure<WH_MOUSE>;
    case WH_DEBUG: return HookProcedure<WH_DEBUG>;
    case WH_SHELL: return HookProcedure<WH_SHELL>;
    case WH_FOREGROUNDIDLE: return HookProcedure<WH_FOREGROUNDIDLE>;
    case WH_CALLWNDPROCRET: return HookProcedure<WH_CALLWNDPROCRET>;
    default: return nullptr;
    }
}

}  // namespace

CThreadHooks::CThreadHooks() {
    g_target = nullptr;
    g_record = ThreadHookRecord{};
}

CThreadHooks::~CThreadHooks() {
    for (const HookData& data : g_hooks) UnhookWindowsHookEx(data.hook);
    g_hooks.clear();
    g_target = nullptr;
}

bool CThreadHooks::InstallHook(int type, int* position) {
    const HOOKPROC procedure = ProcedureOf(type);
    if (!procedure) return false;
    const HHOOK hook = SetWindowsHookExW(type, procedure, nullptr, GetCurrentThreadId());
    if (!hook) return false;
    g_hooks.push_back(HookData{type, procedure, hook});
    // The place is zero-based and taken after the append: the third hook in the list gets 2.
    if (position) *position = static_cast<int>(g_hooks.size()) - 1;
    return true;
}

BOOL CThreadHooks::RemoveHook(int type) {
    const auto found = std::find_if(g_hooks.begin(), g_hooks.end(), [type](const HookData& data) {
        return data.type == type;
    });
    if (found == g_hooks.end()) return FALSE;
    const BOOL result = UnhookWindowsHookEx(found->hook);
    g_hooks.erase(found);
    return result;
}

void CThreadHooks::SetTargetWindow(CWnd* target) { g_target = target; }
