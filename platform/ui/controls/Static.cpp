// The "Static" class on QLabel, and CStatic.
#include <tresk/platform/ui/controls/Static.h>

#include <QApplication>
#include <QLabel>
#include <QStyle>

#include <tresk/platform/ui/controls/ControlSupport.h>
#include <tresk/platform/ui/gdi/IconImage.h>
#include <tresk/platform/ui/gdi/Icons.h>
#include <tresk/platform/ui/window/WindowClass.h>
#include <tresk/platform/ui/window/WindowStyles.h>

namespace tresk::ui {
namespace {

// The icon handle last set on one static, null until STM_SETICON. It is only remembered to be
// returned later; nothing here frees it.
struct StaticState : WindowExtension {
    HICON icon = nullptr;
};

// The text a static shows: '&' marks the next character unless SS_NOPREFIX,
// and "&&" shows one '&'.
QString Shown(const CString& text, DWORD style) {
    const QString value = ToQString(text.View());
    if (style & SS_NOPREFIX) return value;
    QString shown;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // The label gets no buddy, so QLabel would show '&' as it stands; the marks are taken out
        // here. "&Save && exit" becomes "Save & exit", and a lone '&' at the end disappears.
        if (value[i] != QLatin1Char('&')) {
            shown += value[i];
        } else if (i + 1 < value.size() && value[i + 1] == QLatin1Char('&')) {
            shown += QLatin1Char('&');
            ++i;
        }
    }
    return shown;
}

// Takes the handle's number as the icon's identity, as LoadIconW makes it for a null module. Any
// number not listed, 32512 and 32516 among them, gives the information picture.
QStyle::StandardPixmap PixmapOf(HICON icon) {
    switch (reinterpret_cast<UINT_PTR>(icon)) {
    case 32513: return QStyle::SP_MessageBoxCritical;
    case 32514: return QStyle::SP_MessageBoxQuestion;
    case 32515: return QStyle::SP_MessageBoxWarning;
    default: return QStyle::SP_MessageBoxInformation;
    }
}

void Configure(QLabel& label, DWORD style) {
    // The type is a number within the mask, not a set of flags, so it is compared whole. SS_ICON
    // (3) has the bits of both SS_CENTER (1) and SS_RIGHT (2), and a bit test would confuse them.
    const DWORD type = style & SS_TYPEMASK;
    Qt::Alignment alignment = type == SS_CENTER ? Qt::AlignHCenter : type == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft;
    alignment |= (style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop;
    label.setAlignment(alignment);
    // Keeps QLabel from detecting markup: a text such as "<b>x</b>" is shown literally.
    label.setTextFormat(Qt::PlainText);
    // Only these three types break lines; the others keep their text on one line.
    label.setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
    switch (type) {
    case SS_ETCHEDHORZ: label.setFrameStyle(QFrame::HLine | QFrame::Sunken); break;
    case SS_ETCHEDVERT: label.setFrameStyle(QFrame::VLine | QFrame::Sunken); break;
    case SS_ETCHEDFRAME:
    case SS_GRAYFRAME:
    case SS_BLACKFRAME:
    case SS_WHITEFRAME: label.setFrameStyle(QFrame::Box | QFrame::Sunken); break;
    default: break;
    }
    // Comes after the switch, so the sunken panel replaces a frame the type has chosen.
    if (style & SS_SUNKEN) label.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (type == SS_BLACKRECT || type == SS_GRAYRECT || type == SS_WHITERECT) {
        // A label does not paint its palette's Window colour by itself, so without this the
        // rectangle would stay invisible.
        label.setAutoFillBackground(true);
        QPalette palette = label.palette();
        palette.setColor(QPalette::Window, type == SS_BLACKRECT ? Qt::black : type == SS_WHITERECT ? Qt::white : Qt::gray);
        label.setPalette(palette);
    }
}

// Attaches the state that the icon messages look up. The style is turned into label settings only
// here, at creation, whereas ShowText reads the record's style at each call.
QWidget* MakeStaticWidget(WindowRecord& record, QWidget* parent) {
    record.extension = std::make_unique<StaticState>();
    auto* label = new QLabel(parent);
    Configure(*label, record.style);
    return label;
}

void ShowText(HWND control) {
    const WindowPointer record = FindWindowRecord(control);
    auto* label = WidgetOf<QLabel>(control);
    // Setting a text on a QLabel removes its pixmap, so an icon static must never have its text
    // shown.
    if (!record || !label || (record->style & SS_TYPEMASK) == SS_ICON) return;
    label->setText(Shown(record->text, record->style));
}

LRESULT StaticProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
    case WM_SETTEXT: {
        // ShowText reads the text from the window's record, so the default handling has to run
        // first.
        const LRESULT result = DefWindowProcW(control, message, wParam, lParam);
        ShowText(control);
        return result;
    }
    case STM_SETICON: {
        auto* state = ExtensionOf<StaticState>(control);
        auto* label = WidgetOf<QLabel>(control);
        if (!state || !label) return 0;
        // The sender gets the replaced handle back, so it is read before the new one is stored.
        const HICON previous = state->icon;
        state->icon = reinterpret_cast<HICON>(wParam);
        const int size = GetSystemMetrics(SM_CXICON);
        // The picture is a square of the system's icon width, whatever the label's size. A null
        // handle clears it.
        label->setPixmap(state->icon ? QApplication::style()->standardIcon(PixmapOf(state->icon)).pixmap(size, size)
                                     : QPixmap());
        return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETICON: {
        auto* state = ExtensionOf<StaticState>(control);
        return reinterpret_cast<LRESULT>(state ? state->icon : nullptr);
    }
    case WM_LBUTTONUP:
        // SS_NOTIFY is read at each click, so a later change of the style takes effect.
        if (GetWindowLongW(control, GWL_STYLE) & SS_NOTIFY) NotifyParent(control, STN_CLICKED);
        return DefWindowProcW(control, message, wParam, lParam);
    case WM_LBUTTONDBLCLK:
        if (GetWindowLongW(control, GWL_STYLE) & SS_NOTIFY) NotifyParent(control, STN_DBLCLK);
        return DefWindowProcW(control, message, wParam, lParam);
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    default:
        return DefWindowProcW(control, message, wParam, lParam);
    }
}

}  // namespace

QImage SystemIconImage(HICON icon, int size) {
    const auto id = reinterpret_cast<UINT_PTR>(icon);
    // PixmapOf has a picture for any number, so handles outside the system's five are turned away
    // here with a null image, as is a size below 1.
    if (id < 32512 || id > 32516 || size < 1) return QImage();
    return QApplication::style()->standardIcon(PixmapOf(icon)).pixmap(size, size).toImage();
}

WindowClass StaticClass() {
    WindowClass staticClass;
    staticClass.name = L"Static";
    // CS_DBLCLKS asks for the double-click messages that STN_DBLCLK depends on.
    staticClass.style = CS_DBLCLKS | CS_PARENTDC;
    staticClass.procedure = StaticProcedure;
    staticClass.createWidget = MakeStaticWidget;
    return staticClass;
}

}  // namespace tresk::ui

HICON LoadIconW(HINSTANCE instance, const wchar_t* name) {
    if (instance) return static_cast<HICON>(LoadImageW(instance, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    // With a null module the name is a number in a pointer, and that number itself becomes the
    // handle: IDI_WARNING gives the handle 32515, which PixmapOf maps to the warning picture. Any
    // other name gives null.
    const auto id = reinterpret_cast<UINT_PTR>(name);
    if (id < 32512 || id > 32516) return nullptr;
    return reinterpret_cast<HICON>(id);
}

BOOL CStatic::Create(const wchar_t* lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"Static", lpszText, dwStyle, rect, pParentWnd, nID);
}

HICON CStatic::SetIcon(HICON hIcon) { return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon))); }

HICON CStatic::GetIcon() const { return reinterpret_cast<HICON>(SendMessage(STM_GETICON)); }
