// The "SysListView32" class (report view) on QTreeView over a
// QStandardItemModel, and CListCtrl.
#include <tresk/platform/ui/controls/ListCtrl.h>

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QTreeView>

#include <tresk/platform/ui/controls/ControlSupport.h>
#include <tresk/platform/ui/window/QtEventBridge.h>
#include <tresk/platform/ui/window/WindowClass.h>
#include <tresk/platform/ui/window/WindowStyles.h>

namespace tresk::ui {
namespace {

// Carries out list view messages on a QTreeView whose model holds one row per item and one column
// per subitem. CListCtrl methods pack their arguments into messages or item structures,
// ListViewProcedure decodes them, and the helpers before it work on the model and the selection.
// Row-wide facts live in column 0: the item data under this role and the check mark. Selection
// changes and clicks travel back to the parent as notifications from the handlers connected in
// MakeListViewWidget.
constexpr int kDataRole = Qt::UserRole;
// The check box is coded as a state image number in the bits from 12 up: image 1, or 0x1000, is
// unchecked and image 2, or 0x2000, is checked. SetCheck and GetCheck use the same coding.
constexpr UINT kUnchecked = 1U << 12;
constexpr UINT kChecked = 2U << 12;

struct ListViewState : WindowExtension {
    // All bits are stored and returned, but LVS_EX_CHECKBOXES is the one acted on here.
    DWORD extendedStyle = 0;
};

// The unchecked cast holds because MakeListViewWidget gives the view a QStandardItemModel.
QStandardItemModel* ModelOf(QTreeView& view) { return static_cast<QStandardItemModel*>(view.model()); }

// Returns the cell, creating it when the place is in range but still empty, so even a read can add
// an empty cell. Null therefore means that the row or column is out of range, and callers use it
// as their bounds check. Column 0 is accepted even before any column has been inserted, so items
// can come first.
QStandardItem* CellOf(QTreeView& view, int row, int column) {
    QStandardItemModel* model = ModelOf(view);
    if (row < 0 || row >= model->rowCount() || column < 0 || column >= std::max(model->columnCount(), 1)) return nullptr;
    QStandardItem* cell = model->item(row, column);
    if (!cell) {
        cell = new QStandardItem;
        cell->setEditable(false);
        // The model takes ownership of the cell.
        model->setItem(row, column, cell);
    }
    return cell;
}

Qt::Alignment AlignmentOf(int format) {
    // The low two bits hold the justification; other format bits are ignored, and anything but
    // right or center gives left.
    const int side = format & 0x3;
    return (side == LVCFMT_RIGHT ? Qt::AlignRight : side == LVCFMT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft) |
           Qt::AlignVCenter;
}

// Gathers the state from three places: the selection model, its current index and the check mark
// in column 0. A selected, focused and checked row gives 0x2003 before the mask is applied. A row
// without a check box reports no state image, which differs from unchecked.
UINT StateOf(QTreeView& view, int row, UINT mask) {
    UINT state = 0;
    const QModelIndex index = ModelOf(view)->index(row, 0);
    if (view.selectionModel()->isRowSelected(row, QModelIndex())) state |= LVIS_SELECTED;
    if (view.selectionModel()->currentIndex().row() == row && index.isValid()) state |= LVIS_FOCUSED;
    if (QStandardItem* cell = CellOf(view, row, 0); cell && cell->isCheckable()) {
        state |= cell->checkState() == Qt::Checked ? kChecked : kUnchecked;
    }
    return state & mask;
}

// Changes just the bits named in `mask`; the others stay as they are.
void SetState(QTreeView& view, int row, UINT state, UINT mask) {
    QItemSelectionModel* selection = view.selectionModel();
    const QModelIndex index = ModelOf(view)->index(row, 0);
    if (mask & LVIS_SELECTED) {
        // The Rows flag widens the change from column 0 to the whole row, which isRowSelected and
        // selectedRows need to count it.
        selection->select(index, ((state & LVIS_SELECTED) ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                     QItemSelectionModel::Rows);
    }
    // Focus can be given but not taken away: a request to clear it does nothing. NoUpdate moves
    // the focus without touching the selection.
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED)) selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    // State image 0 is ignored. Image 2 checks the box, any other number unchecks it, and a row
    // without a box gets one.
    if ((mask & LVIS_STATEIMAGEMASK) && (state & LVIS_STATEIMAGEMASK)) {
        if (QStandardItem* cell = CellOf(view, row, 0)) {
            cell->setCheckable(true);
            cell->setCheckState((state & LVIS_STATEIMAGEMASK) == kChecked ? Qt::Checked : Qt::Unchecked);
        }
    }
}

CString CellText(QTreeView& view, int row, int column) {
    QStandardItem* cell = CellOf(view, row, column);
    return cell ? FromQString(cell->text()) : CString();
}

// A capacity of zero or less is passed on as 0, so a negative one cannot turn into a huge unsigned
// size.
int CopyText(const CString& text, wchar_t* buffer, int capacity) {
    return static_cast<int>(CopyToBuffer(text, buffer, capacity > 0 ? static_cast<std::size_t>(capacity) : 0));
}

// Writes the fields named in the mask to an existing row; FALSE when the cell is out of range.
// Item data and state belong to the row, so they are taken from subitem 0 alone, while text may go
// to any column.
BOOL ApplyItem(HWND list, QTreeView& view, const LVITEMW& item) {
    QStandardItem* cell = CellOf(view, item.iItem, item.iSubItem);
    if (!cell) return FALSE;
    if ((item.mask & LVIF_TEXT) && item.pszText) cell->setText(ToQString(item.pszText));
    if ((item.mask & LVIF_PARAM) && item.iSubItem == 0) cell->setData(QVariant::fromValue(static_cast<qlonglong>(item.lParam)), kDataRole);
    if ((item.mask & LVIF_STATE) && item.iSubItem == 0) SetState(view, item.iItem, item.state, item.stateMask);
    // A row without a box gets an unchecked one. A row that the state above has just checked is
    // already checkable and keeps its mark.
    if (auto* state = ExtensionOf<ListViewState>(list); state && (state->extendedStyle & LVS_EX_CHECKBOXES)) {
        if (QStandardItem* first = CellOf(view, item.iItem, 0); first && !first->isCheckable()) {
            first->setCheckable(true);
            first->setCheckState(Qt::Unchecked);
        }
    }
    return TRUE;
}

// Returns the new row, or -1 for a null item or one that names a subitem. The wanted row is
// clamped: with five rows, 99 becomes 5 and -1 becomes 0. A sorting style overrides it whenever
// the item brings a text.
int InsertItem(HWND list, QTreeView& view, const LVITEMW* item) {
    if (!item || item->iSubItem != 0) return -1;
    QStandardItemModel* model = ModelOf(view);
    int row = std::clamp(item->iItem, 0, model->rowCount());
    const DWORD style = static_cast<DWORD>(GetWindowLongW(list, GWL_STYLE));
    if ((style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) && (item->mask & LVIF_TEXT) && item->pszText) {
        const CString text(item->pszText);
        const bool ascending = style & LVS_SORTASCENDING;
        row = 0;
        // Stops at the first row that belongs after the new text, so equal texts keep their order
        // of insertion. With "apple", "pear", "pear" ascending, "fig" goes to row 1 and another
        // "pear" to row 3. This relies on the rows being in order already.
        while (row < model->rowCount()) {
            const int order = CompareItemTexts(CellText(view, row, 0), text);
            if (ascending ? order > 0 : order < 0) break;
            ++row;
        }
    }
    model->insertRow(row);
    // A copy, since the caller's structure is read-only and its row may differ from the final one.
    LVITEMW placed = *item;
    placed.iItem = row;
    // Forces the item data to be written, as 0 when the caller gave none.
    placed.mask |= LVIF_PARAM;
    if (!(item->mask & LVIF_PARAM)) placed.lParam = 0;
    ApplyItem(list, view, placed);
    return row;
}

// Fills in the fields the mask asks for and leaves the rest alone. The text is that of the
// subitem, while data and state are the whole row's, whichever subitem is named.
LRESULT GetItem(QTreeView& view, LVITEMW* item) {
    if (!item || !CellOf(view, item->iItem, item->iSubItem)) return FALSE;
    if (item->mask & LVIF_TEXT) CopyText(CellText(view, item->iItem, item->iSubItem), item->pszText, item->cchTextMax);
    if (item->mask & LVIF_PARAM) item->lParam = static_cast<LPARAM>(CellOf(view, item->iItem, 0)->data(kDataRole).value<qlonglong>());
    if (item->mask & LVIF_STATE) item->state = StateOf(view, item->iItem, item->stateMask);
    return TRUE;
}

// Searches downwards from the row after `start`, without wrapping round; -1 starts at the top.
// With rows 1 and 4 selected, LVNI_SELECTED from 1 gives 4 and from 4 gives -1. When both flags
// are given a row must satisfy both; with neither, the next row is returned.
int NextItem(QTreeView& view, int start, UINT flags) {
    const int count = ModelOf(view)->rowCount();
    for (int row = std::max(start + 1, 0); row < count; ++row) {
        const UINT state = StateOf(view, row, LVIS_SELECTED | LVIS_FOCUSED);
        if ((flags & LVNI_SELECTED) && !(state & LVIS_SELECTED)) continue;
        if ((flags & LVNI_FOCUSED) && !(state & LVIS_FOCUSED)) continue;
        return row;
    }
    return -1;
}

// wParam is usually the row or column and lParam a pointer to a structure. Inserting, setting and
// getting whole items take the row from the structure instead. Each case checks its own range and
// pointer, and unknown messages go to the default procedure.
LRESULT ListViewProcedure(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* view = WidgetOf<QTreeView>(list);
    auto* state = ExtensionOf<ListViewState>(list);
    if (!view || !state) return DefWindowProcW(list, message, wParam, lParam);
    QStandardItemModel* model = ModelOf(*view);
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (message) {
    case LVM_INSERTCOLUMNW: {
        const auto* column = reinterpret_cast<const LVCOLUMNW*>(lParam);
        if (!column) return -1;
        // A position past the end appends; the returned index tells where the column went.
        const int at = std::clamp(index, 0, model->columnCount());
        model->insertColumn(at);
        auto* header = new QStandardItem((column->mask & LVCF_TEXT) && column->pszText ? ToQString(column->pszText) : QString());
        header->setTextAlignment(AlignmentOf((column->mask & LVCF_FMT) ? column->fmt : LVCFMT_LEFT));
        model->setHorizontalHeaderItem(at, header);
        // Without a width, or with a negative one, the column keeps the width Qt gave it.
        if ((column->mask & LVCF_WIDTH) && column->cx >= 0) view->setColumnWidth(at, column->cx);
        return at;
    }
    case LVM_DELETECOLUMN:
        return index >= 0 && index < model->columnCount() && model->removeColumn(index);
    case LVM_SETCOLUMNWIDTH: {
        if (index < 0 || index >= model->columnCount()) return FALSE;
        // The width arrives in the low word and is read as signed, so that the negative autosize
        // codes survive: -1 is packed as 0xFFFF and becomes -1 again.
        const int width = static_cast<SHORT>(LOWORD(lParam));
        if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
            // Serves both autosize codes, as Qt takes the cells and the header into account
            // together.
            view->resizeColumnToContents(index);
        } else {
            view->setColumnWidth(index, width);
        }
        return TRUE;
    }
    case LVM_GETCOLUMNWIDTH:
        return index >= 0 && index < model->columnCount() ? view->columnWidth(index) : 0;
    case LVM_GETCOLUMNW: {
        auto* column = reinterpret_cast<LVCOLUMNW*>(lParam);
        if (!column || index < 0 || index >= model->columnCount()) return FALSE;
        QStandardItem* header = model->horizontalHeaderItem(index);
        if (column->mask & LVCF_TEXT) CopyText(header ? FromQString(header->text()) : CString(), column->pszText, column->cchTextMax);
        if (column->mask & LVCF_WIDTH) column->cx = view->columnWidth(index);
        // A column's subitem number is simply its present position; the number given on insertion
        // is not stored.
        if (column->mask & LVCF_SUBITEM) column->iSubItem = index;
        return TRUE;
    }
    case LVM_SETCOLUMNW: {
        const auto* column = reinterpret_cast<const LVCOLUMNW*>(lParam);
        if (!column || index < 0 || index >= model->columnCount()) return FALSE;
        QStandardItem* header = model->horizontalHeaderItem(index);
        if (!header) {
            header = new QStandardItem;
            model->setHorizontalHeaderItem(index, header);
        }
        if ((column->mask & LVCF_TEXT) && column->pszText) header->setText(ToQString(column->pszText));
        if (column->mask & LVCF_FMT) header->setTextAlignment(AlignmentOf(column->fmt));
        if (column->mask & LVCF_WIDTH) view->setColumnWidth(index, column->cx);
        return TRUE;
    }
    case LVM_INSERTITEMW: return InsertItem(list, *view, reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_SETITEMW: {
        const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        return item ? ApplyItem(list, *view, *item) : FALSE;
    }
    case LVM_GETITEMW: return GetItem(*view, reinterpret_cast<LVITEMW*>(lParam));
    case LVM_SETITEMTEXTW: {
        const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        // The row comes from wParam and only the column from the structure; its iItem is not read.
        QStandardItem* cell = item ? CellOf(*view, index, item->iSubItem) : nullptr;
        if (!cell) return FALSE;
        // A null text empties the cell, whereas LVM_SETITEMW leaves the old text in place.
        cell->setText(item->pszText ? ToQString(item->pszText) : QString());
        return TRUE;
    }
    case LVM_GETITEMTEXTW: {
        auto* item = reinterpret_cast<LVITEMW*>(lParam);
        if (!item || !CellOf(*view, index, item->iSubItem)) return 0;
        return CopyText(CellText(*view, index, item->iSubItem), item->pszText, item->cchTextMax);
    }
    case LVM_DELETEITEM:
        return index >= 0 && index < model->rowCount() && model->removeRow(index);
    case LVM_DELETEALLITEMS:
        model->removeRows(0, model->rowCount());
        return TRUE;
    case LVM_GETITEMCOUNT: return model->rowCount();
    case LVM_GETNEXTITEM: return NextItem(*view, index, static_cast<UINT>(lParam));
    case LVM_SETITEMSTATE: {
        const auto* item = reinterpret_cast<const LVITEMW*>(lParam);
        // Index -1 applies the state to every row.
        if (!item || index < -1 || index >= model->rowCount()) return FALSE;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (index == -1 || row == index) SetState(*view, row, item->state, item->stateMask);
        }
        return TRUE;
    }
    case LVM_GETITEMSTATE:
        return index >= 0 && index < model->rowCount() ? StateOf(*view, index, static_cast<UINT>(lParam)) : 0;
    case LVM_GETSELECTEDCOUNT: return view->selectionModel()->selectedRows().size();
    case LVM_ENSUREVISIBLE:
        if (index < 0 || index >= model->rowCount()) return FALSE;
        view->scrollTo(model->index(index, 0));
        return TRUE;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD previous = state->extendedStyle;
        // A mask of 0 means all bits. With 0x24 stored, mask 0x4 and value 0 leave 0x20, while
        // mask 0 and value 0 would clear everything.
        const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFF;
        state->extendedStyle = (previous & ~mask) | (static_cast<DWORD>(lParam) & mask);
        if (state->extendedStyle & LVS_EX_CHECKBOXES) {
            // Rows inserted before the style was set get their boxes here; later rows get them in
            // ApplyItem.
            for (int row = 0; row < model->rowCount(); ++row) {
                if (QStandardItem* cell = CellOf(*view, row, 0); cell && !cell->isCheckable()) {
                    cell->setCheckable(true);
                    cell->setCheckState(Qt::Unchecked);
                }
            }
        }
        return previous;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return state->extendedStyle;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default: return DefWindowProcW(list, message, wParam, lParam);
    }
}

void NotifyItem(HWND list, UINT code, int row, int column) {
    NMITEMACTIVATE notify{};
    notify.iItem = row;
    notify.iSubItem = column;
    NotifyParentOf(list, code, notify);
}

// Makes a tree view look and act like a flat report list, then connects its signals. The handlers
// keep the window handle, not the record.
QWidget* MakeListViewWidget(WindowRecord& record, QWidget* parent) {
    record.extension = std::make_unique<ListViewState>();
    const HWND list = record.handle;
    auto* view = new QTreeView(parent);
    // The view is the model's parent, so both go together.
    auto* model = new QStandardItemModel(view);
    // Must come before the selection connection below, because setting a model gives the view a
    // new selection model.
    view->setModel(model);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    // Lets Qt measure a single row instead of all of them.
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode((record.style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                          : QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->header()->setStretchLastSection(false);
    view->header()->setSectionsMovable(false);
    if (record.style & LVS_NOCOLUMNHEADER) view->header()->hide();
    // Headers are buttons that report their clicks unless the style says not.
    view->header()->setSectionsClickable(!(record.style & LVS_NOSORTHEADER));
    QObject* context = BridgeObject();
    // Every change of an item's selection is reported, the program's too.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, context,
                     [list](const QItemSelection& selected, const QItemSelection& deselected) {
                         // Sends one notification per row of the range, with the item data
                         // included so that the parent need not ask for it.
                         const auto report = [list](const QItemSelection& range, UINT newState, UINT oldState) {
                             for (const QModelIndex& index : range.indexes()) {
                                 // The range has an index for each column of a selected row;
                                 // counting column 0 alone avoids repeats.
                                 if (index.column() != 0) continue;
                                 NMLISTVIEW notify{};
                                 notify.iItem = index.row();
                                 notify.uNewState = newState;
                                 notify.uOldState = oldState;
                                 notify.uChanged = LVIF_STATE;
                                 notify.lParam = static_cast<LPARAM>(index.data(kDataRole).value<qlonglong>());
                                 NotifyParentOf(list, LVN_ITEMCHANGED, notify);
                             }
                         };
                         // Losses are reported before gains. Moving the selection from row 2 to
                         // row 5 tells the parent first that 2 lost it, then that 5 has it.
                         report(deselected, 0, LVIS_SELECTED);
                         report(selected, LVIS_SELECTED, 0);
                     });
    QObject::connect(view, &QTreeView::clicked, context,
                     [list](const QModelIndex& index) { NotifyItem(list, NM_CLICK, index.row(), index.column()); });
    QObject::connect(view, &QTreeView::doubleClicked, context,
                     [list](const QModelIndex& index) { NotifyItem(list, NM_DBLCLK, index.row(), index.column()); });
    QObject::connect(view->header(), &QHeaderView::sectionClicked, context, [list](int column) {
        NMLISTVIEW notify{};
        // A header click concerns no row, so -1 is sent and the column goes in iSubItem.
        notify.iItem = -1;
        notify.iSubItem = column;
        NotifyParentOf(list, LVN_COLUMNCLICK, notify);
    });
    return view;
}

}  // namespace

// The class name is the one CListCtrl::Create asks for; the factory must attach the state, without
// which the procedure only does default handling.
WindowClass ListViewClass() {
    WindowClass listViewClass;
    listViewClass.name = L"SysListView32";
    listViewClass.style = CS_DBLCLKS;
    listViewClass.procedure = ListViewProcedure;
    listViewClass.createWidget = MakeListViewWidget;
    return listViewClass;
}

}  // namespace tresk::ui

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"SysListView32", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListCtrl::InsertColumn(int nCol, const LVCOLUMNW* pColumn) {
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMNW, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(pColumn)));
}

// The defaults are told apart by sign: a negative width or subitem leaves its mask bit off, so the
// field is ignored. The heading loses its const because the structure has no const field;
// insertion only reads it.
int CListCtrl::InsertColumn(int nCol, const wchar_t* lpszColumnHeading, int nFormat, int nWidth, int nSubItem) {
    LVCOLUMNW column{LVCF_TEXT | LVCF_FMT, nFormat, nWidth, const_cast<wchar_t*>(lpszColumnHeading), 0, nSubItem};
    if (nWidth >= 0) column.mask |= LVCF_WIDTH;
    if (nSubItem >= 0) column.mask |= LVCF_SUBITEM;
    return InsertColumn(nCol, &column);
}

BOOL CListCtrl::DeleteColumn(int nCol) { return static_cast<BOOL>(SendMessage(LVM_DELETECOLUMN, static_cast<WPARAM>(nCol))); }

BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
    // Cutting the width to a word keeps the negative autosize codes, which the procedure reads
    // back as signed.
    return static_cast<BOOL>(SendMessage(LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(nCol), MAKELPARAM(static_cast<WORD>(cx), 0)));
}

int CListCtrl::GetColumnWidth(int nCol) const { return static_cast<int>(SendMessage(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(nCol))); }

int CListCtrl::InsertItem(const LVITEMW* pItem) {
    return static_cast<int>(SendMessage(LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
}

// Gives text but no item data, so the row's data starts as 0. In a sorted list nItem is
// overridden; use the returned row.
int CListCtrl::InsertItem(int nItem, const wchar_t* lpszItem) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = const_cast<wchar_t*>(lpszItem);
    return InsertItem(&item);
}

BOOL CListCtrl::SetItem(const LVITEMW* pItem) { return static_cast<BOOL>(SendMessage(LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(pItem))); }

BOOL CListCtrl::GetItem(LVITEMW* pItem) const {
    return static_cast<BOOL>(SendMessage(LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(pItem)));
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, const wchar_t* lpszText) {
    LVITEMW item{};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<wchar_t*>(lpszText);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
    // The text's length is not known before: the buffer grows until it is
    // not filled.
    CString text;
    // A result of capacity - 1 counts as possibly cut off and doubles the buffer. A text of 300
    // characters fills the first buffer of 256 and is returned on the second round with 512; one
    // of exactly 255 also takes a second round.
    for (int capacity = 256;; capacity *= 2) {
        const int copied = GetItemText(nItem, nSubItem, text.GetBufferSetLength(capacity), capacity);
        text.ReleaseBufferSetLength(copied);
        if (copied < capacity - 1) return text;
    }
}

// Returns the number of characters copied, or 0 when the cell is out of range.
int CListCtrl::GetItemText(int nItem, int nSubItem, wchar_t* lpszText, int nLen) const {
    LVITEMW item{};
    item.iSubItem = nSubItem;
    item.pszText = lpszText;
    item.cchTextMax = nLen;
    return static_cast<int>(SendMessage(LVM_GETITEMTEXTW, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::DeleteItem(int nItem) { return static_cast<BOOL>(SendMessage(LVM_DELETEITEM, static_cast<WPARAM>(nItem))); }

BOOL CListCtrl::DeleteAllItems() { return static_cast<BOOL>(SendMessage(LVM_DELETEALLITEMS)); }

int CListCtrl::GetItemCount() const { return static_cast<int>(SendMessage(LVM_GETITEMCOUNT)); }

// Pass -1 to start with the first row; the result is -1 when no further row matches.
int CListCtrl::GetNextItem(int nItem, int nFlags) const {
    return static_cast<int>(SendMessage(LVM_GETNEXTITEM, static_cast<WPARAM>(nItem), nFlags));
}

// nItem -1 changes all rows. Bits outside nMask are left alone.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
    LVITEMW item{};
    item.state = nState;
    item.stateMask = nMask;
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
    return static_cast<UINT>(SendMessage(LVM_GETITEMSTATE, static_cast<WPARAM>(nItem), nMask));
}

UINT CListCtrl::GetSelectedCount() const { return static_cast<UINT>(SendMessage(LVM_GETSELECTEDCOUNT)); }

// Only the data is marked in the mask, so the row's text and state stay untouched.
BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}

// Returns 0 for a row out of range, the same as for a row whose data was never set.
DWORD_PTR CListCtrl::GetItemData(int nItem) const {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

// bPartialOK is sent along, but the procedure does not look at it.
BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) {
    return static_cast<BOOL>(SendMessage(LVM_ENSUREVISIBLE, static_cast<WPARAM>(nItem), bPartialOK));
}

// Sends a mask of 0, so the new style replaces all the old bits instead of adding to them. To add
// one, combine it with GetExtendedStyle first. Returns the previous style.
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
    return static_cast<DWORD>(SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(dwNewStyle)));
}

DWORD CListCtrl::GetExtendedStyle() const { return static_cast<DWORD>(SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE)); }

// Gives the row a check box if it has none, even without LVS_EX_CHECKBOXES.
BOOL CListCtrl::SetCheck(int nItem, BOOL fCheck) { return SetItemState(nItem, fCheck ? (2U << 12) : (1U << 12), LVIS_STATEIMAGEMASK); }

// Shifting brings the state image number down: 0x2000 gives 2, checked. A row without a box, or
// out of range, gives 0 and so FALSE.
BOOL CListCtrl::GetCheck(int nItem) const { return (GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) == 2 ? TRUE : FALSE; }

POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    // A position is the index of the next selected item plus one.
    const int first = GetNextItem(-1, LVNI_SELECTED);
    // With no selection -1 + 1 makes a null position, which ends the caller's loop before it
    // begins.
    return reinterpret_cast<POSITION>(static_cast<INT_PTR>(first + 1));
}

// Returns the row that `pos` stands for and moves `pos` on; it must not be null on entry. With
// rows 1 and 4 selected, `pos` goes 2, 5, null while 1 and 4 are returned. The next row is found
// before returning, so the caller may deselect the current one, but deleting rows shifts the
// indices that `pos` relies on.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
    const int current = static_cast<int>(reinterpret_cast<INT_PTR>(pos)) - 1;
    const int next = GetNextItem(current, LVNI_SELECTED);
    pos = reinterpret_cast<POSITION>(static_cast<INT_PTR>(next + 1));
    return current;
}
