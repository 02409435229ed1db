// CToolTipCtrl: the system's tooltip control ("tooltips_class32"). Tools are
// windows (TTF_IDISHWND) or areas of a window; a window tool with
// TTF_SUBCLASS shows its text when the mouse rests on it, through Qt's
// tooltip of the window's widget. Mouse moves over a subclassed tool (the
// tool window, or the window of an area tool) send TTM_WINDOWFROMPOINT to
// the control.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/window/WindowMessages.h>
#include <tresk/platform/ui/window/Wnd.h>

inline constexpr wchar_t TOOLTIPS_CLASSW[] = L"tooltips_class32";

struct TTTOOLINFOW {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    wchar_t* lpszText;
    LPARAM lParam;
    void* lpReserved;
};
using TOOLINFOW = TTTOOLINFOW;
using TOOLINFO = TTTOOLINFOW;

inline constexpr UINT TTF_IDISHWND = 0x0001;
inline constexpr UINT TTF_CENTERTIP = 0x0002;
inline constexpr UINT TTF_SUBCLASS = 0x0010;

inline constexpr UINT TTM_ACTIVATE = WM_USER + 1;
inline constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
inline constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
// Sent by the control to itself when the mouse moves over one of its
// subclassed tools; lParam points to the cursor's screen position. The
// default answer is the window at that point.
inline constexpr UINT TTM_WINDOWFROMPOINT = WM_USER + 16;
inline constexpr UINT TTM_GETDELAYTIME = WM_USER + 21;
inline constexpr UINT TTM_ADDTOOLW = WM_USER + 50;
inline constexpr UINT TTM_DELTOOLW = WM_USER + 51;
inline constexpr UINT TTM_NEWTOOLRECTW = WM_USER + 52;
inline constexpr UINT TTM_GETTOOLINFOW = WM_USER + 53;
inline constexpr UINT TTM_GETTEXTW = WM_USER + 56;
inline constexpr UINT TTM_UPDATETIPTEXTW = WM_USER + 57;

// The delays of TTM_SETDELAYTIME and TTM_GETDELAYTIME, in milliseconds.
inline constexpr WPARAM TTDT_AUTOMATIC = 0;
inline constexpr WPARAM TTDT_RESHOW = 1;
inline constexpr WPARAM TTDT_AUTOPOP = 2;
inline constexpr WPARAM TTDT_INITIAL = 3;

class TRESK_API CToolTipCtrl : public CWnd {
public:
    using CWnd::Create;
    // A hidden popup window owned by `pParentWnd`.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    void SetDelayTime(UINT nDelay, int iTime);
    int GetDelayTime(DWORD dwDuration) const;
    int GetToolCount() const;
    // The text of the tool of `pWnd` (a window tool, or the area `nIDTool`
    // of it); empty when there is none.
    void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
};
