// Functions on arrays of kovBasePoint3d.
#pragma once

#include <tresk/geometry/BasePoint3d.h>
#include <tresk/platform/base/Array.h>
#include <tresk/platform/base/Export.h>

// Reverses the order of the points in place; fewer than two stay as they are.
TRESK_API void reversePoint3dArray(CArray<kovBasePoint3d, const kovBasePoint3d&>& points);
