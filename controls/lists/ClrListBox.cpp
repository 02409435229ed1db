// CClrListBox: item records, their drawing and measuring.
#include <tresk/controls/lists/ClrListBox.h>

#include <tresk/controls/lists/ItemDrawing.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/SystemColors.h>

namespace {

// Keeps a heap-allocated record behind each inserted item, with the pointer stored as the list's
// item data. InsertItem creates the record, the setters reach it through Resolve and RecordOf, and
// DrawItem reads it back from the draw request. RemoveAt frees it, so emptying the list has to go
// item by item, and that must happen while the window still exists.
COLORREF Resolved(COLORREF color, int systemColor) {
    // kSystemColor is 17000000, above the largest RGB value 0xFFFFFF (16777215), so it cannot
    // collide with a real colour. The system colour is looked up at each draw.
    return color == CClrListBox::kSystemColor ? GetSysColor(systemColor) : color;
}

}  // namespace

CClrListBox::CClrListBox() : m_pList(this) {}

CClrListBox::~CClrListBox() {
    if (m_hWnd) ResetContent();
}

int CClrListBox::InsertItem(const wchar_t* text, int index, DWORD background, DWORD textColor, UINT format1,
                            UINT format2, int value, DWORD data) {
    // An index equal to the count is allowed and appends. Without this check, InsertString would
    // take -1 as a request to append.
    if (index < 0 || index > GetCount()) return -1;
    const int inserted = InsertString(index, text ? text : L"");
    if (inserted < 0) return -1;
    auto* record = new tItemRecord{background, textColor, format1, format2, value, data};
    if (SetItemData(inserted, reinterpret_cast<DWORD_PTR>(record)) < 0) {
        delete record;
        // The base class's deletion is enough here, as the item has no record yet.
        CListBox::DeleteString(static_cast<UINT>(inserted));
        return -1;
    }
    return inserted;
}

int CClrListBox::AddItem(const wchar_t* text, DWORD background, DWORD textColor, UINT format1, UINT format2,
                         int value, DWORD data) {
    return InsertItem(text, GetCount(), background, textColor, format1, format2, value, data);
}

int CClrListBox::Resolve(int index) const {
    const int count = GetCount();
    // GetCurSel answers -1 when nothing is selected, which the range check below turns into
    // "none".
    if (index == -1) index = GetCurSel();
    return count > 0 && index >= 0 && index < count ? index : -1;
}

CClrListBox::tItemRecord* CClrListBox::RecordOf(int item) const {
    // Expects -1 or an index that Resolve has checked; an item whose data is 0 gives null.
    return item < 0 ? nullptr : reinterpret_cast<tItemRecord*>(GetItemData(item));
}

// The shared path of the three setters. They pass lambdas without captures, which convert to the
// plain function pointer taken here.
int CClrListBox::Store(int index, void (*store)(tItemRecord&, DWORD), DWORD value) {
    tItemRecord* record = RecordOf(Resolve(index));
    if (!record) return 0;
    store(*record, value);
    Invalidate(TRUE);
    UpdateWindow();
    return 1;
}

int CClrListBox::SetBackground(DWORD color, int index) {
    return Store(index, [](tItemRecord& record, DWORD value) { record.background = value; }, color);
}

int CClrListBox::SetForeground(DWORD color, int index) {
    return Store(index, [](tItemRecord& record, DWORD value) { record.text = value; }, color);
}

int CClrListBox::SetData(DWORD data, int index) {
    return Store(index, [](tItemRecord& record, DWORD value) { record.data = value; }, data);
}

int CClrListBox::RemoveAt(int index) {
    const int item = Resolve(index);
    if (item < 0) return 0;
    // Read before the deletion, since the item data goes with the item. The record is freed only
    // after the list has dropped the item, so a failed deletion leaves a usable record.
    tItemRecord* record = RecordOf(item);
    if (CListBox::DeleteString(static_cast<UINT>(item)) < 0) return 0;
    if (!record) return 0;
    delete record;
    return 1;
}

void CClrListBox::ResetContent() {
    for (int count = GetCount(); count > 0; count = GetCount()) {
        RemoveAt(0);
        // Stops when an item could not be deleted, which would otherwise loop for ever. The count
        // is compared, not RemoveAt's result, because that is also 0 for a deleted item that had
        // no record.
        if (GetCount() >= count) break;
    }
}

void CClrListBox::DrawItem(LPDRAWITEMSTRUCT item) {
    // An item id of -1 comes from an empty list that has the focus.
    if (!item || static_cast<int>(item->itemID) < 0) return;
    // An item added through the base class's strings has no record: it draws
    // in the system colours with the record-less flags.
    const tItemRecord* record = reinterpret_cast<const tItemRecord*>(item->itemData);
    const tItemRecord fallback{kSystemColor, kSystemColor, 0, 0, 0, 0};
    if (!record) record = &fallback;
    CDC dc;
    dc.Attach(item->hDC);
    CRect rect(item->rcItem);
    dc.FillSolidRect(&rect, Resolved(record->background, COLOR_WINDOW));
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF textColor = Resolved(record->text, COLOR_WINDOWTEXT);
    const COLORREF oldColor = dc.SetTextColor(textColor);
    CString text;
    GetText(static_cast<int>(item->itemID), text);
    CRect textRect = rect;
    textRect.DeflateRect(3, 3);
    dc.DrawText(text, &textRect, record->format1 | record->format2 | DT_SINGLELINE);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    if ((item->itemAction & ODA_FOCUS || item->itemAction & ODA_DRAWENTIRE) && (item->itemState & ODS_FOCUS)) {
        // Three nested frames at insets 0, 1 and 2 fill exactly the 3-pixel margin that the text
        // leaves free.
        for (int inset = 0; inset < 3; ++inset) {
            CRect focus = rect;
            focus.DeflateRect(inset, inset);
            tresk::controls::DrawDottedFrame(dc, focus, textColor);
        }
    }
    // The context belongs to the sender of the message; without Detach the CDC would delete it.
    dc.Detach();
}

void CClrListBox::MeasureItem(LPMEASUREITEMSTRUCT item) {
    if (!item) return;
    if (m_itemHeight != 0) {
        // The 6 pixels are the 3-pixel margins above and below the text in DrawItem: a height of
        // 14 gives a row of 20.
        item->itemHeight = static_cast<UINT>(m_itemHeight + 6);
        return;
    }
    CClientDC dc(this);
    dc.SelectObject(GetFont());
    CRect measured(0, 0, 0, 0);
    dc.DrawText(L"M", -1, &measured, DT_CALCRECT);
    item->itemHeight = static_cast<UINT>(measured.Height() + 6);
}

LRESULT CClrListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        // Frees the records while the list can still be asked for its item data.
        ResetContent();
        return CListBox::WindowProc(message, wParam, lParam);
    }
    if (message == WM_SYSCOLORCHANGE) {
        const LRESULT result = CListBox::WindowProc(message, wParam, lParam);
        Invalidate(TRUE);
        UpdateWindow();
        return result;
    }
    return CListBox::WindowProc(message, wParam, lParam);
}
