// Frames drawn around list items.
#include <tresk/controls/lists/ItemDrawing.h>

#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/DrawingTools.h>

namespace tresk::controls {

// The right and bottom edges are exclusive, hence the - 1: a rectangle from 0 to 5 gets dots at 0,
// 2 and 4, the last on its right edge.
void DrawDottedFrame(CDC& dc, const CRect& rect, COLORREF color) {
    if (rect.IsRectEmpty()) return;
    for (int x = rect.left; x < rect.right; x += 2) {
        dc.SetPixel(x, rect.top, color);
        dc.SetPixel(x, rect.bottom - 1, color);
    }
    for (int y = rect.top; y < rect.bottom; y += 2) {
        dc.SetPixel(rect.left, y, color);
        dc.SetPixel(rect.right - 1, y, color);
    }
}

void DrawSolidFrame(CDC& dc, const CRect& rect, COLORREF color) {
    if (rect.IsRectEmpty()) return;
    CPen pen(PS_SOLID, 1, color);
    const HGDIOBJ old = dc.SelectObject(&pen);
    // LineTo leaves out its end point, so each corner is drawn by the line that starts there, and
    // the last line has to run back to the start to close the frame.
    dc.MoveTo(rect.left, rect.top);
    dc.LineTo(rect.right - 1, rect.top);
    dc.LineTo(rect.right - 1, rect.bottom - 1);
    dc.LineTo(rect.left, rect.bottom - 1);
    dc.LineTo(rect.left, rect.top);
    // The old object goes back before the pen's destructor runs, since a pen must not be deleted
    // while selected.
    dc.SelectObject(old);
}

}  // namespace tresk::controls
