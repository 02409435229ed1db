// Functions on arrays of kovBasePoint3d.
#include <tresk/geometry/Point3dArray.h>

#include <algorithm>

void reversePoint3dArray(CArray<kovBasePoint3d, const kovBasePoint3d&>& points) {
    // An empty or single-point array returns here, before any pointer is formed from GetData().
    if (points.GetSize() < 2) return;
    std::reverse(points.GetData(), points.GetData() + points.GetSize());
}
