// The stored form of a window position: "top=%i, bottom=%i, left=%i,
// right=%i" (the rectangle) or "top=%i, left=%i" (the corner alone), read
// strictly: the whole text is one of the two forms and each number fits an
// int; a rectangle is taken only when its width and height are positive and
// fit an int too. Internal to the library.
#pragma once

#include <optional>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/window/PointSizeRect.h>

namespace tresk::registry {

struct StoredWindowPosition {
    // 3 for a rectangle, 1 for a corner alone.
    int form;
    // None when the rectangle would be empty or too large to measure.
    std::optional<CRect> rect;
};

// The form of a stored text and the rectangle it gives a window of
// `currentSize` (whose size a corner alone keeps); none for a text of
// neither form.
TRESK_TESTABLE std::optional<StoredWindowPosition> ParseWindowPosition(const wchar_t* text, CSize currentSize);
// The rectangle of that size at the corner; none when it would be empty or
// reach beyond the coordinates.
std::optional<CRect> WindowRectAt(POINT corner, CSize size);

}  // namespace tresk::registry
