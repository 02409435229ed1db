// Placing a combo box's dropped list above or below the box.
#include <tresk/controls/lists/DropDownPlacement.h>

namespace tresk::controls {

// Grows two candidate rectangles outward from the box, one whole item at a time, and returns the
// one that took more. With the box at 100 to 120, a monitor from 0 to 200 and five items of 20,
// below stops at 182 with 3 and above at 18 with 4, so above wins.
CRect PlaceDropDown(const CRect& box, int droppedWidth, const CRect& monitor, const std::vector<int>& itemHeights) {
    // Both candidates start as a 2-pixel strip touching the box, which is also the result below
    // when there are no items.
    CRect below(box.left, box.bottom, box.right, box.bottom + 2);
    CRect above(box.left, box.top - 2, box.right, box.top);
    if (droppedWidth > box.Width()) {
        below.right = below.left + droppedWidth;
        above.right = above.left + droppedWidth;
    }
    int countBelow = 0;
    int countAbove = 0;
    for (const int height : itemHeights) {
        if (below.bottom + height < monitor.bottom) {
            below.bottom += height;
            ++countBelow;
        }
        if (above.top - height > monitor.top) {
            above.top -= height;
            ++countAbove;
        }
    }
    return countAbove > countBelow ? above : below;
}

}  // namespace tresk::controls
