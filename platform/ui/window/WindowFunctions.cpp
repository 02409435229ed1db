// The system's window functions over the layer's window records and their Qt
// widgets.
#include <tresk/platform/ui/window/WindowFunctions.h>

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/gdi/GdiObjects.h>
#include <tresk/platform/ui/gdi/IconImage.h>
#include <tresk/platform/ui/gdi/Icons.h>
#include <tresk/platform/ui/window/HelpRequests.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/QtText.h>
#include <tresk/platform/ui/window/Timers.h>
#include <tresk/platform/ui/window/UiApplication.h>
#include <tresk/platform/ui/window/UiThreadState.h>
#include <tresk/platform/ui/window/WindowClass.h>
#include <tresk/platform/ui/window/WindowMessages.h>
#include <tresk/platform/ui/window/WindowRecord.h>
#include <tresk/platform/ui/window/WindowStyles.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace tresk::ui {
namespace {

// Compared after the low four bits of wParam are masked off, so 0xF063 counts as this command too.
constexpr WPARAM kSystemCommandClose = 0xF060;

// The record of a window the calling thread may change: windows belong to
// the thread that made them.
WindowPointer Own(HWND hWnd) {
    // Gives null both for an unknown handle and for a window of another thread, so callers treat
    // the two alike. The returned pointer keeps the record alive even when a message handler
    // destroys the window meanwhile.
    WindowPointer record = FindWindowRecord(hWnd);
    if (!record || record->threadId != GetCurrentThreadId()) return nullptr;
    return record;
}

// Adds up offsets along the parent chain, because a child's `rect` is relative to its parent's
// client area. With a top-level window at (100, 100), margins of 4 left and 27 top, and a child
// without margins at (10, 20), the child's origin is (114, 147).
POINT ClientOriginOnScreen(const WindowRecord& record) {
    const RECT margins = record.NonClientMargins();
    POINT origin{record.rect.left + margins.left, record.rect.top + margins.top};
    if (record.IsChild()) {
        if (const WindowPointer parent = FindWindowRecord(record.parent)) {
            const POINT parentOrigin = ClientOriginOnScreen(*parent);
            origin.x += parentOrigin.x;
            origin.y += parentOrigin.y;
        }
    }
    return origin;
}

// The outer rectangle, without the window's own margins: a child with rect (10, 20, 60, 40) in a
// parent whose client origin is (104, 127) gives (114, 147, 164, 167). A top-level `rect` is in
// screen coordinates already.
RECT WindowRectOnScreen(const WindowRecord& record) {
    RECT rect = record.rect;
    if (record.IsChild()) {
        if (const WindowPointer parent = FindWindowRecord(record.parent)) {
            const POINT origin = ClientOriginOnScreen(*parent);
            rect.left += origin.x;
            rect.right += origin.x;
            rect.top += origin.y;
            rect.bottom += origin.y;
        }
    }
    return rect;
}

void SetRecordText(WindowRecord& record, const wchar_t* text) {
    // A value in the integer resource range is not a pointer to text and must not be read; it
    // gives an empty text, as null does.
    record.text = (text && !IS_INTRESOURCE(text)) ? CString(text) : CString();
    if (!record.IsChild() && record.widget) record.widget->setWindowTitle(ToQString(record.text.View()));
}

int CopyText(const CString& text, wchar_t* buffer, WPARAM capacity) {
    if (!buffer || capacity == 0) return 0;
    // `capacity` counts the terminator: for a text of five characters and a capacity of 4, three
    // are copied and 3 is returned. The inner minimum keeps a huge WPARAM from turning negative as
    // an int.
    const int copied = std::min<int>(text.GetLength(), static_cast<int>(std::min<WPARAM>(capacity - 1, 0x7FFFFFFF)));
    std::copy_n(text.GetString(), copied, buffer);
    buffer[copied] = L'\0';
    return copied;
}

QWidget* MakeWidget(WindowRecord& record, QWidget* parentWidget) {
    // A class factory may set up its own state in the record, so the record's fields have to be
    // filled before this call.
    QWidget* widget = record.windowClass->createWidget ? record.windowClass->createWidget(record, parentWidget)
                                                       : new QWidget(parentWidget);
    if (!record.IsChild()) {
        Qt::WindowFlags flags = record.owner ? Qt::Dialog : Qt::Window;
        // The whole mask is compared because WS_CAPTION is made of more than one bit; a window
        // with just a border has one of them and still gets no title bar.
        if ((record.style & WS_CAPTION) != WS_CAPTION) flags |= Qt::FramelessWindowHint;
        if (record.exStyle & WS_EX_TOPMOST) flags |= Qt::WindowStaysOnTopHint;
        widget->setWindowFlags(flags);
        widget->setAutoFillBackground(true);
    }
    // Without tracking, Qt reports mouse moves only while a button is held.
    widget->setMouseTracking(true);
    // Until it is given one, a window shows the system font.
    widget->setFont(QtFontOf(nullptr));
    widget->setEnabled(!(record.style & WS_DISABLED));
    // Qt shows a child with its parent unless the child was hidden.
    if (record.IsChild() && !(record.style & WS_VISIBLE)) widget->hide();
    // Links the widget to the handle. FinishDestroy cuts this link again before the widget is
    // deleted.
    SetWidgetWindow(widget, record.handle);
    return widget;
}

// Settles CW_USEDEFAULT and stores the first rectangle. A default x makes y default too, and a
// default width does the same for the height, whatever the caller passed for them. Negative sizes
// become 0.
void PlaceNewWindow(WindowRecord& record, int x, int y, int width, int height) {
    if (!record.IsChild()) {
        static int nextDefault = 0;
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        if (x == CW_USEDEFAULT) {
            // Default positions step down and right by 26 pixels and start over after eight
            // windows: the third window is offset by 52, the ninth by 0. The counter needs no lock
            // because windows are made on the interface thread.
            x = available.left() + 26 * (nextDefault % 8);
            y = available.top() + 26 * (nextDefault % 8);
            ++nextDefault;
        }
        if (width == CW_USEDEFAULT) {
            // Three quarters of the usable screen: with the fallback of 1024 by 768 this is 768 by
            // 576.
            width = available.width() * 3 / 4;
            height = available.height() * 3 / 4;
        }
    } else {
        if (x == CW_USEDEFAULT) x = y = 0;
        if (width == CW_USEDEFAULT) width = height = 0;
    }
    record.rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
}

// First half of the destruction: WM_DESTROY goes to a window before its children, while their
// records and widgets still exist. FinishDestroy does the removal afterwards.
void SendDestroyMessages(HWND hWnd) {
    SendMessageW(hWnd, WM_DESTROY, 0, 0);
    // The record is looked up again because the handler has just run and may have changed the
    // window tree.
    const WindowPointer record = FindWindowRecord(hWnd);
    if (!record) return;
    // A copy, because handlers called in the loop may create or destroy children and so change the
    // live list.
    const std::vector<HWND> children = record->children;
    for (HWND child : children) {
        if (const WindowPointer childRecord = FindWindowRecord(child)) {
            // Marks the child so that a handler calling DestroyWindow on it gets FALSE and does
            // not start a second destruction.
            childRecord->destroying = true;
            SendDestroyMessages(child);
        }
    }
}

// Clears the thread's references to the handle without sending focus, capture or activation
// messages, and drops what is still queued or timed for it.
void ForgetWindow(HWND hWnd) {
    auto& state = ThreadState();
    if (state.focus == hWnd) state.focus = nullptr;
    if (state.capture == hWnd) state.capture = nullptr;
    if (state.active == hWnd) state.active = nullptr;
    KillWindowTimers(hWnd);
    RemovePostedMessagesOf(hWnd);
}

void FinishDestroy(HWND hWnd) {
    const WindowPointer record = FindWindowRecord(hWnd);
    if (!record) return;
    // Each child takes itself out of this record's list in its own FinishDestroy, so the loop
    // needs a copy. Children go first, which means that a window gets WM_NCDESTROY when its
    // children are gone.
    const std::vector<HWND> children = record->children;
    for (HWND child : children) FinishDestroy(child);
    ForgetWindow(hWnd);
    SendMessageW(hWnd, WM_NCDESTROY, 0, 0);
    if (record->IsChild()) {
        if (const WindowPointer parent = FindWindowRecord(record->parent)) std::erase(parent->children, hWnd);
    }
    if (QWidget* widget = record->widget) {
        // The widget may be in the middle of one of its own signals: Qt
        // deletes it once control is back in its event loop.
        SetWidgetWindow(widget, nullptr);
        widget->hide();
        widget->deleteLater();
    }
    // Comes last because WM_NCDESTROY above still needs the handle to be found. The local `record`
    // keeps the object itself alive until the function returns.
    RemoveWindowRecord(hWnd);
}

// A window counts as visible when it and its parents up to the top-level window have WS_VISIBLE. A
// child whose parent record is gone is not visible.
bool IsVisibleUpTo(const WindowRecord& record) {
    if (!(record.style & WS_VISIBLE)) return false;
    if (!record.IsChild()) return true;
    const WindowPointer parent = FindWindowRecord(record.parent);
    return parent && IsVisibleUpTo(*parent);
}

void SendFocusChange(HWND previous, HWND next) {
    if (previous && IsWindow(previous)) SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(next), 0);
    // `next` is tested only now because the WM_KILLFOCUS handler may have destroyed it.
    if (next && IsWindow(next)) SendMessageW(next, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
}

void Activate(HWND hWnd) {
    auto& state = ThreadState();
    const HWND previous = state.active;
    if (previous == hWnd) return;
    // The new state is set before messages go out, so a handler that asks for the active window
    // sees the new one, and activating the same window again from a handler returns at the test
    // above.
    state.active = hWnd;
    BringTopLevelToTop(hWnd);
    if (previous && IsWindow(previous)) {
        SendMessageW(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(hWnd));
    }
    if (hWnd) SendMessageW(hWnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(previous));
}

}  // namespace

void ChangeFocus(HWND hWnd) {
    auto& state = ThreadState();
    const HWND previous = state.focus;
    if (previous == hWnd) return;
    // Stored before the messages for the same reason as in Activate: handlers see the new focus,
    // and a repeated call for the same window sends nothing.
    state.focus = hWnd;
    SendFocusChange(previous, hWnd);
}

void NoteActivation(HWND hWnd) { Activate(hWnd); }

}  // namespace tresk::ui

using namespace tresk::ui;

// Builds the record, then the widget, then runs the creation messages, and shows the window last.
// Handlers run at several points and may destroy the window, hence the IsWindow tests; `record`
// stays valid through them because it is shared. Null is returned when the class is unknown, the
// thread cannot have windows, the parent is unsuitable or a handler refuses.
HWND CreateWindowExW(DWORD exStyle, const wchar_t* className, const wchar_t* windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    const auto windowClass = FindWindowClass(className);
    if (!windowClass || !EnsureApplication()) return nullptr;
    WindowPointer parentRecord;
    if (parent) {
        // Parent and child, or owner and owned window, have to belong to the same thread.
        parentRecord = Own(parent);
        if (!parentRecord) return nullptr;
    } else if (style & WS_CHILD) {
        return nullptr;
    }
    auto record = std::make_shared<WindowRecord>();
    record->windowClass = windowClass;
    record->threadId = GetCurrentThreadId();
    // Visibility is held back so that ShowWindow at the end sees a change from hidden to shown and
    // sends WM_SHOWWINDOW. It also makes MakeWidget hide a new child, which Qt would otherwise
    // show along with its parent.
    record->style = style & ~WS_VISIBLE;
    // Overlapped windows always have a caption.
    if (!(style & (WS_POPUP | WS_CHILD))) record->style |= WS_CAPTION | WS_CLIPSIBLINGS;
    record->exStyle = exStyle;
    record->procedure = windowClass->procedure;
    record->instance = instance;
    record->extra.assign(static_cast<std::size_t>(windowClass->windowExtra), 0);
    QWidget* parentWidget = nullptr;
    if (style & WS_CHILD) {
        record->parent = parent;
        // For a child window the `menu` argument carries the control id that GetDlgItem searches
        // for; for a top-level window it is a real menu.
        record->id = reinterpret_cast<UINT_PTR>(menu);
        parentWidget = parentRecord->widget;
    } else {
        record->menu = menu;
        if (parentRecord) {
            // The owner of a top-level window is the parent's top-level window.
            record->owner = GetAncestor(parent, GA_ROOT);
            if (const WindowPointer owner = FindWindowRecord(record->owner)) parentWidget = owner->widget;
        }
    }
    PlaceNewWindow(*record, x, y, width, height);
    // The record has to be registered before the first message, because DefWindowProcW finds a
    // window by its handle.
    const HWND hWnd = AddWindowRecord(record);
    // The front of the list is the top of the z-order, so a new child starts below its siblings.
    if (parentRecord && record->IsChild()) parentRecord->children.push_back(hWnd);
    record->widget = MakeWidget(*record, parentWidget);
    SyncWidgetGeometry(*record);

    auto& state = ThreadState();
    if (CWnd* creating = state.creatingWnd) {
        // Taken and cleared before any message is sent, so that a window created inside a
        // WM_CREATE handler is not attached to the same CWnd. Subclassing here lets the CWnd see
        // WM_NCCREATE and what follows.
        state.creatingWnd = nullptr;
        creating->Attach(hWnd);
        creating->SubclassWindow(hWnd);
    }

    const RECT& r = record->rect;
    // Handlers get the size and position with defaults already resolved, but the style as the
    // caller gave it, WS_VISIBLE included.
    CREATESTRUCTW create{param,         instance,      menu,       parent,     static_cast<int>(r.bottom - r.top),
                         static_cast<int>(r.right - r.left), static_cast<int>(r.top), static_cast<int>(r.left),
                         static_cast<LONG>(style), windowName, className, exStyle};
    // Two ways to refuse: WM_NCCREATE answers 0, or WM_CREATE answers -1. A WM_CREATE answer of 0
    // means success.
    if (!SendMessageW(hWnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) ||
        SendMessageW(hWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(hWnd);
        return nullptr;
    }
    if (!IsWindow(hWnd)) return nullptr;
    RECT client{};
    GetClientRect(hWnd, &client);
    // The first WM_SIZE and WM_MOVE are sent by hand, since creation does not pass through
    // SetWindowPos. WM_SIZE carries the client size and WM_MOVE the corner of the client area, not
    // of the outer frame.
    SendMessageW(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    const RECT margins = record->NonClientMargins();
    SendMessageW(hWnd, WM_MOVE, 0, MAKELPARAM(record->rect.left + margins.left, record->rect.top + margins.top));
    if (record->IsChild() && !(exStyle & WS_EX_NOPARENTNOTIFY)) {
        SendMessageW(parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, record->id), reinterpret_cast<LPARAM>(hWnd));
    }
    if (!IsWindow(hWnd)) return nullptr;
    if (style & WS_VISIBLE) ShowWindow(hWnd, record->IsChild() ? SW_SHOW : SW_SHOWNORMAL);
    return hWnd;
}

// Destroys the owned windows first, then sends the messages down the tree, then removes the
// records. Only the owning thread may do this, and a second call during the destruction returns
// FALSE.
BOOL DestroyWindow(HWND hWnd) {
    const WindowPointer record = Own(hWnd);
    if (!record || record->destroying) return FALSE;
    record->destroying = true;
    for (HWND owned : TopLevelWindows()) {
        // Looked up at each step, because destroying one owned window may have taken others of the
        // list with it.
        if (const WindowPointer ownedRecord = FindWindowRecord(owned); ownedRecord && ownedRecord->owner == hWnd) {
            DestroyWindow(owned);
        }
    }
    if (record->IsChild() && !(record->exStyle & WS_EX_NOPARENTNOTIFY)) {
        SendMessageW(record->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, record->id),
                     reinterpret_cast<LPARAM>(hWnd));
    }
    // Noted now because FinishDestroy clears the active window. The owner is activated after the
    // removal, read from the record that this function still holds.
    const bool wasActive = ThreadState().active == hWnd;
    SendDestroyMessages(hWnd);
    FinishDestroy(hWnd);
    if (wasActive && record->owner && IsWindow(record->owner)) NoteActivation(record->owner);
    return TRUE;
}

// The usual test after sending a message, since a handler may have destroyed the window.
BOOL IsWindow(HWND hWnd) { return FindWindowRecord(hWnd) ? TRUE : FALSE; }

namespace {

// Keeps the window's small or big icon and shows both on its widget; returns
// the icon of that kind it had before.
HICON SetRecordIcon(tresk::ui::WindowRecord& record, WPARAM which, HICON icon) {
    HICON& slot = which == ICON_BIG ? record.bigIcon : record.smallIcon;
    const HICON previous = std::exchange(slot, icon);
    if (record.widget) {
        QIcon shown;
        // Both icons go into one QIcon, so that Qt can choose the size that fits; a missing or
        // unreadable one is left out.
        for (const HICON each : {record.smallIcon, record.bigIcon}) {
            const QImage image = tresk::ui::IconImage(each);
            if (!image.isNull()) shown.addPixmap(QPixmap::fromImage(image));
        }
        record.widget->setWindowIcon(shown);
    }
    return previous;
}

}  // namespace

// Gives the behaviour behind the basic messages: text, font and icon live in the record and are
// mirrored to the widget. A window procedure that keeps a message to itself also loses the
// follow-up done here, such as WM_SIZE after WM_WINDOWPOSCHANGED.
LRESULT DefWindowProcW(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Marks the Qt event behind this message, if there is one, as free to go on to the widget's
    // own handling. A procedure that does not call this function thereby holds the event back.
    NoteDefaultProcessing(hWnd, message);
    const WindowPointer record = Own(hWnd);
    if (!record) return 0;
    switch (message) {
    case WM_NCCREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // The window text is set here, so a procedure that does not pass WM_NCCREATE on leaves the
        // window without a title. The TRUE below is what lets the creation continue.
        SetRecordText(*record, create ? create->lpszName : nullptr);
        return TRUE;
    }
    case WM_SETTEXT:
        SetRecordText(*record, reinterpret_cast<const wchar_t*>(lParam));
        return TRUE;
    case WM_GETTEXT:
        return CopyText(record->text, reinterpret_cast<wchar_t*>(lParam), wParam);
    case WM_GETTEXTLENGTH:
        return record->text.GetLength();
    case WM_SETFONT:
        record->font = reinterpret_cast<HFONT>(wParam);
        // A null font handle brings back the system font that MakeWidget started with.
        if (record->widget) record->widget->setFont(QtFontOf(record->font));
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(record->font);
    case WM_SETICON:
        return reinterpret_cast<LRESULT>(SetRecordIcon(*record, wParam, reinterpret_cast<HICON>(lParam)));
    case WM_GETICON:
        return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? record->bigIcon : record->smallIcon);
    case WM_CLOSE:
        DestroyWindow(hWnd);
        return 0;
    case WM_WINDOWPOSCHANGED: {
        const auto* position = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!position) return 0;
        // SetWindowPos adds SWP_NOMOVE and SWP_NOSIZE when nothing really changed, so these two
        // messages are sent for true changes only.
        if (!(position->flags & SWP_NOMOVE)) {
            const RECT margins = record->NonClientMargins();
            SendMessageW(hWnd, WM_MOVE, 0, MAKELPARAM(record->rect.left + margins.left, record->rect.top + margins.top));
        }
        if (!(position->flags & SWP_NOSIZE)) {
            RECT client{};
            GetClientRect(hWnd, &client);
            SendMessageW(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
        }
        return 0;
    }
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == kSystemCommandClose) SendMessageW(hWnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_KEYDOWN:
        if (wParam == VK_F1) tresk::ui::RequestHelp(hWnd);
        return 0;
    case WM_HELP:
        return tresk::ui::PassHelpRequestOn(hWnd, lParam);
    case WM_ERASEBKGND:
        // A nonzero answer means that the background counts as erased.
        return 1;
    default:
        return 0;
    }
}

LRESULT CallWindowProcW(WNDPROC procedure, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return procedure ? procedure(hWnd, message, wParam, lParam) : 0;
}

BOOL SetWindowTextW(HWND hWnd, const wchar_t* text) {
    if (!IsWindow(hWnd)) return FALSE;
    // Goes through the window procedure and not straight to the record, so controls and subclasses
    // can handle the text themselves. FALSE also results when the handler answers 0.
    return SendMessageW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hWnd, wchar_t* buffer, int maxCount) {
    if (!buffer || maxCount <= 0) return 0;
    // Emptied first, so the caller has a terminated string even when no handler fills the buffer.
    buffer[0] = L'\0';
    return static_cast<int>(SendMessageW(hWnd, WM_GETTEXT, static_cast<WPARAM>(maxCount), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hWnd) { return static_cast<int>(SendMessageW(hWnd, WM_GETTEXTLENGTH, 0, 0)); }

// Negative indexes name fields of the record; indexes from 0 up are byte offsets into the window's
// extra bytes. An unknown window or a bad index gives 0, which cannot be told from a stored 0.
LONG_PTR GetWindowLongPtrW(HWND hWnd, int index) {
    const WindowPointer record = FindWindowRecord(hWnd);
    if (!record) return 0;
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(record->procedure);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(record->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(record->IsChild() ? record->parent : record->owner);
    case GWLP_ID: return static_cast<LONG_PTR>(record->id);
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(record->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(record->exStyle));
    case GWLP_USERDATA: return record->userData;
    default: break;
    }
    // The whole value has to fit: with 16 extra bytes and an eight-byte LONG_PTR, offset 8 is
    // accepted and offset 9 is not.
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG_PTR) > record->extra.size()) return 0;
    LONG_PTR value = 0;
    // Copied bytewise because the offset need not be aligned for a LONG_PTR.
    std::memcpy(&value, record->extra.data() + index, sizeof value);
    return value;
}

LONG_PTR SetWindowLongPtrW(HWND hWnd, int index, LONG_PTR value) {
    const WindowPointer record = Own(hWnd);
    if (!record) return 0;
    // Read before the switch changes anything, so each case can return the old value.
    const LONG_PTR previous = GetWindowLongPtrW(hWnd, index);
    switch (index) {
    case GWLP_WNDPROC:
        record->procedure = reinterpret_cast<WNDPROC>(value);
        return previous;
    case GWLP_HINSTANCE:
        record->instance = reinterpret_cast<HINSTANCE>(value);
        return previous;
    case GWLP_ID:
        record->id = static_cast<UINT_PTR>(value);
        return previous;
    case GWLP_USERDATA:
        record->userData = value;
        return previous;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        struct STYLESTRUCT {
            DWORD styleOld;
            DWORD styleNew;
        } change{static_cast<DWORD>(previous), static_cast<DWORD>(value)};
        const WPARAM which = static_cast<WPARAM>(index);
        // The handler gets a pointer to `change` and may alter `styleNew`; the altered value is
        // the one stored below.
        SendMessageW(hWnd, WM_STYLECHANGING, which, reinterpret_cast<LPARAM>(&change));
        if (index == GWL_STYLE) {
            record->style = change.styleNew;
            if (record->widget) record->widget->setEnabled(!(record->style & WS_DISABLED));
        } else {
            record->exStyle = change.styleNew;
        }
        // Frame margins are worked out from the styles, so the widget's geometry has to be brought
        // in line after a change.
        SyncWidgetGeometry(*record);
        SendMessageW(hWnd, WM_STYLECHANGED, which, reinterpret_cast<LPARAM>(&change));
        return previous;
    }
    case GWLP_HWNDPARENT:
        // Sets the owner of a top-level window. A child is left as it is, since moving it between
        // parents is the work of SetParent.
        if (!record->IsChild()) record->owner = reinterpret_cast<HWND>(value);
        return previous;
    default:
        break;
    }
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG_PTR) > record->extra.size()) return 0;
    std::memcpy(record->extra.data() + index, &value, sizeof value);
    return previous;
}

// Cuts the value to 32 bits. Pointers such as the procedure or the instance need GetWindowLongPtrW
// on a 64-bit system.
LONG GetWindowLongW(HWND hWnd, int index) { return static_cast<LONG>(GetWindowLongPtrW(hWnd, index)); }

LONG SetWindowLongW(HWND hWnd, int index, LONG value) { return static_cast<LONG>(SetWindowLongPtrW(hWnd, index, value)); }

HWND GetParent(HWND hWnd) {
    const WindowPointer record = FindWindowRecord(hWnd);
    if (!record) return nullptr;
    if (record->IsChild()) return record->parent;
    // A popup reports its owner as parent; an overlapped window reports none, even when it has an
    // owner. GetWindow with GW_OWNER gives the owner in both cases.
    return (record->style & WS_POPUP) ? record->owner : nullptr;
}

HWND SetParent(HWND child, HWND newParent) {
    const WindowPointer record = Own(child);
    const WindowPointer parentRecord = Own(newParent);
    // Only child windows move between parents; a window never becomes its
    // own descendant.
    if (!record || !parentRecord || !record->IsChild() || child == newParent || IsChild(child, newParent)) return nullptr;
    const HWND previous = record->parent;
    // Leaves the old parent's list before joining the new one, so the child is not listed twice.
    // It joins at the end, below its new siblings, and its `rect` now counts from the new parent's
    // client area.
    if (const WindowPointer old = FindWindowRecord(previous)) std::erase(old->children, child);
    parentRecord->children.push_back(child);
    record->parent = newParent;
    if (record->widget) {
        // Qt hides a widget when its parent changes, so visibility is set again from the style at
        // the end.
        const bool visible = record->style & WS_VISIBLE;
        record->widget->setParent(parentRecord->widget);
        SyncWidgetGeometry(*record);
        record->widget->setVisible(visible);
    }
    return previous;
}

HWND GetAncestor(HWND hWnd, UINT flags) {
    WindowPointer record = FindWindowRecord(hWnd);
    if (!record) return nullptr;
    switch (flags) {
    case GA_PARENT:
        return record->IsChild() ? record->parent : nullptr;
    case GA_ROOT:
    case GA_ROOTOWNER:
        // Climbs from child to parent until it reaches a top-level window, or stops at the last
        // known window when a parent record is missing. GA_ROOTOWNER then follows the owners from
        // there.
        while (record->IsChild()) {
            WindowPointer parent = FindWindowRecord(record->parent);
            if (!parent) break;
            record = parent;
        }
        if (flags == GA_ROOTOWNER) {
            while (WindowPointer owner = FindWindowRecord(record->owner)) record = owner;
        }
        return record->handle;
    default:
        return nullptr;
    }
}

// Answers questions about neighbours in the z-order, where the front of a list is the top. First
// and last count among the window's siblings, itself included; next and previous give null at the
// ends.
HWND GetWindow(HWND hWnd, UINT command) {
    const WindowPointer record = FindWindowRecord(hWnd);
    if (!record) return nullptr;
    if (command == GW_CHILD) return record->children.empty() ? nullptr : record->children.front();
    if (command == GW_OWNER) return record->IsChild() ? nullptr : record->owner;
    // A child walks its parent's list in place; walking a dialog's controls
    // must not copy the list at every step.
    const WindowPointer parent = record->IsChild() ? FindWindowRecord(record->parent) : nullptr;
    // Kept in a local because `siblings` is a reference and needs something that lives until the
    // function returns. For a child, `parent` does the same for the parent's list.
    const std::vector<HWND> topLevel = record->IsChild() ? std::vector<HWND>() : TopLevelWindows();
    const std::vector<HWND>& siblings = parent ? parent->children : topLevel;
    const auto self = std::find(siblings.begin(), siblings.end(), hWnd);
    switch (command) {
    case GW_HWNDFIRST: return siblings.empty() ? nullptr : siblings.front();
    case GW_HWNDLAST: return siblings.empty() ? nullptr : siblings.back();
    case GW_HWNDNEXT: return (self == siblings.end() || self + 1 == siblings.end()) ? nullptr : *(self + 1);
    case GW_HWNDPREV: return (self == siblings.end() || self == siblings.begin()) ? nullptr : *(self - 1);
    default: return nullptr;
    }
}

HWND GetLastActivePopup(HWND hWnd) {
    if (!IsWindow(hWnd)) return nullptr;
    const HWND active = GetActiveWindow();
    // Looks one level deep: the active window counts when it is visible and owned directly by
    // `hWnd`. Otherwise the window itself is the answer.
    return active && GetWindow(active, GW_OWNER) == hWnd && IsWindowVisible(active) ? active : hWnd;
}

HWND GetTopWindow(HWND hWnd) {
    if (!hWnd) {
        const std::vector<HWND> windows = TopLevelWindows();
        return windows.empty() ? nullptr : windows.front();
    }
    return GetWindow(hWnd, GW_CHILD);
}

// Searches the direct children only, from the top of the z-order, so the first match wins when ids
// repeat.
HWND GetDlgItem(HWND dialog, int id) {
    const WindowPointer record = FindWindowRecord(dialog);
    if (!record) return nullptr;
    for (HWND child : record->children) {
        const WindowPointer childRecord = FindWindowRecord(child);
        // Compared as int, so a control created with id -1, stored as a huge unsigned number, is
        // still found by -1.
        if (childRecord && static_cast<int>(childRecord->id) == id) return child;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hWnd) {
    const WindowPointer record = FindWindowRecord(hWnd);
    return (record && record->IsChild()) ? static_cast<int>(record->id) : 0;
}

// True at any depth below `parent`. A window is not its own child, and the climb ends at the
// top-level window, so owned windows do not count.
BOOL IsChild(HWND parent, HWND hWnd) {
    WindowPointer record = FindWindowRecord(hWnd);
    while (record && record->IsChild()) {
        if (record->parent == parent) return TRUE;
        record = FindWindowRecord(record->parent);
    }
    return FALSE;
}

namespace {

// Visits a child, then its descendants, then the next sibling. It returns false once the callback
// has asked to stop, and that ends the outer levels too.
bool EnumDescendants(HWND parent, WNDENUMPROC callback, LPARAM lParam) {
    const WindowPointer record = FindWindowRecord(parent);
    if (!record) return true;
    const std::vector<HWND> children = record->children;
    for (HWND child : children) {
        // The list is a copy, so a child may have been destroyed by an earlier callback.
        if (!IsWindow(child)) continue;
        if (!callback(child, lParam) || !EnumDescendants(child, callback, lParam)) return false;
    }
    return true;
}

}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM lParam) {
    if (!IsWindow(parent) || !callback) return FALSE;
    return EnumDescendants(parent, callback, lParam) ? TRUE : FALSE;
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM lParam) {
    if (!callback) return FALSE;
    for (const HWND window : TopLevelWindows()) {
        // FALSE tells the caller that the callback ended the walk early.
        if (IsWindow(window) && !callback(window, lParam)) return FALSE;
    }
    return TRUE;
}

BOOL GetWindowRect(HWND hWnd, RECT* rect) {
    const WindowPointer record = FindWindowRecord(hWnd);
    if (!record || !rect) return FALSE;
    *rect = WindowRectOnScreen(*record);
    return TRUE;
}

// The result starts at (0, 0). An outer size of 200 by 100 with margins 4, 27, 4 and 4 (left, top,
// right, bottom) leaves 192 by 69; margins larger than the window give 0, not a negative size.
BOOL GetClientRect(HWND hWnd, RECT* rect) {
    const WindowPointer record = FindWindowRecord(hWnd);
    if (!record || !rect) return FALSE;
    const RECT margins = record->NonClientMargins();
    const RECT& r = record->rect;
    *rect = RECT{0, 0, std::max<LONG>(r.right - r.left - margins.left - margins.right, 0),
                 std::max<LONG>(r.bottom - r.top - margins.top - margins.bottom, 0)};
    return TRUE;
}

BOOL MoveWindow(HWND hWnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hWnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

// The common path for moving, sizing, reordering and showing a window. WM_WINDOWPOSCHANGING may
// alter the request before it is applied, and WM_WINDOWPOSCHANGED reports the result, from which
// DefWindowProcW makes WM_MOVE and WM_SIZE.
BOOL SetWindowPos(HWND hWnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    const WindowPointer record = Own(hWnd);
    if (!record) return FALSE;
    WINDOWPOS position{hWnd, insertAfter, x, y, cx, cy, flags};
    // Values the caller asked to leave alone are replaced by the current ones, so handlers see a
    // complete rectangle and the code below can apply it without further tests.
    if (flags & SWP_NOMOVE) {
        position.x = record->rect.left;
        position.y = record->rect.top;
    }
    if (flags & SWP_NOSIZE) {
        position.cx = record->rect.right - record->rect.left;
        position.cy = record->rect.bottom - record->rect.top;
    }
    if (!(flags & SWP_NOSENDCHANGING)) SendMessageW(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
    if (!IsWindow(hWnd)) return FALSE;
    const RECT old = record->rect;
    record->rect = RECT{position.x, position.y, position.x + std::max(position.cx, 0), position.y + std::max(position.cy, 0)};
    // Compares the old rectangle with the new one and flags what stayed the same, so that a call
    // which changes nothing causes no WM_MOVE or WM_SIZE.
    if (old.left == record->rect.left && old.top == record->rect.top) position.flags |= SWP_NOMOVE;
    if (old.right - old.left == record->rect.right - record->rect.left &&
        old.bottom - old.top == record->rect.bottom - record->rect.top) {
        position.flags |= SWP_NOSIZE;
    }
    SyncWidgetGeometry(*record);
    if (!(flags & SWP_NOZORDER) && record->IsChild()) {
        if (const WindowPointer parent = FindWindowRecord(record->parent)) {
            auto& order = parent->children;
            // Removed first and inserted again: with the order A, B, C, placing C after A gives A,
            // B and then A, C, B. A window to insert after that is not among the siblings puts
            // this one on top.
            std::erase(order, hWnd);
            if (position.hwndInsertAfter == HWND_BOTTOM) {
                order.push_back(hWnd);
            } else if (position.hwndInsertAfter == HWND_TOP || position.hwndInsertAfter == HWND_TOPMOST ||
                       position.hwndInsertAfter == HWND_NOTOPMOST) {
                order.insert(order.begin(), hWnd);
            } else {
                const auto after = std::find(order.begin(), order.end(), position.hwndInsertAfter);
                order.insert(after == order.end() ? order.begin() : after + 1, hWnd);
            }
        }
    } else if (!(flags & SWP_NOZORDER) && position.hwndInsertAfter != HWND_BOTTOM) {
        BringTopLevelToTop(hWnd);
    }
    // Shown or hidden after the geometry is in place, so the window does not appear at its old
    // position first.
    if (flags & SWP_SHOWWINDOW) ShowWindow(hWnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    if (flags & SWP_HIDEWINDOW) ShowWindow(hWnd, SW_HIDE);
    SendMessageW(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
    return TRUE;
}

BOOL ClientToScreen(HWND hWnd, POINT* point) {
    const WindowPointer record = FindWindowRecord(hWnd);
    if (!record || !point) return FALSE;
    const POINT origin = ClientOriginOnScreen(*record);
    point->x += origin.x;
    point->y += origin.y;
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, POINT* point) {
    const WindowPointer record = FindWindowRecord(hWnd);
    if (!record || !point) return FALSE;
    const POINT origin = ClientOriginOnScreen(*record);
    point->x -= origin.x;
    point->y -= origin.y;
    return TRUE;
}

// A null window stands for the screen, with origin (0, 0). From a client origin of (114, 147) to
// one of (104, 127) the shift is (10, 20), so (5, 5) becomes (15, 25). The shift is also returned,
// packed in two words; 0 may mean failure or no shift.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
    POINT fromOrigin{0, 0};
    POINT toOrigin{0, 0};
    if (from && !ClientToScreen(from, &fromOrigin)) return 0;
    if (to && !ClientToScreen(to, &toOrigin)) return 0;
    const LONG dx = fromOrigin.x - toOrigin.x;
    const LONG dy = fromOrigin.y - toOrigin.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

// The reverse of GetClientRect: grows a wanted client rectangle to the outer one. With margins 4,
// 27, 4 and 4, (0, 0, 192, 69) becomes (-4, -27, 196, 73), which is 200 by 100.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle) {
    if (!rect) return FALSE;
    const RECT margins = NonClientMarginsFor(style, exStyle, menu != FALSE);
    rect->left -= margins.left;
    rect->top -= margins.top;
    rect->right += margins.right;
    rect->bottom += margins.bottom;
    return TRUE;
}

namespace {

bool Contains(const RECT& rect, POINT point) {
    // Left and top belong to the rectangle, right and bottom do not, so touching neighbours do not
    // both claim a point and an empty rectangle contains none.
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

// Takes the first visible child under the point, which is the topmost, and searches on inside it.
// Disabled windows are found like others.
HWND DeepestVisibleChild(HWND hWnd, POINT screenPoint) {
    const WindowPointer record = FindWindowRecord(hWnd);
    if (!record) return hWnd;
    for (HWND child : record->children) {
        const WindowPointer childRecord = FindWindowRecord(child);
        if (childRecord && (childRecord->style & WS_VISIBLE) && Contains(WindowRectOnScreen(*childRecord), screenPoint)) {
            return DeepestVisibleChild(child, screenPoint);
        }
    }
    return hWnd;
}

}  // namespace

HWND WindowFromPoint(POINT point) {
    for (HWND top : TopLevelWindows()) {
        const WindowPointer record = FindWindowRecord(top);
        // A top-level `rect` is in screen coordinates, so it can be compared with the point
        // directly.
        if (record && (record->style & WS_VISIBLE) && Contains(record->rect, point)) return DeepestVisibleChild(top, point);
    }
    return nullptr;
}

// `point` is in the client coordinates of `parent`, as are the children's rectangles. Only direct
// children are looked at, hidden ones included. The parent itself is returned when no child is
// hit, and null when the point is outside the client area.
HWND ChildWindowFromPoint(HWND parent, POINT point) {
    const WindowPointer record = FindWindowRecord(parent);
    if (!record) return nullptr;
    RECT client{};
    GetClientRect(parent, &client);
    if (!Contains(client, point)) return nullptr;
    for (HWND child : record->children) {
        const WindowPointer childRecord = FindWindowRecord(child);
        if (childRecord && Contains(childRecord->rect, point)) return child;
    }
    return parent;
}

// Returns whether the window was visible before, not whether the call worked. WM_SHOWWINDOW is
// sent only on a change, before the style bit is switched.
BOOL ShowWindow(HWND hWnd, int command) {
    const WindowPointer record = Own(hWnd);
    if (!record) return FALSE;
    const BOOL wasVisible = (record->style & WS_VISIBLE) ? TRUE : FALSE;
    const bool show = command != SW_HIDE;
    if (show != static_cast<bool>(wasVisible)) {
        SendMessageW(hWnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if (!IsWindow(hWnd)) return wasVisible;
        if (show) {
            record->style |= WS_VISIBLE;
        } else {
            record->style &= ~WS_VISIBLE;
            const HWND focus = ThreadState().focus;
            // A hidden window must not keep the focus, nor may a window inside it.
            if (focus && (focus == hWnd || IsChild(hWnd, focus))) ChangeFocus(nullptr);
        }
    }
    // These bits are what IsIconic and IsZoomed read, so they are cleared and set again on each
    // call.
    record->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    if (command == SW_SHOWMINIMIZED || command == SW_MINIMIZE || command == SW_SHOWMINNOACTIVE) record->style |= WS_MINIMIZE;
    if (command == SW_SHOWMAXIMIZED) record->style |= WS_MAXIMIZE;
    if (QWidget* widget = record->widget) widget->setVisible(show);
    // Children and the commands that show without activating leave the active window alone.
    if (show && !record->IsChild() && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
        command != SW_SHOWMINNOACTIVE) {
        NoteActivation(hWnd);
        if (record->widget) record->widget->activateWindow();
    }
    return wasVisible;
}

BOOL IsWindowVisible(HWND hWnd) {
    const WindowPointer record = FindWindowRecord(hWnd);
    return (record && IsVisibleUpTo(*record)) ? TRUE : FALSE;
}

namespace {

// Qt passes a widget's disabled state on to the windows it parents; the
// windows a window owns keep their own.
void KeepOwnedWindowsEnabledState(QWidget* widget) {
    for (QObject* child : widget->children()) {
        auto* window = qobject_cast<QWidget*>(child);
        if (!window || !window->isWindow()) continue;
        if (const WindowPointer owned = FindWindowRecord(WindowOfWidget(window, false))) {
            window->setEnabled(!(owned->style & WS_DISABLED));
        }
    }
}

}  // namespace

BOOL EnableWindow(HWND hWnd, BOOL enable) {
    const WindowPointer record = Own(hWnd);
    if (!record) return FALSE;
    const BOOL wasDisabled = (record->style & WS_DISABLED) ? TRUE : FALSE;
    // Equal values mean a change: enabling a disabled window, or disabling an enabled one.
    // Otherwise neither the style nor the widget is touched and no WM_ENABLE is sent. The return
    // value tells whether the window was disabled before.
    if (static_cast<bool>(enable) == static_cast<bool>(wasDisabled)) {
        if (enable) {
            record->style &= ~WS_DISABLED;
        } else {
            record->style |= WS_DISABLED;
            const HWND focus = ThreadState().focus;
            // A disabled window gets no keys, so the focus is taken from it and from the windows
            // inside it.
            if (focus && (focus == hWnd || IsChild(hWnd, focus))) ChangeFocus(nullptr);
        }
        if (record->widget) {
            record->widget->setEnabled(enable != FALSE);
            if (!enable) KeepOwnedWindowsEnabledState(record->widget);
        }
        SendMessageW(hWnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
    }
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hWnd) {
    const WindowPointer record = FindWindowRecord(hWnd);
    return (record && !(record->style & WS_DISABLED)) ? TRUE : FALSE;
}

HWND SetFocus(HWND hWnd) {
    auto& state = ThreadState();
    const HWND previous = state.focus;
    if (!hWnd) {
        ChangeFocus(nullptr);
        return previous;
    }
    const WindowPointer record = Own(hWnd);
    if (!record || (record->style & WS_DISABLED)) return nullptr;
    // The layer's focus and its messages come first, then Qt's. The handlers may destroy the
    // window, so it is tested again before the widget is used.
    ChangeFocus(hWnd);
    if (record->widget && IsWindow(hWnd)) record->widget->setFocus(Qt::OtherFocusReason);
    return previous;
}

HWND GetFocus() { return ThreadState().focus; }

HWND SetCapture(HWND hWnd) {
    auto& state = ThreadState();
    const HWND previous = state.capture;
    // A window of another thread changes nothing, and setting the same capture again sends no
    // message; the current holder is returned in both cases.
    if (!Own(hWnd) || previous == hWnd) return previous;
    state.capture = hWnd;
    if (previous && IsWindow(previous)) SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
    return previous;
}

BOOL ReleaseCapture() {
    auto& state = ThreadState();
    const HWND previous = state.capture;
    // Cleared before the message goes out, so a handler that releases the capture again finds none
    // and the messages do not repeat.
    state.capture = nullptr;
    if (previous && IsWindow(previous)) SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() { return ThreadState().capture; }

HWND SetActiveWindow(HWND hWnd) {
    const WindowPointer record = Own(hWnd);
    if (!record) return nullptr;
    // Only top-level windows are activated, so for a child its top-level window is taken.
    const HWND top = GetAncestor(hWnd, GA_ROOT);
    const HWND previous = ThreadState().active;
    NoteActivation(top);
    if (const WindowPointer topRecord = FindWindowRecord(top); topRecord && topRecord->widget) {
        topRecord->widget->activateWindow();
    }
    return previous;
}

HWND GetActiveWindow() { return ThreadState().active; }

HWND GetForegroundWindow() { return ThreadState().active; }

// SetActiveWindow returns the window that was active before, which is null when there was none.
// The second test tells that success from a failure.
BOOL SetForegroundWindow(HWND hWnd) { return SetActiveWindow(hWnd) || GetActiveWindow() == hWnd; }

BOOL InvalidateRect(HWND hWnd, const RECT* rect, BOOL) {
    const WindowPointer record = FindWindowRecord(hWnd);
    if (!record) return FALSE;
    if (QWidget* widget = record->widget) {
        if (rect) {
            const QPoint origin = record->ClientOriginInWidget();
            // `rect` is in client coordinates and Qt wants widget coordinates, hence the added
            // origin. update() only asks for a paint event later, and Qt merges several requests
            // into one.
            widget->update(rect->left + origin.x(), rect->top + origin.y(), rect->right - rect->left,
                           rect->bottom - rect->top);
        } else {
            widget->update();
        }
    }
    return TRUE;
}

BOOL UpdateWindow(HWND hWnd) {
    const WindowPointer record = Own(hWnd);
    if (!record) return FALSE;
    // Paints before returning, unlike the update() in InvalidateRect, so the painting handlers run
    // inside this call.
    if (record->widget && record->widget->isVisible()) record->widget->repaint();
    return TRUE;
}

BOOL SetWindowContextHelpId(HWND hWnd, DWORD helpId) {
    const WindowPointer record = FindWindowRecord(hWnd);
    if (!record) return FALSE;
    record->helpContextId = helpId;
    return TRUE;
}

DWORD GetWindowContextHelpId(HWND hWnd) {
    const WindowPointer record = FindWindowRecord(hWnd);
    return record ? record->helpContextId : 0;
}

BOOL IsIconic(HWND hWnd) {
    const WindowPointer record = FindWindowRecord(hWnd);
    return (record && (record->style & WS_MINIMIZE)) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hWnd) {
    const WindowPointer record = FindWindowRecord(hWnd);
    return (record && (record->style & WS_MAXIMIZE)) ? TRUE : FALSE;
}

// Gives 0 for an unknown window, which matches no running thread; SetTimer uses this to refuse
// windows that are gone or belong to another thread.
DWORD GetWindowThreadProcessId(HWND hWnd, DWORD* processId) {
    const WindowPointer record = FindWindowRecord(hWnd);
    if (!record) return 0;
    if (processId) *processId = static_cast<DWORD>(getpid());
    return record->threadId;
}

DWORD GetCurrentThreadId() {
    // The kernel's thread id, asked for once per thread and then kept, because the ownership tests
    // call this function often.
    thread_local const DWORD id = static_cast<DWORD>(syscall(SYS_gettid));
    return id;
}

// The fixed sizes are answered first and need no Qt application. The screen sizes below need one,
// so they give 0 on a thread that cannot run it.
int GetSystemMetrics(int index) {
    switch (index) {
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CXHSCROLL: return 17;
    case SM_CYCAPTION: return 23;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CYMENU: return 20;
    case SM_CXMIN: return 136;
    case SM_CYMIN: return 39;
    case SM_CXSIZE: return 36;
    case SM_CYSIZE: return 22;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CYSMCAPTION: return 17;
    default: break;
    }
    if (!EnsureApplication()) return 0;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) return 0;
    switch (index) {
    case SM_CXSCREEN: return primary->geometry().width();
    case SM_CYSCREEN: return primary->geometry().height();
    case SM_CXFULLSCREEN: return primary->availableGeometry().width();
    // The usable height less a caption: 1040 available pixels give 1040 - 23 = 1017.
    case SM_CYFULLSCREEN: return primary->availableGeometry().height() - GetSystemMetrics(SM_CYCAPTION);
    case SM_CXVIRTUALSCREEN: return primary->virtualGeometry().width();
    case SM_CYVIRTUALSCREEN: return primary->virtualGeometry().height();
    case SM_CMONITORS: return static_cast<int>(QGuiApplication::screens().size());
    default: return 0;
    }
}
