// CThreadHooks: hooks of the calling thread whose calls become messages to a
// target window: a hook of type T sends message 1724 + T with the address of
// the message record (the hook code and wParam) as wParam and the hook's
// lParam. Its state is process-wide, so one instance works at a time, on
// the thread that installed its hooks. Internal to the library.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

class CWnd;

inline constexpr UINT kThreadHookMessageBase = 1724;

// What the target receives through wParam.
struct ThreadHookRecord {
    int code = 0;
    WPARAM wParam = 0;
};

class TRESK_TESTABLE CThreadHooks {
public:
    CThreadHooks();
    // Removes every hook it installed.
    virtual ~CThreadHooks();
    CThreadHooks(const CThreadHooks&) = delete;
    CThreadHooks& operator=(const CThreadHooks&) = delete;

    // Installs a hook of `type` (WH_MSGFILTER, WH_KEYBOARD, WH_GETMESSAGE,
    // WH_CALLWNDPROC, WH_CBT, WH_MOUSE, WH_DEBUG, WH_SHELL,
    // WH_FOREGROUNDIDLE, WH_CALLWNDPROCRET) on the calling thread; false for
    // any other type or when the hook cannot be installed. `position` gets
    // the hook's place in the list.
    bool InstallHook(int type, int* position = nullptr);
    // Removes the first hook of `type`: the result of UnhookWindowsHookEx,
    // FALSE when none is installed.
    BOOL RemoveHook(int type);
    // The window the hooks' messages go to; none while null.
    void SetTargetWindow(CWnd* target);
};
