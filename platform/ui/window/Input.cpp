// Key and cursor state from the input the layer passed on.
#include <tresk/platform/ui/window/Input.h>

#include <QCursor>

#include <tresk/platform/ui/window/UiApplication.h>
#include <tresk/platform/ui/window/UiThreadState.h>

// Reads the calling thread's stored key state. Only bit 0x80 counts: 0x81 gives 0x8000, negative
// as a SHORT, and 0x01 gives 0.
SHORT GetKeyState(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 255) return 0;
    return (tresk::ui::ThreadState().keyState[virtualKey] & 0x80) ? static_cast<SHORT>(0x8000) : 0;
}

SHORT GetAsyncKeyState(int virtualKey) { return GetKeyState(virtualKey); }

BOOL GetCursorPos(POINT* point) {
    if (!point) return FALSE;
    // QCursor is asked only on the interface thread; other threads get their own state's cursor.
    if (tresk::ui::IsInterfaceThread()) {
        const QPoint position = QCursor::pos();
        *point = POINT{position.x(), position.y()};
    } else {
        *point = tresk::ui::ThreadState().cursor;
    }
    return TRUE;
}
