// Asking a control's parent for the control's colours, and giving the answer
// to the control's Qt widget as its palette.
#include <tresk/platform/ui/window/ControlColors.h>

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QPainter>
#include <QPalette>
#include <QVariant>
#include <QWidget>

#include <optional>

#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/gdi/Gdi.h>
#include <tresk/platform/ui/gdi/GdiObjects.h>
#include <tresk/platform/ui/gdi/SystemColors.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/WindowClass.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowMessages.h>
#include <tresk/platform/ui/window/WindowRecord.h>
#include <tresk/platform/ui/window/WindowStyles.h>

namespace tresk::ui {
namespace {

// What the widget had before the first answer, to go back to when the
// parent stops answering.
constexpr const char* kOwnPalette = "treskOwnPalette";
constexpr const char* kOwnAutoFill = "treskOwnAutoFill";

// A parent's answer: each colour only where it differs from the system's.
struct ColorAnswer {
    std::optional<COLORREF> background;
    std::optional<COLORREF> text;
};

// Where the colours go in the widget's palette (NoRole: nowhere); `fills`
// when the widget must fill its background to show one.
struct PaletteRoles {
    QPalette::ColorRole background;
    QPalette::ColorRole text;
    bool fills;
    // A combo box's dropped list draws its items as menu entries.
    QPalette::ColorRole itemBackground = QPalette::NoRole;
    QPalette::ColorRole itemText = QPalette::NoRole;
};

constexpr PaletteRoles kItemRoles{QPalette::Base, QPalette::Text, false};
constexpr PaletteRoles kDroppedListRoles{QPalette::Base, QPalette::Text, false, QPalette::Window,
                                         QPalette::WindowText};

QColor QtColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

// Sends the colour message to `receiver` with a context in the system's
// colours, and reads what the handler changed.
ColorAnswer Ask(HWND receiver, UINT message, HWND control) {
    const HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return {};
    const COLORREF systemText = GetSysColor(COLOR_WINDOWTEXT);
    const bool onWindow = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
    const COLORREF systemBack = GetSysColor(onWindow ? COLOR_WINDOW : COLOR_3DFACE);
    SetTextColor(dc, systemText);
    SetBkColor(dc, systemBack);
    SetBkMode(dc, OPAQUE);
    const auto brush = reinterpret_cast<HBRUSH>(
        SendMessageW(receiver, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
    ColorAnswer answer;
    if (brush) {
        if (const auto tool = FindTool(brush, OBJ_BRUSH); tool && !tool->invisible) answer.background = tool->color;
    }
    // Without a brush an opaque text background is the nearest Qt can show:
    // its widgets draw no separate cells behind the text.
    if (!answer.background && GetBkMode(dc) == OPAQUE && GetBkColor(dc) != systemBack) {
        answer.background = GetBkColor(dc);
    }
    if (GetTextColor(dc) != systemText) answer.text = GetTextColor(dc);
    DeleteDC(dc);
    return answer;
}

// Gives the answer to the widget; true when the background it shows changed.
// A widget that was never answered keeps its palette untouched.
bool Apply(QWidget& widget, const PaletteRoles& roles, const ColorAnswer& answer) {
    if (!widget.property(kOwnPalette).isValid()) {
        if (!answer.background && !answer.text) return false;
        widget.setProperty(kOwnPalette, QVariant::fromValue(widget.palette()));
        widget.setProperty(kOwnAutoFill, widget.autoFillBackground());
    }
    QPalette palette = widget.property(kOwnPalette).value<QPalette>();
    bool fill = widget.property(kOwnAutoFill).toBool();
    if (answer.background) {
        for (const QPalette::ColorRole role : {roles.background, roles.itemBackground}) {
            if (role != QPalette::NoRole) palette.setColor(role, QtColor(*answer.background));
        }
        fill = fill || roles.fills;
    }
    if (answer.text) {
        for (const QPalette::ColorRole role : {roles.text, roles.itemText}) {
            if (role == QPalette::NoRole) continue;
            // A disabled control keeps the system's grey text.
            palette.setColor(QPalette::Active, role, QtColor(*answer.text));
            palette.setColor(QPalette::Inactive, role, QtColor(*answer.text));
        }
    }
    const bool backgroundChanged = fill != widget.autoFillBackground() ||
                                   palette.color(roles.background) != widget.palette().color(roles.background);
    if (palette != widget.palette()) widget.setPalette(palette);
    if (fill != widget.autoFillBackground()) widget.setAutoFillBackground(fill);
    return backgroundChanged;
}

PaletteRoles RolesOf(const WindowRecord& record, UINT message) {
    if (message == WM_CTLCOLORDLG) return PaletteRoles{QPalette::Window, QPalette::NoRole, true};
    if (message == WM_CTLCOLORBTN) return PaletteRoles{QPalette::Button, QPalette::ButtonText, false};
    if (message == WM_CTLCOLORLISTBOX || record.windowClass->name == L"Edit") return kItemRoles;
    return PaletteRoles{QPalette::Window, QPalette::WindowText, true};
}

// Qt fills an auto-filled background before the paint event: a background
// that changed for this paint is filled again.
void Refill(QWidget& painted, const QRect& area) {
    if (!painted.autoFillBackground()) return;
    QPainter painter(&painted);
    painter.fillRect(area, painted.palette().color(painted.backgroundRole()));
}

bool AppliesColors(QWidget& dropped, HWND combo) {
    return Apply(dropped, kDroppedListRoles, Ask(combo, WM_CTLCOLORLISTBOX, combo));
}

}  // namespace

UINT ControlColorMessage(HWND hWnd) {
    const WindowPointer record = FindWindowRecord(hWnd);
    if (!record || !record->windowClass) return 0;
    const std::wstring& name = record->windowClass->name;
    const DWORD style = record->style;
    if (name == L"Edit") return IsWindowEnabled(hWnd) && !(style & ES_READONLY) ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
    if (name == L"ListBox") return WM_CTLCOLORLISTBOX;
    if (name == WC_DIALOG) return WM_CTLCOLORDLG;
    if (name == L"Static") {
        // Rectangles, frames and etched lines have fixed colours; owner-drawn
        // statics draw their own.
        const DWORD type = style & SS_TYPEMASK;
        const bool fixed = (type >= SS_BLACKRECT && type <= SS_WHITEFRAME) || type == SS_OWNERDRAW ||
                           (type >= SS_ETCHEDHORZ && type <= SS_ETCHEDFRAME);
        return fixed ? 0 : WM_CTLCOLORSTATIC;
    }
    if (name == L"Button") {
        const DWORD type = style & BS_TYPEMASK;
        if (type == BS_OWNERDRAW) return 0;
        const bool push = type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_USERBUTTON ||
                          type == BS_COMMANDLINK || type == BS_DEFCOMMANDLINK;
        return push ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC;
    }
    return 0;
}

void RefreshControlColors(QWidget* painted, const QRect& area) {
    if (!painted) return;
    const HWND hWnd = WindowOfWidget(painted, true);
    const WindowPointer record = FindWindowRecord(hWnd);
    if (!record || !record->widget) return;
    QWidget* own = record->widget.data();
    if (auto* combo = qobject_cast<QComboBox*>(own)) {
        if (painted == combo->view()->viewport() && AppliesColors(*combo->view(), hWnd)) Refill(*painted, area);
        return;
    }
    if (painted != own) {
        auto* scrollArea = qobject_cast<QAbstractScrollArea*>(own);
        if (!scrollArea || painted != scrollArea->viewport()) return;
    }
    const UINT message = ControlColorMessage(hWnd);
    if (!message) return;
    const HWND receiver = message == WM_CTLCOLORDLG ? hWnd : (record->IsChild() ? record->parent : nullptr);
    if (!receiver) return;
    if (Apply(*own, RolesOf(*record, message), Ask(receiver, message, hWnd))) Refill(*painted, area);
}

void RefreshDroppedListColors(HWND combo) {
    const WindowPointer record = FindWindowRecord(combo);
    auto* widget = record ? qobject_cast<QComboBox*>(record->widget.data()) : nullptr;
    if (widget) AppliesColors(*widget->view(), combo);
}

}  // namespace tresk::ui
