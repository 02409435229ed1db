// Window opacity over the Qt widget's window opacity.
#include <tresk/platform/ui/window/LayeredWindows.h>

#include <QWidget>

#include <tresk/platform/ui/window/WindowWidget.h>

BOOL SetLayeredWindowAttributes(HWND hWnd, COLORREF, BYTE alpha, DWORD flags) {
    QWidget* widget = tresk::ui::WidgetOfWindow(hWnd);
    if (!widget) return FALSE;
    if (flags & LWA_ALPHA) widget->setWindowOpacity(alpha / 255.0);
    return TRUE;
}
