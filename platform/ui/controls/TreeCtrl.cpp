// The "SysTreeView32" class on QTreeWidget, and CTreeCtrl. Item handles are
// numbers the tree gives out, so a handle of another tree or a stale one
// names nothing. An item's images are indexes into the normal image list,
// shown as its icon; in a tree with check boxes its state image is its
// check box (1 unchecked, 2 checked), which a click toggles.
#include <tresk/platform/ui/controls/TreeCtrl.h>

#include <unordered_map>

#include <QIcon>
#include <QTreeWidget>

#include <tresk/platform/ui/controls/ControlSupport.h>
#include <tresk/platform/ui/gdi/GdiObjects.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowClass.h>
#include <tresk/platform/ui/window/WindowStyles.h>

namespace tresk::ui {
namespace {

// Implements a tree view by translating TVM_ messages into calls on a Qt tree widget. CTreeCtrl's
// methods pack their arguments into a message and send it; TreeViewProcedure unpacks it, looks the
// handle up in the window's TreeViewState and reads or changes the Qt item found. What Qt has no
// field for, such as the handle and the image indexes, lives in the item's data roles. The map
// leads from handle to item and kHandleRole leads back; Insert sets up both, and the other helpers
// rely on the two agreeing.
constexpr int kHandleRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelectedImageRole = Qt::UserRole + 2;
// The state bits other than the check box's.
constexpr int kStateRole = Qt::UserRole + 3;

// Per-window state, fetched again for each message. The item pointers are not owned here: the Qt
// tree owns the items once Insert has placed them.
struct TreeViewState : WindowExtension {
    std::unordered_map<HTREEITEM, QTreeWidgetItem*> items;
    // The last number given out. Insert raises it before use, so the first handle is 1, null never
    // names an item and no number is given twice by one tree.
    ULONG_PTR lastHandle = 0;
    HIMAGELIST normalImages = nullptr;
};

// Asked of the window each time instead of cached, so a changed style counts from the next request
// on.
bool HasCheckBoxes(HWND window) { return (static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & TVS_CHECKBOXES) != 0; }

// The item's icon: its image, and its selected image while it is selected.
void ShowImages(const TreeViewState& state, QTreeWidgetItem& item) {
    // The icon gets pixmaps of its own, so this must run again whenever an index or the image list
    // changes.
    const QImage normal = ImageListPicture(state.normalImages, item.data(0, kImageRole).toInt());
    const QImage selected = ImageListPicture(state.normalImages, item.data(0, kSelectedImageRole).toInt());
    QIcon icon;
    // An index without a picture adds nothing. With only the normal picture, Qt shows that one for
    // the selected item too.
    if (!normal.isNull()) icon.addPixmap(QPixmap::fromImage(normal), QIcon::Normal);
    if (!selected.isNull()) icon.addPixmap(QPixmap::fromImage(selected), QIcon::Selected);
    item.setIcon(0, icon);
}

// The check box lives in Qt's check state and not in kStateRole, because a click changes it there
// without passing through SetState. The state image is therefore worked out on each request:
// 0x2000 for a checked item, 0x1000 for an unchecked one.
UINT StateOf(HWND window, const QTreeWidgetItem& item) {
    UINT state = item.data(0, kStateRole).toUInt() & ~TVIS_STATEIMAGEMASK;
    if (HasCheckBoxes(window)) state |= INDEXTOSTATEIMAGEMASK(item.checkState(0) == Qt::Checked ? 2 : 1);
    return state;
}

void SetState(HWND window, QTreeWidgetItem& item, UINT state, UINT mask) {
    const UINT kept = item.data(0, kStateRole).toUInt();
    // Bits outside the mask keep their value: with 0x30 kept, mask 0x10 and state 0, the result is
    // 0x20. The state image bits are left out, since StateOf derives them.
    item.setData(0, kStateRole, (kept & ~mask) | (state & mask & ~TVIS_STATEIMAGEMASK));
    if ((mask & TVIS_STATEIMAGEMASK) && HasCheckBoxes(window)) {
        // Any state image other than 2, 0 included, unchecks the box.
        item.setCheckState(0, (state & TVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2) ? Qt::Checked : Qt::Unchecked);
    }
}

// Applies the fields the request's mask names.
void SetFields(HWND window, const TreeViewState& state, QTreeWidgetItem& item, const TVITEMW& request) {
    if (request.mask & TVIF_TEXT) item.setText(0, ToQString(TextParameter(reinterpret_cast<LPARAM>(request.pszText)).View()));
    if (request.mask & TVIF_IMAGE) item.setData(0, kImageRole, request.iImage);
    if (request.mask & TVIF_SELECTEDIMAGE) item.setData(0, kSelectedImageRole, request.iSelectedImage);
    if (request.mask & TVIF_STATE) SetState(window, item, request.state, request.stateMask);
    // Runs after both indexes are stored, so the icon is built once and never from one new and one
    // old index.
    if (request.mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)) ShowImages(state, item);
}

// A null item gives the null handle, so callers can pass on whatever Qt returned.
HTREEITEM HandleOf(const QTreeWidgetItem* item) {
    return item ? reinterpret_cast<HTREEITEM>(static_cast<ULONG_PTR>(item->data(0, kHandleRole).toULongLong()))
                : nullptr;
}

// The handle is only looked up, never dereferenced, so any value may be passed, TVI_ROOT and
// TVI_LAST included.
QTreeWidgetItem* ItemOf(const TreeViewState& state, HTREEITEM handle) {
    const auto found = state.items.find(handle);
    return found == state.items.end() ? nullptr : found->second;
}

// The item's siblings: the children of its parent, or the top-level items.
int IndexAmongSiblings(QTreeWidget& tree, QTreeWidgetItem& item) {
    // Qt gives a top-level item no parent, so the tree itself has to be asked for its index.
    return item.parent() ? item.parent()->indexOfChild(&item) : tree.indexOfTopLevelItem(&item);
}

QTreeWidgetItem* Sibling(QTreeWidget& tree, QTreeWidgetItem& item, int offset) {
    const int index = IndexAmongSiblings(tree, item) + offset;
    // Stepping back from the first item gives -1. Stepping past the last needs no test, as Qt
    // returns null for an index out of range.
    if (index < 0) return nullptr;
    return item.parent() ? item.parent()->child(index) : tree.topLevelItem(index);
}

// Settles the place before it creates the item, so a refused request leaves the tree, the map and
// lastHandle unchanged.
HTREEITEM Insert(HWND window, QTreeWidget& tree, TreeViewState& state, const TVINSERTSTRUCTW& insert) {
    QTreeWidgetItem* parent = nullptr;
    if (insert.hParent && insert.hParent != TVI_ROOT) {
        parent = ItemOf(state, insert.hParent);
        // A parent handle that names nothing refuses the insert; the item does not end up at the
        // top level instead.
        if (!parent) return nullptr;
    }
    const int count = parent ? parent->childCount() : tree.topLevelItemCount();
    // The end is the default: TVI_LAST names no item, and an item under another parent is passed
    // over. Inserting after the second of three siblings gives index 1 + 1 = 2.
    int index = count;
    if (insert.hInsertAfter == TVI_FIRST) {
        index = 0;
    } else if (QTreeWidgetItem* after = ItemOf(state, insert.hInsertAfter); after && after->parent() == parent) {
        index = IndexAmongSiblings(tree, *after) + 1;
    }
    auto* item = new QTreeWidgetItem;
    item->setData(0, kImageRole, 0);
    item->setData(0, kSelectedImageRole, 0);
    // Qt draws a check box only for an item that has a check state, so one is set even if the
    // request carries none. This comes before SetFields, whose state may then check the box.
    if (HasCheckBoxes(window)) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    SetFields(window, state, *item, insert.item);
    // SetFields builds the icon only when the request names an image; otherwise the default index
    // 0 still has to be shown.
    if (!(insert.item.mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE))) ShowImages(state, *item);
    const auto handle = reinterpret_cast<HTREEITEM>(++state.lastHandle);
    // The same number as the map's key. HandleOf reads it back when a walk arrives at a Qt item.
    item->setData(0, kHandleRole, QVariant::fromValue<qulonglong>(state.lastHandle));
    state.items[handle] = item;
    if (parent) {
        parent->insertChild(index, item);
    } else {
        tree.insertTopLevelItem(index, item);
    }
    return handle;
}

HTREEITEM Next(QTreeWidget& tree, const TreeViewState& state, UINT code, HTREEITEM handle) {
    // The root and the current item are found without a starting item, so they are answered before
    // the lookup, which would fail on the null handle GetRootItem and GetSelectedItem pass.
    if (code == TVGN_ROOT) return HandleOf(tree.topLevelItem(0));
    if (code == TVGN_CARET) return HandleOf(tree.currentItem());
    QTreeWidgetItem* item = ItemOf(state, handle);
    if (!item) return nullptr;
    switch (code) {
    case TVGN_NEXT: return HandleOf(Sibling(tree, *item, 1));
    case TVGN_PREVIOUS: return HandleOf(Sibling(tree, *item, -1));
    case TVGN_PARENT: return HandleOf(item->parent());
    case TVGN_CHILD: return HandleOf(item->child(0));
    default: return nullptr;
    }
}

LRESULT TreeViewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* tree = WidgetOf<QTreeWidget>(window);
    auto* state = ExtensionOf<TreeViewState>(window);
    // Without both the widget and its state no tree message can be answered, so even those go to
    // the default procedure.
    if (!tree || !state) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case TVM_INSERTITEMW:
        return lParam ? reinterpret_cast<LRESULT>(Insert(window, *tree, *state, *reinterpret_cast<const TVINSERTSTRUCTW*>(lParam)))
                      : 0;
    // Counts the items of all levels, collapsed branches included.
    case TVM_GETCOUNT: return static_cast<LRESULT>(state->items.size());
    case TVM_GETNEXTITEM:
        return reinterpret_cast<LRESULT>(Next(*tree, *state, static_cast<UINT>(wParam), reinterpret_cast<HTREEITEM>(lParam)));
    case TVM_SELECTITEM: {
        if (wParam != TVGN_CARET) return FALSE;
        QTreeWidgetItem* item = ItemOf(*state, reinterpret_cast<HTREEITEM>(lParam));
        // A null handle clears the current item, but one that names nothing is refused, so a stale
        // handle does not drop the selection.
        if (!item && lParam) return FALSE;
        tree->setCurrentItem(item);
        if (item) tree->scrollToItem(item);
        return TRUE;
    }
    case TVM_GETITEMW: {
        auto* request = reinterpret_cast<TVITEMW*>(lParam);
        QTreeWidgetItem* item = request ? ItemOf(*state, request->hItem) : nullptr;
        if (!item) return FALSE;
        if (request->mask & TVIF_TEXT) {
            // A negative size is raised to 0 before the cast, since -1 would become the largest
            // std::size_t.
            CopyToBuffer(FromQString(item->text(0)), request->pszText,
                         static_cast<std::size_t>(std::max(request->cchTextMax, 0)));
        }
        if (request->mask & TVIF_IMAGE) request->iImage = item->data(0, kImageRole).toInt();
        if (request->mask & TVIF_SELECTEDIMAGE) request->iSelectedImage = item->data(0, kSelectedImageRole).toInt();
        // Only the bits asked for come back; GetCheck relies on this when it compares the whole
        // state.
        if (request->mask & TVIF_STATE) request->state = StateOf(window, *item) & request->stateMask;
        return TRUE;
    }
    case TVM_SETITEMW: {
        const auto* request = reinterpret_cast<const TVITEMW*>(lParam);
        QTreeWidgetItem* item = request ? ItemOf(*state, request->hItem) : nullptr;
        if (!item) return FALSE;
        SetFields(window, *state, *item, *request);
        return TRUE;
    }
    case TVM_SETIMAGELIST: {
        if (static_cast<int>(wParam) != TVSIL_NORMAL) return 0;
        const HIMAGELIST previous = state->normalImages;
        // Stored before the loop below, because ShowImages takes the list from the state.
        state->normalImages = reinterpret_cast<HIMAGELIST>(lParam);
        int width = 0;
        int height = 0;
        // When the list reports no size, the tree keeps the icon size it had.
        if (ImageList_GetIconSize(state->normalImages, &width, &height)) tree->setIconSize(QSize(width, height));
        // The icons hold pixmaps from the previous list, so each item's is built anew.
        for (const auto& [handle, item] : state->items) ShowImages(*state, *item);
        return reinterpret_cast<LRESULT>(previous);
    }
    case TVM_EXPAND: {
        QTreeWidgetItem* item = ItemOf(*state, reinterpret_cast<HTREEITEM>(lParam));
        // Other codes, such as TVE_TOGGLE, are refused.
        if (!item || (wParam != TVE_EXPAND && wParam != TVE_COLLAPSE)) return FALSE;
        item->setExpanded(wParam == TVE_EXPAND);
        return TRUE;
    }
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

QWidget* MakeTreeViewWidget(WindowRecord& record, QWidget* parent) {
    // TreeViewProcedure serves tree messages only when it finds this object.
    record.extension = std::make_unique<TreeViewState>();
    auto* tree = new QTreeWidget(parent);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setFocusPolicy(Qt::StrongFocus);
    return tree;
}

}  // namespace

// Ties the class name to its procedure and widget maker. CTreeCtrl::Create asks for the class by
// this same name.
WindowClass TreeViewClass() {
    WindowClass treeViewClass;
    treeViewClass.name = L"SysTreeView32";
    treeViewClass.style = CS_DBLCLKS;
    treeViewClass.procedure = TreeViewProcedure;
    treeViewClass.createWidget = MakeTreeViewWidget;
    return treeViewClass;
}

}  // namespace tresk::ui

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(L"SysTreeView32", nullptr, dwStyle, rect, pParentWnd, nID);
}

HTREEITEM CTreeCtrl::InsertItem(const wchar_t* lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = hParent;
    insert.hInsertAfter = hInsertAfter;
    insert.item.mask = TVIF_TEXT;
    // The structure wants a writable pointer, but inserting only reads the text.
    insert.item.pszText = const_cast<wchar_t*>(lpszItem);
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

UINT CTreeCtrl::GetCount() const { return static_cast<UINT>(SendMessage(TVM_GETCOUNT)); }

// The walk methods below all come through here and differ only in the code they send.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const {
    return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, nCode, reinterpret_cast<LPARAM>(hItem)));
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }

HTREEITEM CTreeCtrl::GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }

HTREEITEM CTreeCtrl::GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }

BOOL CTreeCtrl::SelectItem(HTREEITEM hItem) {
    return static_cast<BOOL>(SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(hItem)));
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
    // The item tells no length: the buffer grows until the text fits.
    for (int capacity = 128;; capacity *= 2) {
        CString text;
        TVITEMW request{};
        request.mask = TVIF_TEXT | TVIF_HANDLE;
        request.hItem = hItem;
        request.cchTextMax = capacity;
        request.pszText = text.GetBufferSetLength(capacity);
        // Emptied first, so ReleaseBuffer finds a terminator even when the handle names nothing
        // and no text is copied.
        request.pszText[0] = L'\0';
        const bool found = SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&request)) != FALSE;
        text.ReleaseBuffer();
        if (!found) return CString();
        // A text that fills the buffer may have been cut. With capacity 128, 126 characters are
        // returned at once, while 127 are read again with 256. The limit of 2^24 ends the doubling
        // long before int overflows.
        if (text.GetLength() < capacity - 1 || capacity >= (1 << 24)) return text;
    }
}

BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode) {
    return static_cast<BOOL>(SendMessage(TVM_EXPAND, nCode, reinterpret_cast<LPARAM>(hItem)));
}

HIMAGELIST CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
    // A null pImageList sends a null handle, which takes the current list away.
    return reinterpret_cast<HIMAGELIST>(SendMessage(TVM_SETIMAGELIST, static_cast<WPARAM>(nImageListType),
                                                    reinterpret_cast<LPARAM>(pImageList ? pImageList->m_hImageList : nullptr)));
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
    TVITEMW request{};
    request.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    request.hItem = hItem;
    // On failure the caller's two variables stay as they were.
    if (!SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&request))) return FALSE;
    nImage = request.iImage;
    nSelectedImage = request.iSelectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) {
    TVITEMW request{};
    request.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    request.hItem = hItem;
    request.iImage = nImage;
    request.iSelectedImage = nSelectedImage;
    return static_cast<BOOL>(SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&request)));
}

BOOL CTreeCtrl::GetCheck(HTREEITEM hItem) const {
    TVITEMW request{};
    request.mask = TVIF_HANDLE | TVIF_STATE;
    request.hItem = hItem;
    request.stateMask = TVIS_STATEIMAGEMASK;
    if (!SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&request))) return FALSE;
    // Without check boxes the state image is 0, so the answer is FALSE, the same as for an unknown
    // item.
    return request.state == INDEXTOSTATEIMAGEMASK(2) ? TRUE : FALSE;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM hItem, BOOL fCheck) {
    TVITEMW request{};
    request.mask = TVIF_HANDLE | TVIF_STATE;
    request.hItem = hItem;
    request.stateMask = TVIS_STATEIMAGEMASK;
    request.state = INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1);
    return static_cast<BOOL>(SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&request)));
}
