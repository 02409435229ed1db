// The layer's record of one window, and the table of live windows by handle.
// Internal to the window layer.
#pragma once

#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

class CWnd;

namespace tresk::ui {

struct WindowClass;

// State that a window's class keeps beside the common record (the dialog
// manager's data, a control's items).
struct WindowExtension {
    virtual ~WindowExtension() = default;
};

struct WindowRecord {
    WindowRecord();
    ~WindowRecord();
    WindowRecord(const WindowRecord&) = delete;
    WindowRecord& operator=(const WindowRecord&) = delete;

    HWND handle = nullptr;
    std::shared_ptr<const WindowClass> windowClass;
    DWORD threadId = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    // The control id of a child window (GWLP_ID).
    UINT_PTR id = 0;
    LONG_PTR userData = 0;
    // Typed pointers the library keeps with the window (WindowProperty.h),
    // by the address of their key.
    std::map<const void*, void*> properties;
    // The class's window extra bytes (a dialog's stored values among them).
    std::vector<unsigned char> extra;
    WNDPROC procedure = nullptr;
    HINSTANCE instance = nullptr;
    // A child window's parent; a top-level window's owner.
    HWND parent = nullptr;
    HWND owner = nullptr;
    // Children in z-order, the top one first.
    std::vector<HWND> children;
    CString text;
    // The window rectangle: in the parent's client coordinates for a child
    // window, in screen coordinates for a top-level window.
    RECT rect{};
    HFONT font = nullptr;
    // The icons WM_SETICON gave the window.
    HICON smallIcon = nullptr;
    HICON bigIcon = nullptr;
    HMENU menu = nullptr;
    DWORD helpContextId = 0;
    CWnd* permanentWnd = nullptr;
    std::unique_ptr<CWnd> temporaryWnd;
    QPointer<QWidget> widget;
    std::unique_ptr<WindowExtension> extension;
    bool destroying = false;

    bool IsChild() const;
    // The client area inside the window rectangle, as margins.
    RECT NonClientMargins() const;
    // The client area's top-left corner in the widget's coordinates.
    QPoint ClientOriginInWidget() const;
};

using WindowPointer = std::shared_ptr<WindowRecord>;

// The frame around the client area of a window with these styles.
RECT NonClientMarginsFor(DWORD style, DWORD exStyle, bool hasMenu);

// The live window of a handle; null for a null or stale handle. Safe from any
// thread; the record's fields belong to the window's thread.
WindowPointer FindWindowRecord(HWND hWnd);
HWND AddWindowRecord(const WindowPointer& record);
void RemoveWindowRecord(HWND hWnd);
// Top-level windows, the top of the z-order first.
std::vector<HWND> TopLevelWindows();
void BringTopLevelToTop(HWND hWnd);

// The window a widget stands for: the widget's own window, else (with
// `throughAncestors`) the nearest ancestor widget that has one.
HWND WindowOfWidget(const QObject* object, bool throughAncestors);
void SetWidgetWindow(QWidget* widget, HWND hWnd);

// Places the record's widget where the record says.
void SyncWidgetGeometry(WindowRecord& record);

}  // namespace tresk::ui
