// Finding the child control behind the messages a parent passes back.
#include <tresk/platform/ui/window/ChildNotify.h>

#include <tresk/platform/ui/window/OwnerDraw.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowMessages.h>

namespace tresk::ui {

HWND NotifyingChild(HWND parent, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!lParam) return nullptr;
    switch (message) {
    case WM_DRAWITEM: return reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
    case WM_COMPAREITEM: return reinterpret_cast<const COMPAREITEMSTRUCT*>(lParam)->hwndItem;
    case WM_MEASUREITEM:
        // Menus measure with an id of 0; controls have their own ids.
        return wParam ? GetDlgItem(parent, static_cast<int>(wParam)) : nullptr;
    default:
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) return reinterpret_cast<HWND>(lParam);
        return nullptr;
    }
}

}  // namespace tresk::ui
