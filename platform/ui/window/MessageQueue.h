// Sending and posting messages. A sent message runs the window's procedure
// at once on the window's thread (a sender on another thread waits for it); a
// posted message waits in the queue of the window's thread until a message
// loop, or the layer's wake-up from Qt, dispatches it.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

TRESK_API LRESULT SendMessageW(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
TRESK_API BOOL PostMessageW(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Posts to a thread's own queue (a message without a window); FALSE for a
// thread that has no queue yet (one that never took part in messaging).
TRESK_API BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
TRESK_API void PostQuitMessage(int exitCode);

inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;
inline constexpr UINT PM_NOYIELD = 0x0002;
// The window filter that selects only thread messages.
inline const HWND HWND_THREAD_MESSAGES = reinterpret_cast<HWND>(static_cast<INT_PTR>(-1));

// Messages posted for `hWnd` (and its descendants; null: every window of the
// thread and the thread's own messages; -1: the thread's own messages only)
// whose number lies in [filterMin, filterMax] (both 0: every number).
TRESK_API BOOL PeekMessageW(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax, UINT removeFlags);
// Waits for such a message; FALSE when it is WM_QUIT, -1 for a null msg.
TRESK_API BOOL GetMessageW(MSG* msg, HWND hWnd, UINT filterMin, UINT filterMax);
// Waits until a message is posted to the calling thread (or sent to one of
// its windows, or a Qt event arrives on the interface thread).
TRESK_API BOOL WaitMessage();
TRESK_API BOOL TranslateMessage(const MSG* msg);
TRESK_API LRESULT DispatchMessageW(const MSG* msg);
// TRUE while the calling thread runs a message sent from another thread.
TRESK_API BOOL InSendMessage();

// A process-wide message number for `name` (compared without regard to
// case), in 0xC000 to 0xFFFF; 0 for a null or empty name.
TRESK_API UINT RegisterWindowMessageW(const wchar_t* name);

// Runs the message filter and thread hooks, then the framework's
// pre-translation and the dialog manager: TRUE when the message was dealt
// with and must not be dispatched.
TRESK_API BOOL AfxPreTranslateMessage(MSG* msg);

namespace tresk::ui {

// Dispatches every message waiting for the calling thread (sent ones first)
// and returns how many were dispatched; WM_QUIT stays in the queue.
TRESK_TESTABLE int PumpMessages();

// Used when a window is destroyed: drops the messages waiting for it.
void RemovePostedMessagesOf(HWND hWnd);
// Used by the timers: drops the calling thread's waiting WM_TIMER of a timer.
void RemoveWaitingTimerMessage(HWND hWnd, UINT_PTR id);
// Used by modal loops: waits for something to do (a Qt event, a posted or
// sent message, or a virtual clock's next timer).
TRESK_TESTABLE void WaitForWork();

}  // namespace tresk::ui
