// Frames drawn as four filled one-pixel strips.
#include <tresk/dialogs/rollup/FrameDrawing.h>

#include <tresk/platform/ui/gdi/SystemColors.h>

namespace tresk::dialogs {

// Paints one-pixel frames by filling four thin strips; the raised and sunken forms pass the light
// colour and the system shadow colour in opposite order.
void Draw3dRect(CDC& dc, const CRect& rect, COLORREF topLeft, COLORREF bottomRight) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    // The top and left strips stop one pixel short, so the corners they share with the other two
    // take bottomRight: in (0, 0, 10, 5) these are pixels (9, 0) and (0, 4).
    const CRect top(rect.left, rect.top, rect.right - 1, rect.top + 1);
    const CRect left(rect.left, rect.top, rect.left + 1, rect.bottom - 1);
    const CRect right(rect.right - 1, rect.top, rect.right, rect.bottom);
    const CRect bottom(rect.left, rect.bottom - 1, rect.right, rect.bottom);
    dc.FillSolidRect(&top, topLeft);
    dc.FillSolidRect(&left, topLeft);
    dc.FillSolidRect(&right, bottomRight);
    dc.FillSolidRect(&bottom, bottomRight);
}

void DrawRaised(CDC& dc, const CRect& rect, COLORREF light) {
    Draw3dRect(dc, rect, light, GetSysColor(COLOR_BTNSHADOW));
}

void DrawSunken(CDC& dc, const CRect& rect, COLORREF light) {
    Draw3dRect(dc, rect, GetSysColor(COLOR_BTNSHADOW), light);
}

}  // namespace tresk::dialogs
