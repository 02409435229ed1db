// The raised and sunken frames of the roll-up and on/off buttons: one-pixel
// lines, one colour on the top and left edges and another on the bottom and
// right ones. Internal to the library.
#pragma once

#include <tresk/platform/ui/gdi/DC.h>

namespace tresk::dialogs {

void Draw3dRect(CDC& dc, const CRect& rect, COLORREF topLeft, COLORREF bottomRight);
// Highlight on the top-left, shadow on the bottom-right; sunken the other
// way round.
void DrawRaised(CDC& dc, const CRect& rect, COLORREF light);
void DrawSunken(CDC& dc, const CRect& rect, COLORREF light);

}  // namespace tresk::dialogs
