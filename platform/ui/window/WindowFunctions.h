// The system's window functions: creating and destroying windows, their text,
// stored values, relations, places and state, and the system metrics that
// the layer's frames use. Functions given a handle that names no window fail
// (0, FALSE or null) and do nothing.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

// Window classes. A class name compares without regard to case.
TRESK_API ATOM RegisterClassW(const WNDCLASSW* windowClass);
TRESK_API ATOM RegisterClassExW(const WNDCLASSEXW* windowClass);
TRESK_API BOOL UnregisterClassW(const wchar_t* className, HINSTANCE instance);
TRESK_API BOOL GetClassInfoW(HINSTANCE instance, const wchar_t* className, WNDCLASSW* windowClass);
TRESK_API int GetClassNameW(HWND hWnd, wchar_t* className, int maxCount);
// Registers (once) a class with the given style, cursor, brush and icon, and
// returns its name; the text stays valid for the process.
TRESK_API const wchar_t* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                             HICON icon = nullptr);

TRESK_API HWND CreateWindowExW(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style, int x, int y,
                               int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
TRESK_API BOOL DestroyWindow(HWND hWnd);
TRESK_API BOOL IsWindow(HWND hWnd);

TRESK_API LRESULT DefWindowProcW(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
TRESK_API LRESULT CallWindowProcW(WNDPROC procedure, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

TRESK_API BOOL SetWindowTextW(HWND hWnd, const wchar_t* text);
TRESK_API int GetWindowTextW(HWND hWnd, wchar_t* buffer, int maxCount);
TRESK_API int GetWindowTextLengthW(HWND hWnd);

TRESK_API LONG_PTR GetWindowLongPtrW(HWND hWnd, int index);
TRESK_API LONG_PTR SetWindowLongPtrW(HWND hWnd, int index, LONG_PTR value);
TRESK_API LONG GetWindowLongW(HWND hWnd, int index);
TRESK_API LONG SetWindowLongW(HWND hWnd, int index, LONG value);

TRESK_API HWND GetParent(HWND hWnd);
TRESK_API HWND SetParent(HWND child, HWND newParent);
TRESK_API HWND GetAncestor(HWND hWnd, UINT flags);
TRESK_API HWND GetWindow(HWND hWnd, UINT command);
TRESK_API HWND GetTopWindow(HWND hWnd);
// The window to bring forward for a top-level window: the active window
// when it owns that, else the window itself; null for a stale handle.
TRESK_API HWND GetLastActivePopup(HWND hWnd);
TRESK_API HWND GetDlgItem(HWND dialog, int id);
TRESK_API int GetDlgCtrlID(HWND hWnd);
TRESK_API BOOL IsChild(HWND parent, HWND hWnd);
// Calls `callback` for every descendant of `parent` (children before their
// own children) until it returns FALSE.
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
TRESK_API BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam);
// Calls `callback` for every top-level window, the top of the z-order first,
// until it returns FALSE.
TRESK_API BOOL EnumWindows(WNDENUMPROC callback, LPARAM lParam);

TRESK_API BOOL GetWindowRect(HWND hWnd, RECT* rect);
TRESK_API BOOL GetClientRect(HWND hWnd, RECT* rect);
TRESK_API BOOL MoveWindow(HWND hWnd, int x, int y, int width, int height, BOOL repaint);
TRESK_API BOOL SetWindowPos(HWND hWnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
TRESK_API BOOL ClientToScreen(HWND hWnd, POINT* point);
TRESK_API BOOL ScreenToClient(HWND hWnd, POINT* point);
TRESK_API int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
// The window rectangle that a client rectangle needs with the given styles.
TRESK_API BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
TRESK_API HWND WindowFromPoint(POINT point);
TRESK_API HWND ChildWindowFromPoint(HWND parent, POINT point);

TRESK_API BOOL ShowWindow(HWND hWnd, int command);
TRESK_API BOOL IsWindowVisible(HWND hWnd);
TRESK_API BOOL EnableWindow(HWND hWnd, BOOL enable);
TRESK_API BOOL IsWindowEnabled(HWND hWnd);
TRESK_API HWND SetFocus(HWND hWnd);
TRESK_API HWND GetFocus();
TRESK_API HWND SetCapture(HWND hWnd);
TRESK_API BOOL ReleaseCapture();
TRESK_API HWND GetCapture();
TRESK_API HWND SetActiveWindow(HWND hWnd);
TRESK_API HWND GetActiveWindow();
TRESK_API HWND GetForegroundWindow();
TRESK_API BOOL SetForegroundWindow(HWND hWnd);
TRESK_API BOOL InvalidateRect(HWND hWnd, const RECT* rect, BOOL erase);
TRESK_API BOOL UpdateWindow(HWND hWnd);
TRESK_API BOOL IsIconic(HWND hWnd);
// The window's context-help id, which help requests (WM_HELP) carry.
TRESK_API BOOL SetWindowContextHelpId(HWND hWnd, DWORD helpId);
TRESK_API DWORD GetWindowContextHelpId(HWND hWnd);
TRESK_API BOOL IsZoomed(HWND hWnd);

// The thread that created the window; `processId` receives the process id.
TRESK_API DWORD GetWindowThreadProcessId(HWND hWnd, DWORD* processId);
TRESK_API DWORD GetCurrentThreadId();

TRESK_API int GetSystemMetrics(int index);
