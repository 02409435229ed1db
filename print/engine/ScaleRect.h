// ScaleRect: a rectangle scaled by a fraction.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/window/PointSizeRect.h>

// Each coordinate times the numerator divided by the denominator, rounded
// as MulDiv rounds (-1 for a denominator of 0).
TRESK_API CRect ScaleRect(const CRect& rect, int numerator, int denominator);
