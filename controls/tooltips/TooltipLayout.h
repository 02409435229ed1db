// The arithmetic of rich tooltips: the record's text split into the text
// shown at once and the extended text, content sizes after the screen's scale
// factor, the window's size, its place beside the anchor with or without a
// balloon tail, and the links a tooltip may open. Internal to the library.
#pragma once

#include <array>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/window/PointSizeRect.h>

namespace tresk::tooltips {

inline constexpr int kMargin = 5;
inline constexpr int kTailHeight = 20;
inline constexpr int kIconGap = 2;
// Content sizes are held to the coordinate range of drawing.
inline constexpr int kMaxContentExtent = 32767;

struct TooltipTexts {
    CString text;
    CString extended;
};
// The part before the first '|' and the part after it (later '|' belong to
// the extended text).
TRESK_TESTABLE TooltipTexts SplitTooltipText(const CString& record);

// The extent multiplied by the factor and truncated, held to 0 to
// kMaxContentExtent.
TRESK_TESTABLE int ScaleContentExtent(int extent, double factor);

// Content kinds outside 0 to 4 mean no content.
TRESK_TESTABLE int KnownContentKind(int kind);

// The window's size for the measured header and body: the content is the
// wider of the two and both heights with a gap; margins around it and the
// tail below or above. Never taller or wider than the work area.
TRESK_TESTABLE CSize TooltipWindowSize(CSize header, CSize body, bool tail, const RECT& workArea);

// 0 upper right, 1 upper left, 2 lower right, 3 lower left: where the anchor
// lies in the work area.
TRESK_TESTABLE int AnchorQuadrant(POINT anchor, const RECT& workArea);

struct TooltipPlacement {
    CPoint origin;  // the window's top-left corner on the screen
    CRect body;     // the body rectangle in window coordinates
    int quadrant = 0;
    bool tail = false;
    std::array<POINT, 3> triangle{};  // window coordinates; the second point is the tip
};
// Places a window of `size` at the anchor (screen coordinates) inside the
// work area; `cursorHeight` is how far a tooltip in the lower half without a
// tail opens above the anchor.
TRESK_TESTABLE TooltipPlacement PlaceTooltip(POINT anchor, CSize size, bool tail, const RECT& workArea,
                                             int cursorHeight);

// The client area inside a window of `size`: the margin on every side and on
// the anchor's side the margin again, or the tail.
TRESK_TESTABLE CRect TooltipClientArea(CSize size, int quadrant, bool tail);

// Whether the address is a link a tooltip opens: http, https, mailto and
// file addresses only.
TRESK_TESTABLE bool IsOpenableLink(const CString& url);

}  // namespace tresk::tooltips
