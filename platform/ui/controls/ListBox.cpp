// The "ListBox" class on QListWidget, and CListBox.
#include <tresk/platform/ui/controls/ListBox.h>

#include <QListWidget>

#include <tresk/platform/ui/controls/ControlSupport.h>
#include <tresk/platform/ui/controls/OwnerDrawDelegate.h>
#include <tresk/platform/ui/window/OwnerDraw.h>
#include <tresk/platform/ui/window/QtEventBridge.h>
#include <tresk/platform/ui/window/WindowClass.h>
#include <tresk/platform/ui/window/WindowStyles.h>

namespace tresk::ui {
namespace {

// Carries out list box messages on a QListWidget and reports the user's actions to the parent
// window. A CListBox method packs its arguments into a message, and ListBoxProcedure finds the
// widget and this state by window handle and answers it. In the other direction, Qt signals
// connected in MakeListBoxWidget become LBN_ notifications, sent only when the box has LBS_NOTIFY.
// ListBoxClass ties the procedure and the widget factory to the class name.
struct ListBoxState : WindowExtension {
    // Held through ProgrammaticChange while a message is being handled; the selection signal is
    // not passed on while this is nonzero.
    int programmatic = 0;
};

// Either style bit counts. The messages for a single selection and those for several refuse or
// change their meaning by this test.
bool IsMultiple(HWND list) { return GetWindowLongW(list, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL); }

// The index must be in range, since item() returns null for any other.
CString ItemText(QListWidget& widget, int index) { return FromQString(widget.item(index)->text()); }

// Returns the new item's row, or LB_ERR. With LBS_SORT an added string goes to its sorted place,
// but LB_INSERTSTRING passes `sorted` as false and so keeps the caller's index even in a sorted
// box. With three items, index -1 appends at 3, index 3 also appends, and 4 is refused.
LRESULT Insert(HWND list, QListWidget& widget, int index, const CString& text, bool sorted) {
    const int count = widget.count();
    if (sorted && GetWindowLongW(list, GWL_STYLE) & LBS_SORT) {
        index = SortedPosition(count, [&](int i) { return ItemText(widget, i); }, text);
    } else if (index < 0) {
        index = count;
    } else if (index > count) {
        return LB_ERR;
    }
    auto* item = new QListWidgetItem(ToQString(text.View()));
    // Item data is kept under the user role as a 64-bit unsigned value; LB_GETITEMDATA must read
    // it back as the same type.
    item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(0));
    widget.insertItem(index, item);
    return index;
}

// The meaning of wParam depends on the message: mostly a row, but the buffer's capacity for
// LB_GETSELITEMS and an on/off flag for LB_SETSEL. `count` and `valid` describe the box before the
// message changes it.
LRESULT ListBoxProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* widget = WidgetOf<QListWidget>(list);
    auto* state = ExtensionOf<ListBoxState>(list);
    if (!widget || !state) return DefWindowProcW(list, message, wParam, lParam);
    // Lives until the procedure returns, so it covers selection signals that Qt raises directly
    // from the calls below.
    const ProgrammaticChange change(state->programmatic);
    const int count = widget->count();
    // The cast through a signed type brings back negative arguments such as -1.
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    const bool valid = index >= 0 && index < count;
    const auto textOf = [widget](int i) { return ItemText(*widget, i); };
    switch (message) {
    case LB_ADDSTRING: return Insert(list, *widget, -1, TextParameter(lParam), true);
    case LB_INSERTSTRING: return Insert(list, *widget, index, TextParameter(lParam), false);
    case LB_DELETESTRING:
        if (!valid) return LB_ERR;
        // takeItem hands the item over to the caller, which must delete it.
        delete widget->takeItem(index);
        // Asked anew, because `count` still includes the deleted item.
        return widget->count();
    case LB_RESETCONTENT:
        widget->clear();
        return 0;
    case LB_GETCOUNT: return count;
    case LB_GETCURSEL: {
        // With multiple selection this is the row with the focus, which need not be selected.
        if (IsMultiple(list)) return widget->currentRow() >= 0 ? widget->currentRow() : LB_ERR;
        const auto selected = widget->selectedItems();
        return selected.isEmpty() ? LB_ERR : widget->row(selected.front());
    }
    case LB_SETCURSEL:
        if (IsMultiple(list)) return LB_ERR;
        // Any row out of range, -1 included, removes the selection and answers LB_ERR, so that
        // result is also what a deliberate clearing gives.
        if (!valid) {
            widget->clearSelection();
            widget->setCurrentRow(-1);
            return LB_ERR;
        }
        widget->setCurrentRow(index);
        widget->scrollToItem(widget->item(index));
        return index;
    case LB_GETSEL:
        return valid ? (widget->item(index)->isSelected() ? 1 : 0) : LB_ERR;
    case LB_SETSEL: {
        // Here the row is in lParam, and -1 means all rows.
        const int target = static_cast<int>(static_cast<INT_PTR>(lParam));
        if (!IsMultiple(list) || target < -1 || target >= count) return LB_ERR;
        for (int i = 0; i < count; ++i) {
            if (target == -1 || i == target) widget->item(i)->setSelected(wParam != 0);
        }
        return LB_OKAY;
    }
    case LB_GETSELCOUNT:
        return IsMultiple(list) ? widget->selectedItems().size() : LB_ERR;
    case LB_GETSELITEMS: {
        auto* items = reinterpret_cast<int*>(lParam);
        if (!IsMultiple(list) || !items) return LB_ERR;
        int copied = 0;
        // `index` is the number of entries the buffer can take. With rows 1, 3 and 4 selected and
        // room for two, 1 and 3 are written and 2 is returned.
        for (int i = 0; i < count && copied < index; ++i) {
            if (widget->item(i)->isSelected()) items[copied++] = i;
        }
        return copied;
    }
    case LB_GETTEXT: {
        if (!valid || !lParam) return LB_ERR;
        const CString text = ItemText(*widget, index);
        // The caller's buffer holds the whole text and a terminator.
        std::copy_n(text.GetString(), text.GetLength() + 1, reinterpret_cast<wchar_t*>(lParam));
        return text.GetLength();
    }
    case LB_GETTEXTLEN:
        return valid ? ItemText(*widget, index).GetLength() : LB_ERR;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
        const int found = FindItem(count, textOf, index, TextParameter(lParam), message == LB_FINDSTRINGEXACT);
        return found < 0 ? LB_ERR : found;
    }
    case LB_SELECTSTRING: {
        const int found = FindItem(count, textOf, index, TextParameter(lParam), false);
        if (found < 0) return LB_ERR;
        if (IsMultiple(list)) {
            // Adds the found row to the selection; in a single-selection box the call below
            // replaces it.
            widget->item(found)->setSelected(true);
        } else {
            widget->setCurrentRow(found);
        }
        return found;
    }
    case LB_GETITEMDATA:
        return valid ? static_cast<LRESULT>(widget->item(index)->data(Qt::UserRole).value<qulonglong>()) : LB_ERR;
    case LB_SETITEMDATA:
        if (!valid) return LB_ERR;
        widget->item(index)->setData(Qt::UserRole, QVariant::fromValue(static_cast<qulonglong>(lParam)));
        return LB_OKAY;
    case LB_GETTOPINDEX: {
        // The item at the viewport's top left corner; an empty box has none and answers 0.
        const QListWidgetItem* top = widget->itemAt(0, 0);
        return top ? widget->row(top) : 0;
    }
    case LB_SETTOPINDEX:
        if (!valid) return LB_ERR;
        widget->scrollToItem(widget->item(index), QAbstractItemView::PositionAtTop);
        return LB_OKAY;
    // Asks the dialog to leave arrow keys and characters to the list instead of using them for
    // navigation.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The default handling runs first, so the parent hears of the focus change afterwards.
        DefWindowProcW(list, message, wParam, lParam);
        if (GetWindowLongW(list, GWL_STYLE) & LBS_NOTIFY) NotifyParent(list, message == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
        return 0;
    default: return DefWindowProcW(list, message, wParam, lParam);
    }
}

// Builds the widget from the creation styles and wires its signals. The selection mode is fixed
// here from the record's style, whereas IsMultiple reads the window's style at each message.
QWidget* MakeListBoxWidget(WindowRecord& record, QWidget* parent) {
    record.extension = std::make_unique<ListBoxState>();
    const HWND list = record.handle;
    auto* widget = new QListWidget(parent);
    // LBS_EXTENDEDSEL is tested first and wins when both bits are set.
    widget->setSelectionMode((record.style & LBS_EXTENDEDSEL)   ? QAbstractItemView::ExtendedSelection
                             : (record.style & LBS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                                : QAbstractItemView::SingleSelection);
    // With uniform sizes Qt measures one item for all, which would be wrong for rows of varying
    // height.
    widget->setUniformItemSizes(!(record.style & kOwnerDrawVariable));
    if (record.style & (kOwnerDrawFixed | kOwnerDrawVariable)) MakeOwnerDrawn(list, ODT_LISTBOX, *widget);
    QObject* context = BridgeObject();
    // Only the user's changes are reported, as on the original platform.
    QObject::connect(widget, &QListWidget::itemSelectionChanged, context, [list] {
        // Looked up by handle at each signal, so a missing state is noticed instead of a stale
        // pointer being used.
        const auto* state = ExtensionOf<ListBoxState>(list);
        if (state && !state->programmatic && (GetWindowLongW(list, GWL_STYLE) & LBS_NOTIFY)) {
            NotifyParent(list, LBN_SELCHANGE);
        }
    });
    QObject::connect(widget, &QListWidget::itemDoubleClicked, context, [list] {
        if (GetWindowLongW(list, GWL_STYLE) & LBS_NOTIFY) NotifyParent(list, LBN_DBLCLK);
    });
    return widget;
}

}  // namespace

WindowClass ListBoxClass() {
    WindowClass listBoxClass;
    listBoxClass.name = L"ListBox";
    listBoxClass.style = CS_DBLCLKS | CS_PARENTDC;
    listBoxClass.procedure = ListBoxProcedure;
    listBoxClass.createWidget = MakeListBoxWidget;
    return listBoxClass;
}

}  // namespace tresk::ui

// The name must match the one in ListBoxClass. No style bits are added, so the caller passes
// WS_CHILD and WS_VISIBLE itself.
BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"ListBox", nullptr, dwStyle, rect, pParentWnd, nID);
}

// Returns the row the text landed on, which in a sorted box need not be the last.
int CListBox::AddString(const wchar_t* lpszItem) {
    return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::InsertString(int nIndex, const wchar_t* lpszItem) {
    return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::DeleteString(UINT nIndex) { return static_cast<int>(SendMessage(LB_DELETESTRING, nIndex)); }

void CListBox::ResetContent() { SendMessage(LB_RESETCONTENT); }

int CListBox::GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }

int CListBox::GetCurSel() const { return static_cast<int>(SendMessage(LB_GETCURSEL)); }

int CListBox::SetCurSel(int nSelect) { return static_cast<int>(SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nSelect))); }

int CListBox::GetSel(int nIndex) const { return static_cast<int>(SendMessage(LB_GETSEL, static_cast<WPARAM>(nIndex))); }

// The flag travels in wParam and the row in lParam, the reverse of the other row messages; nIndex
// -1 reaches every row.
int CListBox::SetSel(int nIndex, BOOL bSelect) {
    return static_cast<int>(SendMessage(LB_SETSEL, static_cast<WPARAM>(bSelect), nIndex));
}

int CListBox::GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT)); }

// Returns the number of rows written to rgIndex, at most nMaxItems, or LB_ERR for a
// single-selection box or a null buffer.
int CListBox::GetSelItems(int nMaxItems, int* rgIndex) const {
    return static_cast<int>(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(nMaxItems), reinterpret_cast<LPARAM>(rgIndex)));
}

int CListBox::GetTextLen(int nIndex) const { return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex))); }

// Asks for the length first, because LB_GETTEXT writes without knowing the buffer's size. For
// "abc" the length is 3, the buffer gets 4 characters, the terminator fills the fourth, and the
// string is cut back to 3. A bad row leaves rString empty.
void CListBox::GetText(int nIndex, CString& rString) const {
    rString.Empty();
    const int length = GetTextLen(nIndex);
    if (length < 0) return;
    wchar_t* buffer = rString.GetBufferSetLength(length + 1);
    const auto copied = static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(buffer)));
    rString.ReleaseBufferSetLength(copied < 0 ? 0 : copied);
}

// The search begins after nStartAfter, so -1 begins with the first item.
int CListBox::FindString(int nStartAfter, const wchar_t* lpszItem) const {
    return static_cast<int>(SendMessage(LB_FINDSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
}

int CListBox::FindStringExact(int nIndexStart, const wchar_t* lpszFind) const {
    return static_cast<int>(SendMessage(LB_FINDSTRINGEXACT, static_cast<WPARAM>(nIndexStart), reinterpret_cast<LPARAM>(lpszFind)));
}

int CListBox::SelectString(int nStartAfter, const wchar_t* lpszItem) {
    return static_cast<int>(SendMessage(LB_SELECTSTRING, static_cast<WPARAM>(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
}

// A row out of range gives LB_ERR converted to DWORD_PTR.
DWORD_PTR CListBox::GetItemData(int nIndex) const {
    return static_cast<DWORD_PTR>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(nIndex)));
}

int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(nIndex), static_cast<LPARAM>(dwItemData)));
}
