// The shading colours of the coloured lists and combos.
#include <tresk/controls/lists/ListColors.h>

#include <tresk/controls/imaging/ColorUtils.h>
#include <tresk/platform/ui/gdi/SystemColors.h>

namespace tresk::controls {
namespace {

// Multiplying before dividing keeps the fraction until the end: 200 at 50 percent gives 200 + 55 *
// 50 / 100 = 227. A percent from 0 to 100 keeps the result within x to 255.
int LightenChannel(int x, int percent) { return x + (255 - x) * percent / 100; }

}  // namespace

COLORREF Lighten(COLORREF color, int percent) {
    return RGB(LightenChannel(GetRValue(color), percent), LightenChannel(GetGValue(color), percent),
               LightenChannel(GetBValue(color), percent));
}

COLORREF ListSelectionColor() {
    return DarkenColor(30, midColor(GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_HIGHLIGHT)));
}

// The system colour is read on each call, so a changed colour scheme shows at the next call.
COLORREF LightenedFace(int percent) { return Lighten(GetSysColor(COLOR_BTNFACE), percent); }

}  // namespace tresk::controls
