// The "ComboBox" class on QComboBox (editable for the simple and drop-down
// styles), and CComboBox.
#include <tresk/platform/ui/controls/ComboBox.h>

#include <algorithm>

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/controls/ComboBoxInfo.h>
#include <tresk/platform/ui/controls/ControlSupport.h>
#include <tresk/platform/ui/controls/OwnerDrawDelegate.h>
#include <tresk/platform/ui/window/ControlColors.h>
#include <tresk/platform/ui/window/QtEventBridge.h>
#include <tresk/platform/ui/window/WindowClass.h>
#include <tresk/platform/ui/window/WindowStyles.h>

namespace tresk::ui {
namespace {

// Implements the "ComboBox" window class by turning window messages into calls on a QComboBox, and
// Qt's signals and popup events back into CBN_ notifications for the parent. ComboBoxClass pairs
// the widget factory with ComboBoxProcedure; the factory attaches the state below, and the
// procedure leaves a message to default handling while either widget or state is absent. The popup
// watcher, the edit's signal handler and the procedure share that state and find it through the
// window handle. The CComboBox methods keep no data of their own: they pack their arguments into
// messages and unpack the results.
struct ComboBoxState : WindowExtension {
    // Follows the popup's show and hide events, so CB_GETDROPPEDSTATE answers alike whether the
    // user or CB_SHOWDROPDOWN opened the list.
    bool dropped = false;
    // The modify flag of the edit part: set when the user types into it.
    bool modified = false;
    // The widths and heights programs gave the dropped list; 0 until then.
    int droppedWidth = 0;
    // The whole height that was asked for, selection field included, not that of the list alone.
    int droppedHeight = 0;
    // A mouse button holds the box's button down.
    bool buttonPressed = false;
};

// Tells the box when its list opens and closes. It hangs on the layer's
// bridge, so it goes with the library.
class PopupWatcher : public QObject {
public:
    // The bridge is the Qt parent, so the watcher's life is not tied to the box; this is why it
    // keeps a handle and not a pointer to the widget or its state.
    PopupWatcher(HWND box, QObject* bridge) : QObject(bridge), m_box(box) {}

    // Returns false on every path: the filter only observes, and Qt must still handle the event
    // for the popup to appear or vanish.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Show && event->type() != QEvent::Hide) return false;
        const bool shown = event->type() == QEvent::Show;
        auto* state = ExtensionOf<ComboBoxState>(m_box);
        // The state may be gone while the watcher lives on. The comparison drops a repeated show
        // or hide, so the parent gets one CBN_DROPDOWN for one CBN_CLOSEUP.
        if (!state || state->dropped == shown) return false;
        state->dropped = shown;
        NotifyParent(m_box, shown ? CBN_DROPDOWN : CBN_CLOSEUP);
        if (shown) {
            RefreshDroppedListColors(m_box);
        } else {
            // The box held the mouse while its list was open.
            state->buttonPressed = false;
            SendMessageW(m_box, WM_CAPTURECHANGED, 0, 0);
        }
        return false;
    }

private:
    HWND m_box;
};

CString ItemText(QComboBox& widget, int index) { return FromQString(widget.itemText(index)); }

// With an edit, the text may match no item of the list, so it is read from the line edit and not
// from the current item.
CString BoxText(QComboBox& widget) {
    return FromQString(widget.isEditable() ? widget.lineEdit()->text() : widget.currentText());
}

// Adds an item and returns its position, or CB_ERR for a position past the end. With three items,
// -1 appends at 3, 3 also appends, and 4 fails. Only a caller that passes sorted lets CBS_SORT
// choose the place, so CB_INSERTSTRING puts an item where it is told even in a sorted box.
LRESULT Insert(HWND box, QComboBox& widget, int index, const CString& text, bool sorted) {
    const int count = widget.count();
    if (sorted && GetWindowLongW(box, GWL_STYLE) & CBS_SORT) {
        index = SortedPosition(count, [&](int i) { return ItemText(widget, i); }, text);
    } else if (index < 0) {
        index = count;
    } else if (index > count) {
        return CB_ERR;
    }
    // Saved before the insertion because Qt may change the current item and, with it, the text of
    // the edit.
    const QString editText = widget.isEditable() ? widget.lineEdit()->text() : QString();
    const int current = widget.currentIndex();
    // The item's data starts as a qulonglong zero, the same type that CB_SETITEMDATA stores and
    // CB_GETITEMDATA reads back.
    widget.insertItem(index, ToQString(text.View()), QVariant::fromValue<qulonglong>(0));
    // Qt selects the first item of an empty box; here nothing is selected
    // until the program or the user selects it, and an edit's text is its
    // own whatever the list holds.
    if (current < 0) widget.setCurrentIndex(-1);
    if (widget.isEditable()) widget.lineEdit()->setText(editText);
    return index;
}

// The height a program gives a drop-down box is that of its dropped list,
// which Qt sizes itself; the box is as high as its selection field.
bool DropsDown(HWND box) {
    // The low two bits hold one number, not two flags: CBS_DROPDOWNLIST (3) contains the bits of
    // both other kinds, so the kind must be compared as a whole.
    const DWORD kind = GetWindowLongW(box, GWL_STYLE) & 0x3;
    return kind == CBS_DROPDOWN || kind == CBS_DROPDOWNLIST;
}

int FieldHeight(QComboBox& widget) { return widget.fontMetrics().height(); }

// Asks the view for the height of its first row and falls back to the font's height when the list
// is empty or the view has no hint, so the result can serve as a divisor in ApplyDroppedHeight.
int RowHeight(QComboBox& widget) {
    const int row = widget.count() > 0 ? widget.view()->sizeHintForRow(0) : 0;
    return row > 0 ? row : FieldHeight(widget);
}

// The list of a drop-down box shows as many items as fit below the field in
// the height the program gave the box.
void ApplyDroppedHeight(QComboBox& widget, int height) {
    const int field = widget.sizeHint().height();
    // A height that leaves no room below the field keeps the earlier number of visible rows.
    if (height <= field) return;
    // With a height of 120, a field of 24 and rows of 16, (120 - 24) / 16 gives 6 rows. A
    // remainder is dropped, and at least one row stays visible.
    widget.setMaxVisibleItems(std::max(1, (height - field) / RowHeight(widget)));
}

CRect WindowRect(HWND box) {
    CRect rect;
    GetWindowRect(box, &rect);
    return rect;
}

// The place of a part of the box in its client area.
RECT PartRect(QComboBox& widget, QStyle::SubControl part) {
    QStyleOptionComboBox option;
    option.initFrom(&widget);
    option.editable = widget.isEditable();
    const QRect rect = widget.style()->subControlRect(QStyle::CC_ComboBox, &option, part, &widget);
    // The right and bottom edges of a RECT lie just outside it, while QRect::right() is the last
    // column inside. A part at left 80 with width 20 must end at 100, not at 99, hence the sums.
    return RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// A press of a drop-down list's field presses its button; in a box with an
// edit only the button itself is.
bool PressesButton(HWND box, QComboBox& widget, LPARAM lParam) {
    if (!DropsDown(box)) return false;
    if (!widget.isEditable()) return true;
    const RECT button = PartRect(widget, QStyle::SC_ComboBoxArrow);
    // The coordinates are signed 16-bit halves of lParam in the client area, the same space that
    // PartRect answers in. The test below excludes the right and bottom edges: for a button from
    // 80 to 100, x = 99 hits and x = 100 misses.
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    return point.x >= button.left && point.x < button.right && point.y >= button.top && point.y < button.bottom;
}

BOOL FillInfo(HWND box, QComboBox& widget, const ComboBoxState& state, LPARAM lParam) {
    auto* info = reinterpret_cast<COMBOBOXINFO*>(lParam);
    // The caller must fill in cbSize first; on a null pointer or another size nothing is written.
    if (!info || info->cbSize != sizeof(COMBOBOXINFO)) return FALSE;
    info->rcItem = PartRect(widget, QStyle::SC_ComboBoxEditField);
    // A simple box reports an empty button rectangle.
    info->rcButton = DropsDown(box) ? PartRect(widget, QStyle::SC_ComboBoxArrow) : RECT{0, 0, 0, 0};
    info->stateButton = state.buttonPressed ? STATE_SYSTEM_PRESSED : 0;
    info->hwndCombo = box;
    info->hwndItem = nullptr;
    info->hwndList = box;
    return TRUE;
}

// Sets the edit's text explicitly, since choosing the index that is already current would not
// bring back text the user has typed over. An index of -1 clears both selection and edit.
void Select(QComboBox& widget, int index) {
    widget.setCurrentIndex(index);
    if (widget.isEditable()) widget.lineEdit()->setText(index >= 0 ? widget.itemText(index) : QString());
}

LRESULT ComboBoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* widget = WidgetOf<QComboBox>(box);
    auto* state = ExtensionOf<ComboBoxState>(box);
    if (!widget || !state) return DefWindowProcW(box, message, wParam, lParam);
    const int count = widget->count();
    // Going through the signed pointer-sized type brings a caller's -1 back as -1, which the cases
    // below read as "append", "no selection" or "the field".
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    const bool valid = index >= 0 && index < count;
    const auto textOf = [widget](int i) { return ItemText(*widget, i); };
    // The colour messages of the dropped list go on to the box's parent.
    if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        const HWND parent = GetParent(box);
        return parent ? SendMessageW(parent, message, wParam, lParam) : 0;
    }
    switch (message) {
    case WM_NCCREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // A window name can be a resource number in place of a pointer; IS_INTRESOURCE keeps such
        // a value from being read as text. A drop-down list has no edit to put the name in.
        if (widget->isEditable() && create && create->lpszName && !IS_INTRESOURCE(create->lpszName)) {
            widget->lineEdit()->setText(ToQString(create->lpszName));
        }
        return TRUE;
    }
    case WM_CREATE:
        if (DropsDown(box)) {
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            // Sends the creation size through WM_WINDOWPOSCHANGING, which splits it into the
            // list's height and the field's. Without this step droppedHeight would stay 0 until
            // the first later resize.
            SetWindowPos(box, nullptr, 0, 0, create ? create->cx : 0, create ? create->cy : 0,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return DefWindowProcW(box, message, wParam, lParam);
    case WM_WINDOWPOSCHANGING:
        if (DropsDown(box)) {
            auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
            // Moves without a size must not touch the stored height. For a box created 120 high
            // whose size hint is 24, droppedHeight becomes 120 and the window itself gets 24.
            // Later resizes go the same way, so their height too is taken as that of the dropped
            // list.
            if (!(pos->flags & SWP_NOSIZE)) {
                state->droppedHeight = pos->cy;
                pos->cy = widget->sizeHint().height();
                ApplyDroppedHeight(*widget, state->droppedHeight);
            }
        }
        return DefWindowProcW(box, message, wParam, lParam);
    case WM_SETTEXT:
        if (!widget->isEditable()) return CB_ERR;
        widget->lineEdit()->setText(ToQString(TextParameter(lParam).View()));
        return TRUE;
    // The buffer's capacity comes in wParam, and CopyToBuffer gets it to limit the copy.
    case WM_GETTEXT: return CopyToBuffer(BoxText(*widget), reinterpret_cast<wchar_t*>(lParam), wParam);
    case WM_GETTEXTLENGTH: return BoxText(*widget).GetLength();
    case CB_ADDSTRING: return Insert(box, *widget, -1, TextParameter(lParam), true);
    case CB_INSERTSTRING: return Insert(box, *widget, index, TextParameter(lParam), false);
    case CB_DELETESTRING:
        if (!valid) return CB_ERR;
        widget->removeItem(index);
        return widget->count();
    case CB_RESETCONTENT:
        widget->clear();
        if (widget->isEditable()) widget->lineEdit()->clear();
        return CB_OKAY;
    case CB_GETCOUNT: return count;
    case CB_GETCURSEL: return widget->currentIndex() >= 0 ? widget->currentIndex() : CB_ERR;
    case CB_SETCURSEL:
        // An index out of range clears the selection and still answers CB_ERR, so a program that
        // passes -1 on purpose gets CB_ERR although the box has done what it asked.
        Select(*widget, valid ? index : -1);
        return valid ? index : CB_ERR;
    case CB_GETLBTEXT: {
        if (!valid || !lParam) return CB_ERR;
        const CString text = ItemText(*widget, index);
        // Copies the terminating zero as well. The message carries no buffer size, so the caller
        // must provide CB_GETLBTEXTLEN plus one characters.
        std::copy_n(text.GetString(), text.GetLength() + 1, reinterpret_cast<wchar_t*>(lParam));
        return text.GetLength();
    }
    case CB_GETLBTEXTLEN: return valid ? ItemText(*widget, index).GetLength() : CB_ERR;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT: {
        const int found = FindItem(count, textOf, index, TextParameter(lParam), message == CB_FINDSTRINGEXACT);
        return found < 0 ? CB_ERR : found;
    }
    // Searches as CB_FINDSTRING does, without the exact flag; when nothing matches, the selection
    // and the edit stay as they were.
    case CB_SELECTSTRING: {
        const int found = FindItem(count, textOf, index, TextParameter(lParam), false);
        if (found < 0) return CB_ERR;
        Select(*widget, found);
        return found;
    }
    case CB_GETITEMDATA:
        return valid ? static_cast<LRESULT>(widget->itemData(index).value<qulonglong>()) : CB_ERR;
    case CB_SETITEMDATA:
        if (!valid) return CB_ERR;
        widget->setItemData(index, QVariant::fromValue(static_cast<qulonglong>(lParam)));
        return CB_OKAY;
    case CB_LIMITTEXT:
        if (!widget->isEditable()) return FALSE;
        // Zero lifts the limit to the largest value used here. Larger requests are capped before
        // the cast, so none turns into a negative length.
        widget->lineEdit()->setMaxLength(wParam ? static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE)) : 0x7FFFFFFE);
        return TRUE;
    case CB_GETEDITSEL: {
        if (!widget->isEditable()) return CB_ERR;
        const QLineEdit* edit = widget->lineEdit();
        const QString text = edit->text();
        // Without a selection both ends are the cursor's position. FromQtPosition turns Qt's
        // position in the text into the one programs count in.
        const int start = FromQtPosition(text, edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition());
        const int end = FromQtPosition(text, edit->hasSelectedText() ? edit->selectionEnd() : edit->cursorPosition());
        if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
        if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
        // The result has room for 16 bits of each end: 2 and 5 give 0x00050002. The optional
        // pointers receive the full values.
        return MAKELRESULT(start, end);
    }
    case CB_SETEDITSEL: {
        if (!widget->isEditable()) return CB_ERR;
        QLineEdit* edit = widget->lineEdit();
        const QString text = edit->text();
        // The halves are read as signed so that -1 survives: a negative start removes the
        // selection, and a negative end means the end of the text. Thus (0, -1) selects
        // everything.
        const int start = static_cast<SHORT>(LOWORD(lParam));
        int end = static_cast<SHORT>(HIWORD(lParam));
        if (start < 0) {
            edit->deselect();
            return TRUE;
        }
        if (end < 0) end = FromQtPosition(text, static_cast<int>(text.size()));
        const int anchor = ToQtPosition(text, start);
        // QLineEdit takes a start and a length, not two ends, so the difference is taken after
        // both ends have been converted to Qt's positions.
        edit->setSelection(anchor, ToQtPosition(text, end) - anchor);
        return TRUE;
    }
    // Does not set the dropped flag itself; the popup's own event does so through PopupWatcher,
    // which also notifies the parent.
    case CB_SHOWDROPDOWN:
        if (wParam) {
            widget->showPopup();
        } else {
            widget->hidePopup();
        }
        return TRUE;
    case CB_GETDROPPEDSTATE: return state->dropped ? TRUE : FALSE;
    case CB_GETCOMBOBOXINFO: return FillInfo(box, *widget, *state, lParam);
    case WM_LBUTTONDOWN:
    // The class asks for double clicks, so the second of two quick presses arrives under this
    // message and must count as a press too.
    case WM_LBUTTONDBLCLK:
        state->buttonPressed = PressesButton(box, *widget, lParam);
        return DefWindowProcW(box, message, wParam, lParam);
    case WM_LBUTTONUP:
        state->buttonPressed = false;
        return DefWindowProcW(box, message, wParam, lParam);
    case CB_GETDROPPEDCONTROLRECT: {
        if (!lParam) return FALSE;
        CRect rect = WindowRect(box);
        // For a box 24 high with a stored height of 120 the rectangle is 120 high; with nothing
        // stored it is the box alone.
        if (DropsDown(box)) rect.bottom = rect.top + std::max<int>(rect.Height(), state->droppedHeight);
        *reinterpret_cast<RECT*>(lParam) = rect;
        return TRUE;
    }
    case CB_GETITEMHEIGHT:
        if (index == -1) return FieldHeight(*widget);
        // An empty list answers for any index, since RowHeight then falls back to the font's
        // height; otherwise the index must name an item.
        return valid || count == 0 ? RowHeight(*widget) : CB_ERR;
    case CB_GETDROPPEDWIDTH: return std::max<int>(state->droppedWidth, WindowRect(box).Width());
    case CB_SETDROPPEDWIDTH:
        // Capped before the cast to int. The stored width may be less than the box's own; the
        // larger of the two is what programs are told.
        state->droppedWidth = static_cast<int>(std::min<WPARAM>(wParam, 0x7FFF));
        widget->view()->setMinimumWidth(state->droppedWidth);
        return std::max<int>(state->droppedWidth, WindowRect(box).Width());
    case EM_GETMODIFY: return state->modified ? TRUE : FALSE;
    case EM_SETMODIFY: state->modified = wParam != 0; return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (widget->isEditable() ? DLGC_HASSETSEL : 0);
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Default handling comes first, so the focus change has been processed by the time the
        // parent hears of it.
        DefWindowProcW(box, message, wParam, lParam);
        NotifyParent(box, message == WM_SETFOCUS ? CBN_SETFOCUS : CBN_KILLFOCUS);
        return 0;
    default: return DefWindowProcW(box, message, wParam, lParam);
    }
}

QWidget* MakeComboBoxWidget(WindowRecord& record, QWidget* parent) {
    // The record owns the state. It is attached before the handlers below are connected, as they
    // look it up.
    record.extension = std::make_unique<ComboBoxState>();
    const HWND box = record.handle;
    auto* widget = new QComboBox(parent);
    const DWORD kind = record.style & 0x3;
    widget->setEditable(kind == CBS_SIMPLE || kind == CBS_DROPDOWN);
    // Without this policy Qt would add typed text to the list when the user presses Enter.
    widget->setInsertPolicy(QComboBox::NoInsert);
    widget->setFocusPolicy(Qt::StrongFocus);
    if (record.style & (kOwnerDrawFixed | kOwnerDrawVariable)) MakeOwnerDrawnCombo(box, *widget);
    QObject* bridge = BridgeObject();
    // The filter goes on the popup window that holds the view, since that is what Qt shows and
    // hides.
    widget->view()->window()->installEventFilter(new PopupWatcher(box, bridge));
    // Qt emits activated for a choice by the user only, so CB_SETCURSEL and CB_SELECTSTRING send
    // no CBN_SELCHANGE.
    QObject::connect(widget, QOverload<int>::of(&QComboBox::activated), bridge, [box] {
        NotifyParent(box, CBN_SELCHANGE);
        NotifyParent(box, CBN_SELENDOK);
    });
    if (widget->isEditable()) {
        // textEdited, unlike textChanged, stays silent when a program calls setText, so WM_SETTEXT
        // and Select neither set the modify flag nor notify the parent.
        QObject::connect(widget->lineEdit(), &QLineEdit::textEdited, bridge, [box] {
            if (auto* edited = ExtensionOf<ComboBoxState>(box)) edited->modified = true;
            NotifyParent(box, CBN_EDITUPDATE);
            NotifyParent(box, CBN_EDITCHANGE);
        });
    }
    return widget;
}

}  // namespace

WindowClass ComboBoxClass() {
    WindowClass comboBoxClass;
    comboBoxClass.name = L"ComboBox";
    // CS_DBLCLKS is what makes WM_LBUTTONDBLCLK reach the procedure.
    comboBoxClass.style = CS_DBLCLKS | CS_PARENTDC;
    comboBoxClass.procedure = ComboBoxProcedure;
    comboBoxClass.createWidget = MakeComboBoxWidget;
    return comboBoxClass;
}

}  // namespace tresk::ui

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"ComboBox", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CComboBox::AddString(const wchar_t* lpszString) {
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
}

// An index of -1 appends without sorting, unlike AddString in a CBS_SORT box.
int CComboBox::InsertString(int nIndex, const wchar_t* lpszString) {
    return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszString)));
}

// Returns the number of items left, or CB_ERR for an index that names none.
int CComboBox::DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(CB_DELETESTRING, nIndex)); }

void CComboBox::ResetContent() { SendMessage(CB_RESETCONTENT); }

int CComboBox::GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }

int CComboBox::GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }

int CComboBox::SetCurSel(int nSelect) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nSelect))); }

int CComboBox::GetLBTextLen(int nIndex) const {
    return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(nIndex)));
}

// On failure rString ends up empty, never with its earlier text. For "abc" the length is 3, the
// buffer gets 4 characters to hold the terminating zero, and the release cuts the string back to
// 3.
void CComboBox::GetLBText(int nIndex, CString& rString) const {
    rString.Empty();
    const int length = GetLBTextLen(nIndex);
    if (length < 0) return;
    wchar_t* buffer = rString.GetBufferSetLength(length + 1);
    const auto copied = static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(buffer)));
    rString.ReleaseBufferSetLength(copied < 0 ? 0 : copied);
}

int CComboBox::FindString(int nStartAfter, const wchar_t* lpszString) const {
    return static_cast<int>(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszString)));
}

int CComboBox::FindStringExact(int nIndexStart, const wchar_t* lpszFind) const {
    return static_cast<int>(SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), reinterpret_cast<LPARAM>(lpszFind)));
}

int CComboBox::SelectString(int nStartAfter, const wchar_t* lpszString) {
    return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszString)));
}

// CB_ERR arrives here as a value with all bits set, which cannot be told from stored data of -1;
// check the index first where that matters.
DWORD_PTR CComboBox::GetItemData(int nIndex) const {
    return static_cast<DWORD_PTR>(SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}

int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return static_cast<int>(SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}

BOOL CComboBox::LimitText(int nMaxChars) { return static_cast<BOOL>(SendMessage(CB_LIMITTEXT, static_cast<WPARAM>(nMaxChars))); }

// The start is in the low word and the end in the high word. A box without an edit gives
// 0xFFFFFFFF, the cast of CB_ERR.
DWORD CComboBox::GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }

BOOL CComboBox::SetEditSel(int nStartChar, int nEndChar) {
    // MAKELPARAM keeps 16 bits of each value; -1 travels as 0xFFFF and the procedure's signed read
    // restores it.
    return static_cast<BOOL>(SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar)));
}

BOOL GetComboBoxInfo(HWND hwndCombo, PCOMBOBOXINFO pcbi) {
    // Tests for the widget first, so the message is not sent to a window of another class, where
    // its number could mean something else.
    if (!tresk::ui::WidgetOf<QComboBox>(hwndCombo)) return FALSE;
    return static_cast<BOOL>(SendMessageW(hwndCombo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(pcbi)));
}

// The leading :: is needed: without it the name would find this member and not the free function.
BOOL CComboBox::GetComboBoxInfo(PCOMBOBOXINFO pcbi) const { return ::GetComboBoxInfo(m_hWnd, pcbi); }

void CComboBox::ShowDropDown(BOOL bShowIt) { SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(bShowIt)); }

BOOL CComboBox::GetDroppedState() const { return static_cast<BOOL>(SendMessage(CB_GETDROPPEDSTATE)); }

void CComboBox::GetDroppedControlRect(LPRECT lprect) const {
    SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(lprect));
}

int CComboBox::GetItemHeight(int nIndex) const {
    return static_cast<int>(SendMessage(CB_GETITEMHEIGHT, static_cast<WPARAM>(nIndex)));
}

int CComboBox::GetDroppedWidth() const { return static_cast<int>(SendMessage(CB_GETDROPPEDWIDTH)); }

int CComboBox::SetDroppedWidth(UINT nWidth) { return static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, nWidth)); }
