// Where a combo box's dropped list goes so that it shows the most items:
// below or above the box, within the monitor. Internal to the library.
#pragma once

#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/window/PointSizeRect.h>

namespace tresk::controls {

// The list's rectangle for a box at `box` (screen coordinates) whose list is
// `droppedWidth` wide, on the monitor `monitor`, for items of the heights:
// below the box when at least as many items fit there as above it.
TRESK_TESTABLE CRect PlaceDropDown(const CRect& box, int droppedWidth, const CRect& monitor,
                                   const std::vector<int>& itemHeights);

}  // namespace tresk::controls
