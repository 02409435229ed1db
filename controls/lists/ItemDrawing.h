// Frames the library's controls draw around items, boxes and windows.
// Internal to the library.
#pragma once

#include <tresk/platform/ui/window/PointSizeRect.h>

class CDC;

namespace tresk::controls {

// A dotted one-pixel frame on the rectangle's edge, every other pixel in
// the colour.
void DrawDottedFrame(CDC& dc, const CRect& rect, COLORREF color);
// A solid one-pixel frame on the rectangle's edge.
void DrawSolidFrame(CDC& dc, const CRect& rect, COLORREF color);

}  // namespace tresk::controls
