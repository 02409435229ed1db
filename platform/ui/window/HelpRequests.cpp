// WM_HELP from F1 and its way up the window tree.
#include <tresk/platform/ui/window/HelpRequests.h>

#include <tresk/platform/ui/window/Input.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowMessages.h>

namespace tresk::ui {

// Fills a HELPINFO on the stack and sends it synchronously, so the pointer stays valid while
// PassHelpRequestOn carries it upwards in nested sends.
void RequestHelp(HWND window) {
    HELPINFO info{};
    info.cbSize = sizeof info;
    info.iContextType = HELPINFO_WINDOW;
    info.iCtrlId = GetDlgCtrlID(window);
    info.hItemHandle = window;
    info.dwContextId = GetWindowContextHelpId(window);
    GetCursorPos(&info.MousePos);
    SendMessageW(window, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
}

// The record is not rewritten on the way, so an ancestor still finds the window that first asked
// in hItemHandle.
LRESULT PassHelpRequestOn(HWND window, LPARAM helpInfo) {
    const HWND next = GetParent(window);
    return next ? SendMessageW(next, WM_HELP, 0, helpInfo) : 0;
}

}  // namespace tresk::ui
