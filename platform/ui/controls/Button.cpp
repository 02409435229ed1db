// The "Button" class on QPushButton, QCheckBox, QRadioButton and QGroupBox,
// and CButton.
#include <tresk/platform/ui/controls/Button.h>

#include <QCheckBox>
#include <QCommandLinkButton>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <tresk/platform/ui/controls/ControlSupport.h>
#include <tresk/platform/ui/window/QtEventBridge.h>
#include <tresk/platform/ui/window/WindowClass.h>
#include <tresk/platform/ui/window/WindowStyles.h>

namespace tresk::ui {
namespace {

// Puts a Qt widget behind each kind of button and keeps it in step with the window's messages.
// MakeButtonWidget picks the widget from the style and connects its signals: a press records the
// state, a click lets ApplyClick replace Qt's result with the one the style asks for, and then the
// parent is notified. Messages take the other way, through ButtonProcedure to the widget, and
// CButton's state methods just send them. The kind is read from the window style at each use, so
// BM_SETSTYLE affects later clicks.
DWORD TypeOf(HWND button) { return static_cast<DWORD>(GetWindowLongW(button, GWL_STYLE)) & BS_TYPEMASK; }

bool IsCheckBox(DWORD type) {
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}
bool IsRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
bool IsCommandLink(DWORD type) { return type == BS_COMMANDLINK || type == BS_DEFCOMMANDLINK; }
bool IsDefault(DWORD type) { return type == BS_DEFPUSHBUTTON || type == BS_DEFCOMMANDLINK; }

// The state a check box or radio button had when it was pressed: what the
// click changes depends on the style, not on Qt's own rules.
struct ButtonState : WindowExtension {
    // Filled by the pressed signal, which Qt emits before it toggles the button; by the time of
    // clicked the old state could no longer be read from the widget.
    Qt::CheckState pressed = Qt::Unchecked;
};

// The automatic radio button unchecks the other automatic ones of its group
// (the siblings from the last WS_GROUP to the next).
void UncheckGroupOf(HWND button) {
    // Walks back up to and including the sibling with WS_GROUP, which opens the group. When the
    // clicked button has that style itself, nothing before it is touched.
    for (HWND sibling = button; sibling;) {
        const HWND previous = GetWindow(sibling, GW_HWNDPREV);
        if ((GetWindowLongW(sibling, GWL_STYLE) & WS_GROUP) || !previous) break;
        sibling = previous;
        if (TypeOf(sibling) == BS_AUTORADIOBUTTON) SendMessageW(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
    }
    // Going forward, WS_GROUP marks the start of the next group, so the walk stops before that
    // sibling. With A (WS_GROUP), B, C and D (WS_GROUP), a click on B unchecks A and C and leaves
    // D alone.
    for (HWND sibling = GetWindow(button, GW_HWNDNEXT); sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        if (GetWindowLongW(sibling, GWL_STYLE) & WS_GROUP) break;
        if (TypeOf(sibling) == BS_AUTORADIOBUTTON) SendMessageW(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

// After Qt's click: the state the style asks for. Only the automatic styles
// change; the three-state box goes unchecked, checked, indeterminate.
void ApplyClick(HWND button) {
    auto* state = ExtensionOf<ButtonState>(button);
    if (!state) return;
    const DWORD type = TypeOf(button);
    if (auto* check = WidgetOf<QCheckBox>(button)) {
        // Qt has already toggled the box, so a style that is not automatic gets its old state
        // back; changing it is left to the program, through BM_SETCHECK.
        Qt::CheckState next = state->pressed;
        if (type == BS_AUTOCHECKBOX) next = state->pressed == Qt::Unchecked ? Qt::Checked : Qt::Unchecked;
        // Qt's own cycle goes from unchecked to partially checked. Working from the recorded state
        // instead, a box pressed while unchecked ends up checked, whatever Qt has made of it in
        // between.
        if (type == BS_AUTO3STATE) {
            next = state->pressed == Qt::Unchecked ? Qt::Checked
                   : state->pressed == Qt::Checked ? Qt::PartiallyChecked
                                                   : Qt::Unchecked;
        }
        check->setCheckState(next);
    } else if (auto* radio = WidgetOf<QRadioButton>(button)) {
        if (type == BS_AUTORADIOBUTTON) {
            UncheckGroupOf(button);
            // Qt's toggle turns off a button that was already on, so it is set again here:
            // clicking a checked automatic radio button leaves it checked.
            radio->setChecked(true);
        } else {
            radio->setChecked(state->pressed == Qt::Checked);
        }
    }
}

QWidget* MakeButtonWidget(WindowRecord& record, QWidget* parent) {
    const DWORD type = record.style & BS_TYPEMASK;
    const HWND button = record.handle;
    // A group box is no QAbstractButton: it gets no ButtonState and none of the signals connected
    // below.
    if (type == BS_GROUPBOX) return new QGroupBox(parent);
    record.extension = std::make_unique<ButtonState>();
    QAbstractButton* widget = nullptr;
    if (IsCheckBox(type)) {
        auto* check = new QCheckBox(parent);
        check->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
        widget = check;
    } else if (IsRadio(type)) {
        auto* radio = new QRadioButton(parent);
        // Qt's exclusivity would span the radio buttons of the whole parent and keep the checked
        // one from being unchecked; the groups here follow WS_GROUP instead.
        radio->setAutoExclusive(false);
        widget = radio;
    } else {
        auto* push = IsCommandLink(type) ? new QCommandLinkButton(parent) : new QPushButton(parent);
        // Qt makes the push buttons of a dialog auto-default, which lets the default move with the
        // focus. With that off, the style alone decides.
        push->setAutoDefault(false);
        push->setDefault(IsDefault(type));
        widget = push;
    }
    // Without WS_TABSTOP the button is skipped by the Tab key but can still take the focus from a
    // mouse click.
    widget->setFocusPolicy((record.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    QObject* context = BridgeObject();
    // The handlers hold the handle and look the state up at each signal; record is a reference
    // good for this call, so they must not capture it.
    QObject::connect(widget, &QAbstractButton::pressed, context, [button, widget] {
        if (auto* state = ExtensionOf<ButtonState>(button)) {
            auto* check = qobject_cast<QCheckBox*>(widget);
            state->pressed = check ? check->checkState() : (widget->isChecked() ? Qt::Checked : Qt::Unchecked);
        }
    });
    QObject::connect(widget, &QAbstractButton::clicked, context, [button] {
        // The final state must be set first, as the parent's handler may ask for it with
        // BM_GETCHECK.
        ApplyClick(button);
        NotifyParent(button, BN_CLICKED);
    });
    return widget;
}

void SetButtonText(HWND button, const CString& text) {
    if (auto* group = WidgetOf<QGroupBox>(button)) group->setTitle(ToQString(text.View()));
    if (auto* widget = WidgetOf<QAbstractButton>(button)) widget->setText(ToQString(text.View()));
}

UINT CheckOf(HWND button) {
    if (auto* check = WidgetOf<QCheckBox>(button)) {
        return check->checkState() == Qt::Checked ? BST_CHECKED
               : check->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
                                                             : BST_UNCHECKED;
    }
    if (auto* radio = WidgetOf<QRadioButton>(button)) return radio->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    return BST_UNCHECKED;
}

void SetCheckOf(HWND button, WPARAM check) {
    if (auto* box = WidgetOf<QCheckBox>(button)) {
        const bool threeStates = box->isTristate();
        // Setting PartiallyChecked would make Qt turn a two-state box into a three-state one, so
        // such a box becomes checked instead.
        box->setCheckState(check == BST_CHECKED               ? Qt::Checked
                           : check == BST_INDETERMINATE && threeStates ? Qt::PartiallyChecked
                           : check == BST_INDETERMINATE                ? Qt::Checked
                                                                       : Qt::Unchecked);
    } else if (auto* radio = WidgetOf<QRadioButton>(button)) {
        radio->setChecked(check != BST_UNCHECKED);
    }
}

// The note of a command link; FALSE (or 0) for any other button.
LRESULT CommandLinkNote(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* link = WidgetOf<QCommandLinkButton>(button);
    if (!link) return 0;
    if (message == BCM_SETNOTE) {
        const auto* note = reinterpret_cast<const wchar_t*>(lParam);
        link->setDescription(note ? ToQString(std::wstring_view(note)) : QString());
        return TRUE;
    }
    const CString note = FromQString(link->description());
    if (message == BCM_GETNOTELENGTH) return note.GetLength();
    auto* size = reinterpret_cast<DWORD*>(wParam);
    auto* buffer = reinterpret_cast<wchar_t*>(lParam);
    // The size counts the terminator: a note of 5 characters needs 6, so a size of 5 fails and
    // comes back as 6. A null buffer gets the same answer, which lets a caller ask for the size
    // first.
    if (!size || !buffer || *size <= static_cast<DWORD>(note.GetLength())) {
        if (size) *size = static_cast<DWORD>(note.GetLength() + 1);
        return FALSE;
    }
    CopyToBuffer(note, buffer, *size);
    return TRUE;
}

UINT DialogCodeOf(HWND button) {
    const DWORD type = TypeOf(button);
    if (type == BS_GROUPBOX) return DLGC_STATIC;
    if (IsRadio(type)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (IsCheckBox(type)) return DLGC_BUTTON;
    // Command links arrive here too, so a default one reports itself just like a default push
    // button.
    return DLGC_BUTTON | (IsDefault(type) ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

LRESULT ButtonProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
    case WM_SETTEXT: {
        // The text is read back from the record after the default handling, not taken from lParam,
        // which points to a creation structure in WM_NCCREATE and to the text in WM_SETTEXT.
        const LRESULT result = DefWindowProcW(button, message, wParam, lParam);
        CString text;
        if (const WindowPointer record = FindWindowRecord(button)) text = record->text;
        SetButtonText(button, text);
        return result;
    }
    case BM_GETCHECK:
        return CheckOf(button);
    case BM_SETCHECK:
        SetCheckOf(button, wParam);
        return 0;
    case BM_GETSTATE: {
        auto* widget = WidgetOf<QAbstractButton>(button);
        // The check state fills the low bits and the flags are added to it: checked (1), held down
        // (4) and focused (8) give 13.
        UINT state = CheckOf(button);
        if (widget && widget->isDown()) state |= BST_PUSHED;
        if (GetFocus() == button) state |= BST_FOCUS;
        return state;
    }
    case BM_SETSTATE:
        if (auto* widget = WidgetOf<QAbstractButton>(button)) widget->setDown(wParam != 0);
        return 0;
    case BM_SETSTYLE: {
        const DWORD style = static_cast<DWORD>(GetWindowLongW(button, GWL_STYLE));
        const DWORD type = static_cast<DWORD>(wParam) & BS_TYPEMASK;
        // Only the kind within the widget's family changes; a push button
        // does not turn into a check box.
        if (const WindowPointer record = FindWindowRecord(button)) record->style = (style & ~BS_TYPEMASK) | type;
        // A QCommandLinkButton is a QPushButton as well, so this covers both kinds of default
        // button.
        if (auto* push = WidgetOf<QPushButton>(button)) push->setDefault(IsDefault(type));
        if (lParam) InvalidateRect(button, nullptr, TRUE);
        return 0;
    }
    case BM_CLICK:
        // Qt's click sends pressed and clicked, as a real click does.
        if (auto* widget = WidgetOf<QAbstractButton>(button)) widget->click();
        return 0;
    case BCM_SETNOTE:
    case BCM_GETNOTE:
    case BCM_GETNOTELENGTH:
        return CommandLinkNote(button, message, wParam, lParam);
    case WM_GETDLGCODE:
        return DialogCodeOf(button);
    default:
        return DefWindowProcW(button, message, wParam, lParam);
    }
}

}  // namespace

WindowClass ButtonClass() {
    WindowClass buttonClass;
    // CButton::Create asks for the class by this name, so the two texts have to stay the same.
    buttonClass.name = L"Button";
    buttonClass.style = CS_DBLCLKS | CS_PARENTDC | CS_HREDRAW | CS_VREDRAW;
    buttonClass.procedure = ButtonProcedure;
    buttonClass.createWidget = MakeButtonWidget;
    return buttonClass;
}

}  // namespace tresk::ui

BOOL CButton::Create(const wchar_t* lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"Button", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

int CButton::GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }

void CButton::SetCheck(int nCheck) { SendMessage(BM_SETCHECK, static_cast<WPARAM>(nCheck)); }

UINT CButton::GetState() const { return static_cast<UINT>(SendMessage(BM_GETSTATE)); }

void CButton::SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, static_cast<WPARAM>(bHighlight)); }

// The low 16 bits hold the button's type and its other BS_ flags; the WS_ styles shared by all
// windows lie above them.
UINT CButton::GetButtonStyle() const { return static_cast<UINT>(GetStyle() & 0xFFFF); }

void CButton::SetButtonStyle(UINT nStyle, BOOL bRedraw) { SendMessage(BM_SETSTYLE, nStyle, bRedraw); }
