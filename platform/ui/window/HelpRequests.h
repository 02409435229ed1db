// Help requests (WM_HELP): F1 on the focused window asks that window for
// help with a HELPINFO record naming it; a window that leaves the request to
// the default processing passes it to its parent (a child window) or its
// owner (a top-level one), so that it climbs until a window answers.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

inline constexpr int HELPINFO_WINDOW = 0x0001;
inline constexpr int HELPINFO_MENUITEM = 0x0002;

// The lParam of WM_HELP.
struct HELPINFO {
    UINT cbSize;
    int iContextType;
    int iCtrlId;
    HANDLE hItemHandle;
    DWORD_PTR dwContextId;
    POINT MousePos;
};
using LPHELPINFO = HELPINFO*;

namespace tresk::ui {

// Sends WM_HELP about `window` to it: the window's control id and
// context-help id, and the cursor's position. Internal to the window layer's
// default processing of F1.
void RequestHelp(HWND window);
// The default processing of WM_HELP: the request goes on to the parent or
// owner unchanged; 0 when there is none.
LRESULT PassHelpRequestOn(HWND window, LPARAM helpInfo);

}  // namespace tresk::ui
