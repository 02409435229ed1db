// Beeps through Qt: the desktop's bell has one sound for every type.
#include <tresk/platform/ui/dialogs/MessageBeep.h>

#include <QApplication>

#include <tresk/platform/ui/window/UiApplication.h>

BOOL MessageBeep(UINT) {
    if (!tresk::ui::EnsureApplication()) return FALSE;
    QApplication::beep();
    return TRUE;
}
