// CListBox and CComboBox: the owner-draw messages their parent passes back.
#include <tresk/platform/ui/controls/ComboBox.h>
#include <tresk/platform/ui/controls/ListBox.h>

namespace {

// Calls the box's drawing, measuring or comparing for the message; false
// for other messages.
template <class Box>
BOOL DispatchOwnerDraw(Box& box, UINT message, LPARAM lParam, LRESULT* pResult) {
    LRESULT result = 0;
    switch (message) {
    // Drawing and measuring answer through the structure behind lParam, so the result only says
    // that the message was handled.
    case WM_DRAWITEM: box.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); result = TRUE; break;
    case WM_MEASUREITEM: box.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); result = TRUE; break;
    // Here the result is the answer itself: the order of the two items as CompareItem gives it.
    case WM_COMPAREITEM: result = box.CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam)); break;
    default: return FALSE;
    }
    // The caller may pass null when it does not want the result.
    if (pResult) *pResult = result;
    return TRUE;
}

}  // namespace

// These versions draw nothing, leave the proposed measurements as they came and rank any two items
// as equal.
void CListBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CListBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CListBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
// FALSE tells the caller that the message was none of the three and is still unhandled.
BOOL CListBox::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* pResult) {
    return DispatchOwnerDraw(*this, message, lParam, pResult);
}

void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
BOOL CComboBox::OnChildNotify(UINT message, WPARAM, LPARAM lParam, LRESULT* pResult) {
    return DispatchOwnerDraw(*this, message, lParam, pResult);
}
