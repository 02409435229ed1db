// ScaleRect: a rectangle scaled by a fraction.
#include <tresk/print/engine/ScaleRect.h>

#include <tresk/platform/base/MulDiv.h>

// Scales the four edges separately, so the width of the result can differ by one from the width
// scaled alone.
CRect ScaleRect(const CRect& rect, int numerator, int denominator) {
    return CRect(MulDiv(rect.left, numerator, denominator), MulDiv(rect.top, numerator, denominator),
                 MulDiv(rect.right, numerator, denominator), MulDiv(rect.bottom, numerator, denominator));
}
