// The table of live windows, and the geometry that links a window record
// with its widget.
#include <tresk/platform/ui/window/WindowRecord.h>

#include <algorithm>
#include <vector>

#include <tresk/platform/ui/window/HandleTable.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowWidget.h>
#include <tresk/platform/ui/window/WindowStyles.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace tresk::ui {
namespace {

// Handles are numbers, handed out once; they start above the values that
// name z-order places and the broadcast target, and never look like a
// pointer to a live object.
constexpr UINT_PTR kFirstHandle = 0x10010;
constexpr UINT_PTR kHandleStep = 4;

struct WindowTable {
    HandleTable<HWND, WindowRecord> windows{kFirstHandle, kHandleStep};
    // Guarded by the lock of `windows`, so that it changes with the table.
    std::vector<HWND> topLevel;
};

WindowTable& Table() {
    // Never destroyed: windows may be looked up from destructors at exit.
    static auto* table = new WindowTable;
    return *table;
}

const char* const kWindowProperty = "treskWindow";

}  // namespace

WindowRecord::WindowRecord() = default;

WindowRecord::~WindowRecord() {
    if (temporaryWnd) temporaryWnd->m_hWnd = nullptr;
}

bool WindowRecord::IsChild() const { return (style & WS_CHILD) != 0; }

RECT NonClientMarginsFor(DWORD style, DWORD exStyle, bool hasMenu) {
    int frame = 0;
    if (style & WS_THICKFRAME) {
        frame = GetSystemMetrics(SM_CXFRAME);
    } else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) {
        frame = GetSystemMetrics(SM_CXDLGFRAME);
    } else if (style & WS_BORDER) {
        frame = GetSystemMetrics(SM_CXBORDER);
    }
    if (exStyle & WS_EX_CLIENTEDGE) frame += GetSystemMetrics(SM_CXEDGE);
    if (exStyle & WS_EX_STATICEDGE) frame += GetSystemMetrics(SM_CXBORDER);
    RECT margins{frame, frame, frame, frame};
    if ((style & WS_CAPTION) == WS_CAPTION) {
        margins.top += GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    }
    if (!(style & WS_CHILD) && hasMenu) margins.top += GetSystemMetrics(SM_CYMENU);
    return margins;
}

RECT WindowRecord::NonClientMargins() const { return NonClientMarginsFor(style, exStyle, menu != nullptr); }

QPoint WindowRecord::ClientOriginInWidget() const {
    // A top-level window's widget is its client area; a child's widget covers
    // its whole window rectangle and draws its own frame.
    if (!IsChild()) return QPoint(0, 0);
    const RECT margins = NonClientMargins();
    return QPoint(margins.left, margins.top);
}

WindowPointer FindWindowRecord(HWND hWnd) { return hWnd ? Table().windows.Find(hWnd) : nullptr; }

HWND AddWindowRecord(const WindowPointer& record) {
    auto& table = Table();
    auto windows = table.windows.Lock();
    record->handle = windows.Add(record);
    if (!record->IsChild()) table.topLevel.insert(table.topLevel.begin(), record->handle);
    return record->handle;
}

void RemoveWindowRecord(HWND hWnd) {
    WindowPointer removed;
    {
        auto& table = Table();
        auto windows = table.windows.Lock();
        removed = windows.Remove(hWnd);
        if (!removed) return;
        std::erase(table.topLevel, hWnd);
    }
    // The record (and its temporary CWnd) goes outside the lock.
    removed.reset();
}

std::vector<HWND> TopLevelWindows() {
    auto& table = Table();
    const auto guard = table.windows.Lock();
    return table.topLevel;
}

void BringTopLevelToTop(HWND hWnd) {
    auto& table = Table();
    const auto guard = table.windows.Lock();
    const auto found = std::find(table.topLevel.begin(), table.topLevel.end(), hWnd);
    if (found == table.topLevel.end()) return;
    std::rotate(table.topLevel.begin(), found, found + 1);
}

HWND WindowOfWidget(const QObject* object, bool throughAncestors) {
    for (; object; object = object->parent()) {
        const QVariant value = object->property(kWindowProperty);
        if (value.isValid()) return reinterpret_cast<HWND>(value.value<qulonglong>());
        if (!throughAncestors || (object->isWidgetType() && static_cast<const QWidget*>(object)->isWindow())) break;
    }
    return nullptr;
}

void SetWidgetWindow(QWidget* widget, HWND hWnd) {
    widget->setProperty(kWindowProperty, hWnd ? QVariant(qulonglong(reinterpret_cast<UINT_PTR>(hWnd))) : QVariant());
}

void SyncWidgetGeometry(WindowRecord& record) {
    if (!record.widget) return;
    const RECT& r = record.rect;
    if (record.IsChild()) {
        const WindowPointer parent = FindWindowRecord(record.parent);
        const QPoint origin = parent ? parent->ClientOriginInWidget() : QPoint(0, 0);
        record.widget->setGeometry(r.left + origin.x(), r.top + origin.y(), std::max<LONG>(r.right - r.left, 0),
                                   std::max<LONG>(r.bottom - r.top, 0));
        return;
    }
    const RECT margins = record.NonClientMargins();
    record.widget->setGeometry(r.left + margins.left, r.top + margins.top,
                               std::max<LONG>(r.right - r.left - margins.left - margins.right, 0),
                               std::max<LONG>(r.bottom - r.top - margins.top - margins.bottom, 0));
}

}  // namespace tresk::ui

namespace tresk::ui {

QWidget* WidgetOfWindow(HWND hWnd) {
    const WindowPointer record = FindWindowRecord(hWnd);
    return record ? record->widget.data() : nullptr;
}

HWND WindowOfWidget(const QWidget* widget) { return WindowOfWidget(widget, true); }

}  // namespace tresk::ui
