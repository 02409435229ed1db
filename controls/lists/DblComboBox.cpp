// CDblComboBox and CWideComboBox: shaded items, and the dropped list placed
// or widened when it opens.
#include <tresk/controls/lists/DblComboBox.h>

#include <algorithm>
#include <vector>

#include <tresk/controls/lists/DropDownPlacement.h>
#include <tresk/controls/lists/ListColors.h>
#include <tresk/platform/ui/controls/DroppedList.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/SystemColors.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowMessages.h>

namespace {

// Draws the rows of one combo box in alternating shades and adjusts the dropped lists of both
// classes when they open. An opening is noticed in two ways: CB_SHOWDROPDOWN for one made by
// program, and the list's first colour message while the button is pressed for one made by mouse.
// Both ways lead to PlaceDroppedList or WidenDroppedList, which read the list's current rectangle
// and move it. The mouse way relies on a flag per class, so that one press adjusts the list once.
constexpr COLORREF kFieldBackground = 0xFFFFFF;
constexpr COLORREF kEnabledText = RGB(0, 0, 0);
constexpr COLORREF kDisabledText = 0x282828;

// Whether a list opened by the mouse was placed (widened) already; one flag
// for each class, cleared when the box lets the mouse go.
bool g_dblListPlaced = false;
bool g_wideListWidened = false;

bool ButtonPressed(const CComboBox& combo) {
    COMBOBOXINFO info{};
    // GetComboBoxInfo fails unless the structure's size is filled in first.
    info.cbSize = sizeof(info);
    return combo.GetComboBoxInfo(&info) && info.stateButton == STATE_SYSTEM_PRESSED;
}

// A list that the mouse opens asks for its colours while the button is
// held; the first such message after the mouse was let go is the one.
bool FirstColorMessageOfPressedBox(bool& flag, const CComboBox& combo, UINT message) {
    // Losing the capture ends the press and arms the flag for the next one.
    if (message == WM_CAPTURECHANGED) flag = false;
    // An empty box or a button that is not pressed leaves the flag clear, so a later message can
    // still count as the first.
    if (message != WM_CTLCOLORLISTBOX || flag || combo.GetCount() == 0 || !ButtonPressed(combo)) return false;
    flag = true;
    return true;
}

}  // namespace

CDblComboBox::CDblComboBox()
    : m_selectedBackground(tresk::controls::ListSelectionColor()),
      m_oddRows(tresk::controls::LightenedFace(85)),
      m_evenRows(tresk::controls::LightenedFace(50)) {}

int CDblComboBox::selectData(DWORD data) {
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        if (GetItemData(i) == data) {
            // SetCurSel sends the parent no selection-change notification.
            SetCurSel(i);
            return i;
        }
    }
    SendMessage(WM_CLEAR);
    return -1;
}

// Gives the same answer for each pair, "the first item sorts after the second", without looking at
// the items.
int CDblComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 1; }

void CDblComboBox::DrawItem(LPDRAWITEMSTRUCT item) {
    if (!item) return;
    const int index = static_cast<int>(item->itemID);
    const bool enabled = IsWindowEnabled();
    COLORREF background;
    // The order of the tests decides: disabled beats selected, selected beats the edit field, and
    // only the remaining items get row shades. Row 3 takes the odd colour, row 4 the even one.
    if (!enabled) {
        background = GetSysColor(COLOR_BTNFACE);
    } else if (item->itemState & ODS_SELECTED) {
        background = m_selectedBackground;
    } else if (item->itemState & ODS_COMBOBOXEDIT) {
        background = kFieldBackground;
    } else {
        background = index % 2 == 1 ? m_oddRows : m_evenRows;
    }
    CDC dc;
    dc.Attach(item->hDC);
    CRect rect(item->rcItem);
    dc.FillSolidRect(&rect, background);
    // The saved state brings back the font, mode and text colour, which the caller's context must
    // not keep.
    const int saved = dc.SaveDC();
    dc.SelectObject(GetFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(enabled ? kEnabledText : kDisabledText);
    // An index of -1 means that nothing is chosen: the background is painted, but there is no text
    // to fetch.
    if (index >= 0) {
        CString text;
        GetLBText(index, text);
        rect.DeflateRect(2, 2);
        dc.DrawText(text, &rect, DT_NOPREFIX);
    }
    dc.RestoreDC(saved);
    dc.Detach();
}

void CDblComboBox::MeasureItem(LPMEASUREITEMSTRUCT item) {
    if (!item) return;
    // There are three cases: a variable-height box with a factor below 1 measures the text, a
    // factor of 1 or more multiplies the height passed in (16 with factor 2 gives 32), and
    // otherwise that height stays.
    if ((GetStyle() & CBS_OWNERDRAWVARIABLE) && m_lineFactor < 1) {
        CString text;
        if (static_cast<int>(item->itemID) >= 0) GetLBText(static_cast<int>(item->itemID), text);
        CClientDC dc(this);
        dc.SelectObject(GetFont());
        CRect measured(0, 0, 0, 0);
        dc.DrawText(text, &measured, DT_CALCRECT | DT_NOPREFIX);
        TEXTMETRICW metrics{};
        dc.GetTextMetrics(&metrics);
        // The 4 pixels make up for the 2 that DrawItem takes off at the top and at the bottom.
        item->itemHeight = static_cast<UINT>(measured.Height() + 4);
        item->itemWidth = static_cast<UINT>(measured.Width() + metrics.tmAveCharWidth);
    } else if (m_lineFactor >= 1) {
        item->itemHeight *= static_cast<UINT>(m_lineFactor);
    }
}

void CDblComboBox::PlaceDroppedList() {
    const int count = GetCount();
    if (count == 0) return;
    CRect box;
    GetWindowRect(&box);
    CRect list;
    if (!tresk::ui::DroppedListRect(m_hWnd, &list)) return;
    const CRect monitor(tresk::ui::MonitorRectNear(list.TopLeft()));
    std::vector<int> heights;
    heights.reserve(static_cast<size_t>(count));
    // Heights are asked for row by row, since they can differ in a variable-height box.
    for (int i = 0; i < count; ++i) heights.push_back(GetItemHeight(i));
    const CRect placed = tresk::controls::PlaceDropDown(box, GetDroppedWidth(), monitor, heights);
    tresk::ui::MoveDroppedList(m_hWnd, placed);
}

LRESULT CDblComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Reports the background as erased, so nothing is painted before the items fill their own
    // rectangles.
    if (message == WM_ERASEBKGND) return TRUE;
    if (FirstColorMessageOfPressedBox(g_dblListPlaced, *this, message)) PlaceDroppedList();
    if (message == CB_SHOWDROPDOWN) {
        // The base class opens the list first; placing it afterwards replaces the position that
        // the system chose. A wParam of 0 closes the list and needs no placing.
        CComboBox::WindowProc(message, wParam, lParam);
        if (wParam) PlaceDroppedList();
        return 1;
    }
    return CComboBox::WindowProc(message, wParam, lParam);
}

void CWideComboBox::WidenDroppedList() {
    const int count = GetCount();
    if (count == 0) return;
    CRect list;
    if (!tresk::ui::DroppedListRect(m_hWnd, &list)) return;
    CClientDC dc(this);
    dc.SelectObject(GetFont());
    int widest = 0;
    int lastHeight = 0;
    for (int i = 0; i < count; ++i) {
        CString text;
        GetLBText(i, text);
        const CSize extent = dc.GetTextExtent(text);
        widest = std::max<int>(widest, extent.cx);
        lastHeight = extent.cy;
    }
    // If the rows do not fit, a scroll bar takes up width: 30 rows of 16 need 480 pixels, so a
    // list 200 high gets its width added. All rows share one font, so the last height stands for
    // each.
    if (lastHeight * count > list.Height()) widest += GetSystemMetrics(SM_CXVSCROLL);
    // The list only grows: a widest text of 180 gives 185, while a list already 220 wide stays at
    // 220.
    list.right = list.left + std::max<int>(widest + 5, list.Width());
    tresk::ui::MoveDroppedList(m_hWnd, list);
}

LRESULT CWideComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (FirstColorMessageOfPressedBox(g_wideListWidened, *this, message)) WidenDroppedList();
    if (message == CB_SHOWDROPDOWN) {
        CComboBox::WindowProc(message, wParam, lParam);
        if (wParam) WidenDroppedList();
        return 1;
    }
    return CComboBox::WindowProc(message, wParam, lParam);
}
