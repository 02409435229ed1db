/*
 * Turns a cell value into a bounded int, accepting only VT_R8 as a number.
 */
#include <tresk/export/excel/LayoutNumbers.h>

#include <cmath>

namespace tresk::excel {

int LayoutNumberOfCell(const VARIANT& value, const LayoutBounds& bounds) {
    if (value.vt == VT_EMPTY) return bounds.emptyAllowed ? 0 : -1;
    if (value.vt != VT_R8) return -1;
    const double read = value.dblVal;
    // The negated test also rejects NaN. Bounds apply before cutting: with `most` at 700, 700.5
    // gives -1.
    if (!(read >= bounds.least && read <= bounds.most)) return -1;
    return static_cast<int>(std::trunc(read));
}

}  // namespace tresk::excel
