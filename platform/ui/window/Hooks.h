// Thread hooks: functions a program installs to see keyboard and mouse input,
// retrieved messages, sent messages and the messages of modal loops before
// the windows do. A hook for thread 0 serves every thread of the process.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

inline constexpr int WH_MSGFILTER = -1;
inline constexpr int WH_KEYBOARD = 2;
inline constexpr int WH_GETMESSAGE = 3;
inline constexpr int WH_CALLWNDPROC = 4;
inline constexpr int WH_CBT = 5;
inline constexpr int WH_SYSMSGFILTER = 6;
inline constexpr int WH_MOUSE = 7;
inline constexpr int WH_HARDWARE = 8;
inline constexpr int WH_DEBUG = 9;
inline constexpr int WH_SHELL = 10;
inline constexpr int WH_FOREGROUNDIDLE = 11;
inline constexpr int WH_CALLWNDPROCRET = 12;
inline constexpr int WH_KEYBOARD_LL = 13;
inline constexpr int WH_MOUSE_LL = 14;

inline constexpr int HC_ACTION = 0;
inline constexpr int HC_NOREMOVE = 3;
// The modal loop a WH_MSGFILTER hook is called from.
inline constexpr int MSGF_DIALOGBOX = 0;
inline constexpr int MSGF_MENU = 2;

struct CWPSTRUCT {
    LPARAM lParam;
    WPARAM wParam;
    UINT message;
    HWND hwnd;
};

struct CWPRETSTRUCT {
    LRESULT lResult;
    LPARAM lParam;
    WPARAM wParam;
    UINT message;
    HWND hwnd;
};

struct MOUSEHOOKSTRUCT {
    POINT pt;
    HWND hwnd;
    UINT wHitTestCode;
    ULONG_PTR dwExtraInfo;
};

// Installs `procedure` at the head of the chain of `type` for thread
// `threadId` (0: every thread). The layer calls WH_KEYBOARD, WH_MOUSE,
// WH_GETMESSAGE, WH_CALLWNDPROC, WH_CALLWNDPROCRET and WH_MSGFILTER hooks;
// the other thread types are accepted and never called, as no such events
// arise here. Null for an unknown type, the journal types or a null
// procedure.
TRESK_API HHOOK SetWindowsHookExW(int type, HOOKPROC procedure, HINSTANCE module, DWORD threadId);
TRESK_API BOOL UnhookWindowsHookEx(HHOOK hook);
// Calls the hook after `hook` in its chain; 0 at the end of the chain.
TRESK_API LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);
// Offers a message of a modal loop to the WH_MSGFILTER hooks; TRUE when one
// of them dealt with it.
TRESK_API BOOL CallMsgFilterW(MSG* msg, int code);

namespace tresk::ui {

// Whether the calling thread has hooks of `type`.
TRESK_TESTABLE bool HasHooks(int type);
// Runs the calling thread's chain of `type` and returns what its first hook
// returned (0 without hooks).
TRESK_TESTABLE LRESULT CallHooks(int type, int code, WPARAM wParam, LPARAM lParam);

}  // namespace tresk::ui
