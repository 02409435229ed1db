// What the window layer keeps per thread: the message being handled, the
// window being created by a CWnd, focus, capture and the active window, and
// the Qt events being turned into messages. Internal to the window layer.
#pragma once

#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

class CWnd;
class QPaintEvent;
class QWidget;

namespace tresk::ui {

// A Qt input or paint event on its way through the window procedures: it goes
// on to the widget's own handling only when the message reached the default
// processing of the window's class.
struct QtEventFrame {
    HWND hwnd;
    UINT message;
    bool reachedDefault;
};

struct PaintFrame {
    HWND hwnd;
    QWidget* widget;
    QPaintEvent* event;
};

struct UiThreadState {
    MSG currentMessage{};
    CWnd* creatingWnd = nullptr;
    HWND focus = nullptr;
    HWND capture = nullptr;
    HWND active = nullptr;
    CWnd* mainWnd = nullptr;
    std::vector<QtEventFrame> qtEvents;
    std::vector<PaintFrame> paints;
    int sentFromOtherThread = 0;
    // The keys and mouse buttons held at the last input event (0x80 down).
    BYTE keyState[256] = {};
    POINT cursor{0, 0};
};

TRESK_TESTABLE UiThreadState& ThreadState();

// Moves the keyboard focus, telling the windows that lose and get it.
void ChangeFocus(HWND hwnd);
// Makes a top-level window the active one, telling both windows.
void NoteActivation(HWND hwnd);

// Called by the default window procedure: the Qt event that produced this
// message, if any, goes on to the widget.
void NoteDefaultProcessing(HWND hwnd, UINT message);

}  // namespace tresk::ui
