// Selecting items of combo boxes, list boxes and list controls by their
// item data or text.
#include <tresk/dialogs/utilities/WndUtil.h>

#include <tresk/platform/ui/controls/ComboBox.h>
#include <tresk/platform/ui/controls/ListBox.h>
#include <tresk/platform/ui/controls/ListCtrl.h>

// Finds list items by their data or text and selects them. The data lookups scan from index 0, so
// with duplicate data the first item wins, and they cost time in proportion to the item count. The
// pointer variants cast and forward to the integer ones. A null control, or one without a window,
// gives -1 before any message is sent.
int getItemIndexFromComboBoxWithItemData(CComboBox* cb, DWORD_PTR data) {
    if (!cb || !cb->m_hWnd) return -1;
    const int count = cb->GetCount();
    for (int i = 0; i < count; ++i) {
        if (cb->GetItemData(i) == data) return i;
    }
    return -1;
}

int selectItemInComboBoxWithItemData(CComboBox* cb, DWORD_PTR data) {
    if (!cb || !cb->m_hWnd) return -1;
    const int index = getItemIndexFromComboBoxWithItemData(cb, data);
    if (index >= 0) {
        cb->SetCurSel(index);
        return index;
    }
    cb->SendMessage(WM_CLEAR);
    return -1;
}

int selectItemInComboBoxWithItemDataPtr(CComboBox* cb, void* data) {
    // The pointer is compared by address, so an equal object at another address does not match.
    return selectItemInComboBoxWithItemData(cb, reinterpret_cast<DWORD_PTR>(data));
}

int selectItemInComboBoxWithItemText(CComboBox* cb, CString text) {
    if (!cb || !cb->m_hWnd) return -1;
    // Starting at -1 makes the search begin at the first item.
    if (cb->SelectString(-1, text) == CB_ERR) cb->SendMessage(WM_CLEAR);
    // The index is read back from the box, so without a match the result is whatever selection the
    // box still reports.
    return cb->GetCurSel();
}

int selectItemInListBoxWithItemData(CListBox* lb, DWORD_PTR data) {
    if (!lb || !lb->m_hWnd) return -1;
    const int count = lb->GetCount();
    for (int i = 0; i < count; ++i) {
        if (lb->GetItemData(i) != data) continue;
        // SetCurSel works on list boxes with single selection.
        lb->SetCurSel(i);
        lb->Invalidate();
        return i;
    }
    return -1;
}

int selectItemInListBoxWithItemDataPtr(CListBox* lb, void* data) {
    return selectItemInListBoxWithItemData(lb, reinterpret_cast<DWORD_PTR>(data));
}

int selectItemInListCtrlWithItemData(CListCtrl* lc, DWORD_PTR data) {
    if (!lc || !lc->m_hWnd) return -1;
    const int count = lc->GetItemCount();
    for (int i = 0; i < count; ++i) {
        if (lc->GetItemData(i) != data) continue;
        // The second argument is the mask: just these two bits of this one item change, and other
        // selected items are not touched here.
        lc->SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        lc->Invalidate();
        return i;
    }
    return -1;
}
