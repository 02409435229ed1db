// Qt's events become the framework's messages here. Input goes through the
// hooks, the pre-translation and the window procedures; it reaches the Qt
// widget's own handling only when the window's class processed it by
// default. Paint, geometry, focus, activation and close events become the
// messages that tell windows about them.
#include <tresk/platform/ui/window/QtEventBridge.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <atomic>

#include <tresk/platform/system/Clock.h>
#include <tresk/platform/ui/window/ControlColors.h>
#include <tresk/platform/ui/window/Hooks.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/UiThreadState.h>
#include <tresk/platform/ui/window/WindowClass.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowMessages.h>
#include <tresk/platform/ui/window/WindowRecord.h>
#include <tresk/platform/ui/window/WindowStyles.h>

namespace tresk::ui {
namespace {

// An event filter on the application finds the window behind a widget, builds the matching message
// and delivers it before Qt's own handling. For input, paint and context menu events a frame is
// pushed on the thread's qtEvents stack; if its reachedDefault flag is still false afterwards, the
// event is used up and Qt does not see it. Geometry, focus and activation events update the
// framework and then go on to Qt. Other threads can post a wake event to the bridge object, which
// runs ProcessWakeUp on the bridge's thread. InstallEventBridge must have run with an application
// present before any of this works.
const QEvent::Type kWakeEvent = static_cast<QEvent::Type>(QEvent::User + 0x7E5);
constexpr WPARAM kSystemCommandClose = 0xF060;

// These three are atomic because WakeInterfaceThread is meant to be called from other threads
// while the interface thread installs, removes or serves the bridge.
std::atomic<QObject*> g_bridge{nullptr};
std::atomic<DWORD> g_interfaceThread{0};
std::atomic<bool> g_wakePending{false};

// Translates a Qt key to a virtual key code. Letters, digits and function keys are contiguous in
// both numberings, so an offset is enough: Key_C is 2 past Key_A and gives 'C'. The rest go
// through the switch, and 0 means there is no code.
UINT KeyOf(const QKeyEvent& event) {
    const int key = event.key();
    const bool keypad = event.modifiers() & Qt::KeypadModifier;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<UINT>('A' + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // The keypad flag tells apart keys that Qt gives the same code: Key_5 becomes VK_NUMPAD0 +
        // 5 on the keypad and '5' elsewhere.
        return keypad ? VK_NUMPAD0 + static_cast<UINT>(key - Qt::Key_0) : static_cast<UINT>('0' + (key - Qt::Key_0));
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; here it is Tab again, and the Shift state in
    // keyState tells the direction.
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_Meta: return VK_LWIN;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Asterisk: return keypad ? VK_MULTIPLY : 0;
    case Qt::Key_Plus: return keypad ? VK_ADD : 0xBB;
    case Qt::Key_Minus: return keypad ? VK_SUBTRACT : 0xBD;
    case Qt::Key_Period: return keypad ? VK_DECIMAL : 0xBE;
    case Qt::Key_Slash: return keypad ? VK_DIVIDE : 0xBF;
    case Qt::Key_Comma: return 0xBC;
    case Qt::Key_Semicolon: return 0xBA;
    // OnKey then sends no key message, but still delivers the text of the press as characters.
    default: return 0;
    }
}

// Builds the MK_ flags from the buttons that are down after the event, so the message for a press
// includes the pressed button and the one for a release does not.
UINT MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    UINT keys = 0;
    if (buttons & Qt::LeftButton) keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton) keys |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) keys |= MK_MBUTTON;
    if (buttons & Qt::BackButton) keys |= MK_XBUTTON1;
    if (buttons & Qt::ForwardButton) keys |= MK_XBUTTON2;
    if (modifiers & Qt::ShiftModifier) keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) keys |= MK_CONTROL;
    return keys;
}

// The window message of a mouse event, 0 for buttons the layer does not map.
UINT MouseMessage(const QMouseEvent& event, bool doubleClicks) {
    const QEvent::Type type = event.type();
    if (type == QEvent::MouseMove) return WM_MOUSEMOVE;
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    // A window class without CS_DBLCLKS gets a second plain button-down instead of a double click,
    // since Qt sends the double click in place of the second press.
    const bool twice = type == QEvent::MouseButtonDblClick && doubleClicks;
    switch (event.button()) {
    case Qt::LeftButton: return twice ? WM_LBUTTONDBLCLK : press ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    case Qt::RightButton: return twice ? WM_RBUTTONDBLCLK : press ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    case Qt::MiddleButton: return twice ? WM_MBUTTONDBLCLK : press ? WM_MBUTTONDOWN : WM_MBUTTONUP;
    case Qt::BackButton:
    case Qt::ForwardButton: return twice ? WM_XBUTTONDBLCLK : press ? WM_XBUTTONDOWN : WM_XBUTTONUP;
    default: return 0;
    }
}

bool IsMouseMessage(UINT message) { return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST; }

// Keeps the key state that GetKeyState reports in step with the input.
void NoteInputState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    BYTE* keys = ThreadState().keyState;
    // 0x80 is the high bit, which marks a key as down in a key state table. Writing 0 for the
    // others clears keys released while the input went elsewhere.
    const auto set = [keys](UINT key, bool down) { keys[key] = down ? 0x80 : 0; };
    set(VK_SHIFT, modifiers & Qt::ShiftModifier);
    set(VK_CONTROL, modifiers & Qt::ControlModifier);
    set(VK_MENU, modifiers & Qt::AltModifier);
    set(VK_LBUTTON, buttons & Qt::LeftButton);
    set(VK_RBUTTON, buttons & Qt::RightButton);
    set(VK_MBUTTON, buttons & Qt::MiddleButton);
}

// Runs one input message through hooks, pre-translation and dispatch; true
// when the Qt event is used up.
bool DeliverInput(MSG msg) {
    // Deliveries can nest when a handler causes further events. Each one pushes and pops its own
    // frame, so after a nested one returns, back() is this call's frame again.
    auto& frames = ThreadState().qtEvents;
    frames.push_back(QtEventFrame{msg.hwnd, msg.message, false});
    bool discarded = false;
    if (IsMouseMessage(msg.message)) {
        MOUSEHOOKSTRUCT mouse{msg.pt, msg.hwnd, static_cast<UINT>(HTCLIENT), 0};
        // The hooks run only if there are some, and a nonzero result discards the message. A
        // discarded message never reaches default processing, so the Qt event counts as used up
        // and the widget does not see it either.
        discarded = HasHooks(WH_MOUSE) && CallHooks(WH_MOUSE, HC_ACTION, msg.message, reinterpret_cast<LPARAM>(&mouse));
    } else if (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP || msg.message == WM_SYSKEYDOWN ||
               msg.message == WM_SYSKEYUP) {
        discarded = HasHooks(WH_KEYBOARD) && CallHooks(WH_KEYBOARD, HC_ACTION, msg.wParam, msg.lParam);
    }
    if (!discarded) {
        if (HasHooks(WH_GETMESSAGE)) {
            CallHooks(WH_GETMESSAGE, HC_ACTION, PM_REMOVE, reinterpret_cast<LPARAM>(&msg));
            // A hook may rewrite the message through the pointer. The frame has to name the window
            // and message that are really dispatched, not those that came in.
            frames.back().hwnd = msg.hwnd;
            frames.back().message = msg.message;
        }
        // A message taken by the pre-translation, such as an accelerator, is not dispatched and so
        // leaves the frame marked as used.
        if (!AfxPreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // Must be read before the pop, which discards the frame.
    const bool used = !frames.back().reachedDefault;
    frames.pop_back();
    return used;
}

// Sends a message that stands for a Qt event; true when the event is used up.
bool SendForEvent(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The same frame protocol as DeliverInput, but the message is sent straight to the window
    // procedure, without hooks or pre-translation.
    auto& frames = ThreadState().qtEvents;
    frames.push_back(QtEventFrame{hWnd, message, false});
    SendMessageW(hWnd, message, wParam, lParam);
    const bool used = !frames.back().reachedDefault;
    frames.pop_back();
    return used;
}

// Converts a position in the receiving widget to client coordinates. The receiver may be an inner
// widget of the window's widget, so the point is first mapped to the latter and then reduced by
// the client origin: (12, 40) with origin (2, 22) gives (10, 18).
POINT ClientPoint(const WindowRecord& record, QWidget* receiver, const QPointF& position) {
    QPoint local = position.toPoint();
    if (receiver != record.widget && record.widget) local = receiver->mapTo(record.widget, local);
    const QPoint origin = record.ClientOriginInWidget();
    return POINT{local.x() - origin.x(), local.y() - origin.y()};
}

bool OnMouse(QWidget* receiver, QMouseEvent& event) {
    HWND hWnd = WindowOfWidget(receiver, true);
    WindowPointer record = FindWindowRecord(hWnd);
    if (!record) return false;
    const UINT message = MouseMessage(event, record->windowClass->style & CS_DBLCLKS);
    if (!message) return false;
    // Computed for the window under the receiver, before capture can replace hWnd, because the
    // position is relative to that widget.
    POINT point = ClientPoint(*record, receiver, event.position());
    const HWND capture = ThreadState().capture;
    // The window holding the capture gets the mouse input instead. The two windows have different
    // client origins, so the point goes through screen coordinates. A captured handle that is no
    // longer a window is ignored.
    if (capture && capture != hWnd && IsWindow(capture)) {
        ClientToScreen(hWnd, &point);
        ScreenToClient(capture, &point);
        hWnd = capture;
    }
    NoteInputState(event.modifiers(), event.buttons());
    WPARAM wParam = MouseKeys(event.buttons(), event.modifiers());
    if (message == WM_XBUTTONDOWN || message == WM_XBUTTONUP || message == WM_XBUTTONDBLCLK) {
        // The high word names the extra button, since both share the same messages: 1 for back, 2
        // for forward.
        wParam |= static_cast<WPARAM>(event.button() == Qt::BackButton ? 1 : 2) << 16;
    }
    const QPoint global = event.globalPosition().toPoint();
    // The cast to WORD keeps the low 16 bits, so a negative coordinate, usual during capture,
    // survives: -5 is stored as 0xFFFB and read back as signed -5.
    const MSG msg{hWnd, message, wParam, MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y)),
                  GetTickCount(), POINT{global.x(), global.y()}};
    return DeliverInput(msg);
}

bool OnWheel(QWidget* receiver, QWheelEvent& event) {
    const HWND hWnd = WindowOfWidget(receiver, true);
    if (!hWnd) return false;
    const QPoint global = event.globalPosition().toPoint();
    // Qt and the message use the same unit, 120 for one notch of a common wheel. The value travels
    // in the high word and keeps its sign there; negative means toward the user.
    const int delta = event.angleDelta().y();
    // Unlike the other mouse messages, the wheel message carries screen coordinates, so no client
    // mapping is done.
    const MSG msg{hWnd, WM_MOUSEWHEEL,
                  MAKEWPARAM(MouseKeys(event.buttons(), event.modifiers()), static_cast<WORD>(static_cast<SHORT>(delta))),
                  MAKELPARAM(static_cast<WORD>(global.x()), static_cast<WORD>(global.y())), GetTickCount(),
                  POINT{global.x(), global.y()}};
    return DeliverInput(msg);
}

bool OnKey(QWidget* receiver, QKeyEvent& event) {
    // A key event goes to the focus widget first; the copies Qt passes on to
    // the parents of a widget that ignored it are not new keys.
    if (receiver != QApplication::focusWidget()) return false;
    const HWND hWnd = WindowOfWidget(receiver, true);
    if (!hWnd) return false;
    const UINT key = KeyOf(event);
    const bool alt = event.modifiers() & Qt::AltModifier;
    const bool press = event.type() == QEvent::KeyPress;
    NoteInputState(event.modifiers(), QGuiApplication::mouseButtons());
    // Set after NoteInputState, so that for Shift, Control and Alt the key's own press or release
    // has the last word over the modifier flags.
    if (key) ThreadState().keyState[key] = press ? 0x80 : 0;
    // The low word is the repeat count, 1 here. Bit 29 marks Alt, bit 30 a key that was already
    // down and bit 31 a release: a first press gives 1, an auto-repeat 0x40000001 and a release
    // 0xC0000001.
    LPARAM flags = 1;
    if (alt) flags |= LPARAM(1) << 29;
    if (!press || event.isAutoRepeat()) flags |= LPARAM(1) << 30;
    if (!press) flags |= LPARAM(1) << 31;
    const QPoint cursor = QCursor::pos();
    const POINT point{cursor.x(), cursor.y()};
    if (key) {
        const UINT message = press ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
        // A key-down the window handled itself produces no characters. Only when it reached
        // default processing does the text of the event follow.
        if (DeliverInput(MSG{hWnd, message, key, flags, GetTickCount(), point})) return true;
    }
    if (!press) return false;
    bool used = false;
    const std::wstring text = event.text().toStdWString();
    for (const wchar_t character : text) {
        // The key-down or an earlier character may have destroyed the window, for example by
        // closing a dialog.
        if (!IsWindow(hWnd)) break;
        // One event can carry several characters; a single one that the window handles is enough
        // to keep the event from Qt.
        used |= DeliverInput(MSG{hWnd, alt ? WM_SYSCHAR : WM_CHAR, static_cast<WPARAM>(character), flags,
                                 GetTickCount(), point});
    }
    return used;
}

bool OnPaint(QWidget* receiver, QPaintEvent& event) {
    // Done before the lookup, so it also applies to widgets that have no window of their own.
    RefreshControlColors(receiver, event.rect());
    const HWND hWnd = WindowOfWidget(receiver, false);
    if (!hWnd) return false;
    auto& paints = ThreadState().paints;
    // Makes the widget and the Qt event available to painting code called during WM_PAINT. The
    // entry holds a pointer to the event, which is valid only during this call, so it is popped
    // right after the send.
    paints.push_back(PaintFrame{hWnd, receiver, &event});
    const bool used = SendForEvent(hWnd, WM_PAINT, 0, 0);
    paints.pop_back();
    return used;
}

// A top-level window that the user (through the window manager) sizes is
// asked first with WM_SIZING, which may change the rectangle; true when it
// did. The dragged edge is the one that moved, the bottom-right corner when
// both or neither of a pair did.
bool SizingFromOutside(HWND hWnd, const RECT& old, RECT& rect) {
    // Despite the name this is true for any change of width, narrower as well. A plain move
    // changes neither size and asks nothing.
    const bool wider = old.right - old.left != rect.right - rect.left;
    const bool higher = old.bottom - old.top != rect.bottom - rect.top;
    if (!wider && !higher) return false;
    // The left edge was dragged only if it moved while the right one stayed: 100 to 300 becoming
    // 80 to 300 is a drag on the left, 100 to 340 one on the right.
    const bool left = wider && old.left != rect.left && old.right == rect.right;
    const bool top = higher && old.top != rect.top && old.bottom == rect.bottom;
    WPARAM edge = WMSZ_BOTTOMRIGHT;
    if (wider && higher) {
        edge = left ? (top ? WMSZ_TOPLEFT : WMSZ_BOTTOMLEFT) : (top ? WMSZ_TOPRIGHT : WMSZ_BOTTOMRIGHT);
    } else if (wider) {
        edge = left ? WMSZ_LEFT : WMSZ_RIGHT;
    } else {
        edge = top ? WMSZ_TOP : WMSZ_BOTTOM;
    }
    // The window writes its answer into rect through the pointer, so the proposal is kept to tell
    // whether it changed.
    const RECT asked = rect;
    SendMessageW(hWnd, WM_SIZING, edge, reinterpret_cast<LPARAM>(&rect));
    return asked.left != rect.left || asked.top != rect.top || asked.right != rect.right || asked.bottom != rect.bottom;
}

// Qt moved or resized a widget (the window manager, or a layout): the record
// follows and the window is told.
void OnGeometry(QWidget* receiver) {
    const HWND hWnd = WindowOfWidget(receiver, false);
    const WindowPointer record = FindWindowRecord(hWnd);
    if (!record) return;
    const QRect geometry = receiver->geometry();
    // Adds width and height instead of using QRect's right() and bottom(), which are one less than
    // the exclusive edges of a RECT.
    RECT rect{geometry.left(), geometry.top(), geometry.left() + geometry.width(), geometry.top() + geometry.height()};
    if (record->IsChild()) {
        const WindowPointer parent = FindWindowRecord(record->parent);
        // Qt places a child relative to the parent widget, the record relative to the parent's
        // client area; the client origin is the difference.
        const QPoint origin = parent ? parent->ClientOriginInWidget() : QPoint(0, 0);
        rect = RECT{rect.left - origin.x(), rect.top - origin.y(), rect.right - origin.x(), rect.bottom - origin.y()};
    } else {
        const RECT margins = record->NonClientMargins();
        // The record of a top-level window includes its non-client margins, which the widget's
        // geometry leaves out, so each edge moves outward: left 10 with a margin of 4 is recorded
        // as 6.
        rect = RECT{rect.left - margins.left, rect.top - margins.top, rect.right + margins.right, rect.bottom + margins.bottom};
    }
    const RECT old = record->rect;
    // If one change brings both a Move and a Resize event, the first can record the whole
    // geometry, and the second then stops here without repeating the messages.
    if (old.left == rect.left && old.top == rect.top && old.right == rect.right && old.bottom == rect.bottom) return;
    if (!record->IsChild() && SizingFromOutside(hWnd, old, rect)) {
        // The window changed the size it is dragged to (a minimum size, say):
        // the widget takes that size, and its own geometry event follows.
        const RECT margins = record->NonClientMargins();
        // Takes the margins off again, the reverse of the step above: 200 wide with 4 on each side
        // gives a widget of 192. The size is held at 0 when the margins exceed the rectangle.
        receiver->setGeometry(rect.left + margins.left, rect.top + margins.top,
                              std::max<LONG>(0, rect.right - rect.left - margins.left - margins.right),
                              std::max<LONG>(0, rect.bottom - rect.top - margins.top - margins.bottom));
        // The record still has the old rectangle, so the geometry event that follows sees a
        // difference and sends the messages.
        return;
    }
    // Stored before the messages go out, so handlers that look at the window find its new place,
    // and a nested geometry event compares against it.
    record->rect = rect;
    const RECT margins = record->NonClientMargins();
    if (old.left != rect.left || old.top != rect.top) {
        // WM_MOVE reports the corner of the client area, not the outer corner, so the margins are
        // added back.
        SendMessageW(hWnd, WM_MOVE, 0, MAKELPARAM(rect.left + margins.left, rect.top + margins.top));
    }
    if (old.right - old.left != rect.right - rect.left || old.bottom - old.top != rect.bottom - rect.top) {
        RECT client{};
        GetClientRect(hWnd, &client);
        SendMessageW(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    }
}

// Has two roles: as a filter it sees the application's events before their receivers do, and as a
// receiver it takes the wake event posted to it.
class Bridge : public QObject {
public:
    using QObject::QObject;

    bool event(QEvent* event) override {
        if (event->type() != kWakeEvent) return QObject::event(event);
        // Cleared before the work, not after it: a wake-up requested while ProcessWakeUp runs then
        // posts a new event instead of being lost.
        g_wakePending = false;
        ProcessWakeUp();
        return true;
    }

    bool eventFilter(QObject* object, QEvent* event) override {
        // Events for other objects, among them Qt's own QWindow, pass untouched; the static_cast
        // below is valid only after this test.
        if (!object->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(object);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            return OnMouse(widget, static_cast<QMouseEvent&>(*event));
        case QEvent::Wheel:
            return OnWheel(widget, static_cast<QWheelEvent&>(*event));
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return OnKey(widget, static_cast<QKeyEvent&>(*event));
        case QEvent::Paint:
            return OnPaint(widget, static_cast<QPaintEvent&>(*event));
        case QEvent::Move:
        case QEvent::Resize:
            OnGeometry(widget);
            // False lets the widget handle the event too, since its layout and contents depend on
            // it.
            return false;
        case QEvent::FocusIn:
            if (const HWND hWnd = WindowOfWidget(widget, true)) ChangeFocus(hWnd);
            return false;
        case QEvent::WindowActivate:
            // Qt tells every widget of the window; the window is what counts.
            if (widget->isWindow()) {
                if (const HWND hWnd = WindowOfWidget(widget, false)) NoteActivation(hWnd);
            }
            return false;
        case QEvent::ContextMenu: {
            const HWND hWnd = WindowOfWidget(widget, true);
            if (!hWnd) return false;
            const auto& menuEvent = static_cast<QContextMenuEvent&>(*event);
            const QPoint global = menuEvent.globalPos();
            // A menu asked for by keyboard has no mouse position; both words 0xFFFF, read as (-1,
            // -1), tell the window so.
            const LPARAM position = menuEvent.reason() == QContextMenuEvent::Keyboard
                                        ? MAKELPARAM(0xFFFF, 0xFFFF)
                                        : MAKELPARAM(static_cast<WORD>(global.x()), static_cast<WORD>(global.y()));
            return SendForEvent(hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hWnd), position);
        }
        case QEvent::Close: {
            const HWND hWnd = WindowOfWidget(widget, false);
            if (!hWnd) return false;
            // The window decides; destroying it removes the widget.
            event->ignore();
            // Takes the same path as the Close command of a system menu, so the window can refuse
            // or ask first.
            SendMessageW(hWnd, WM_SYSCOMMAND, kSystemCommandClose, 0);
            return true;
        }
        default:
            return false;
        }
    }
};

}  // namespace

void InstallEventBridge() {
    // QPointer becomes null when the application is destroyed, so a later application gets a
    // bridge of its own even at the same address.
    static QPointer<QObject> installedOn;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || installedOn == application) return;
    installedOn = application;
    // The application is the parent and deletes the bridge with itself; the destroyed handler then
    // clears g_bridge, so no one posts to a dead object.
    auto* bridge = new Bridge(application);
    application->installEventFilter(bridge);
    // The calling thread becomes the interface thread, so the first call belongs on the
    // application's thread. The id is stored before g_bridge, so a thread that sees the bridge
    // also finds the id.
    g_interfaceThread = GetCurrentThreadId();
    g_bridge = bridge;
    QObject::connect(bridge, &QObject::destroyed, [] { g_bridge = nullptr; });
}

// The pointer is cleared before the deletion, so later wake-ups find null. Without a bridge this
// deletes null, which does nothing.
void RemoveEventBridge() { delete g_bridge.exchange(nullptr); }

// Installs the bridge on first use; the result is null while there is no application.
QObject* BridgeObject() {
    InstallEventBridge();
    return g_bridge.load();
}

DWORD InterfaceThreadId() { return g_interfaceThread.load(); }

void WakeInterfaceThread() {
    QObject* bridge = g_bridge.load();
    // Wake-ups are merged: three calls before the event is served post one event. The bridge is
    // tested first, so a call without one does not leave the flag set and block later wake-ups.
    if (!bridge || g_wakePending.exchange(true)) return;
    // postEvent may be called from any thread and takes ownership of the event.
    QCoreApplication::postEvent(bridge, new QEvent(kWakeEvent));
}

bool ProcessQtEvents(bool wait) {
    // Qt holds back deleteLater requests until control returns to its own event loop. Events are
    // pumped from outside that loop here, so the deletions are carried out explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher) return false;
    // With wait set, the call blocks until there is something to process; otherwise it handles
    // what is pending and returns. The result tells whether any event was processed.
    return dispatcher->processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
}

}  // namespace tresk::ui
