// The size of a combo box's dropped list: as wide as its widest item, as
// high as a number of items.
#include <tresk/dialogs/utilities/WndUtil.h>

#include <algorithm>

#include <tresk/platform/ui/controls/ComboBox.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowStyles.h>

namespace WndUtil {

// Measures a combo box's items and sizes its dropped list to fit. The width is that of the widest
// item in the box's own font plus one average character, two edges and a scroll bar;
// setCBDropWidth applies it. setCBDropHeight moves the control itself, because a combo box's
// window height includes its dropped list.
int getCBDropWidth(CComboBox& cb) {
    if (!cb.m_hWnd) return 0;
    CClientDC dc(&cb);
    CFont* previous = dc.SelectObject(cb.GetFont());
    TEXTMETRICW metrics{};
    dc.GetTextMetrics(&metrics);
    int widest = 0;
    const int count = cb.GetCount();
    for (int i = 0; i < count; ++i) {
        CString text;
        cb.GetLBText(i, text);
        widest = std::max<int>(widest, GetTextExtend(&dc, nullptr, text).cx + metrics.tmAveCharWidth);
    }
    if (previous) dc.SelectObject(previous);
    return widest + 2 * ::GetSystemMetrics(SM_CXEDGE) + ::GetSystemMetrics(SM_CXVSCROLL);
}

void setCBDropWidth(CComboBox& cb) {
    if (cb.m_hWnd) cb.SetDroppedWidth(static_cast<UINT>(getCBDropWidth(cb)));
}

void setCBDropHeight(CComboBox& cb, int maxItems, int width) {
    CWnd* parent = cb.m_hWnd ? cb.GetParent() : nullptr;
    if (!parent) return;
    const int items = std::max(0, std::min(maxItems, cb.GetCount()));
    CRect client;
    cb.GetClientRect(&client);
    // With 10 items allowed, 4 present, an item height of 16 and a client height of 20 this gives
    // 4 * 16 + 20 = 84. The 64-bit product cannot overflow before it is capped below.
    const long long height = static_cast<long long>(items) * cb.GetItemHeight(-1) + client.Height();
    CRect dropped;
    cb.GetDroppedControlRect(&dropped);
    // The dropped rectangle comes in screen coordinates, while MoveWindow expects those of the
    // parent's client area.
    parent->ScreenToClient(&dropped);
    cb.MoveWindow(dropped.left, dropped.top, width >= 1 ? width : dropped.Width(),
                  static_cast<int>(std::min<long long>(height, 0x7FFF)), TRUE);
}

}  // namespace WndUtil
