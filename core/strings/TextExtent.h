// The seam through which kovStrUtil measures text in a device context. By
// default the window layer measures with the device context's font; tests
// install a measurer with fixed metrics. Internal to the library.
#pragma once

#include <functional>
#include <string_view>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/window/PointSizeRect.h>

namespace tresk::textextent {

// Measures one line of text drawn in a device context that has a handle into
// `size`; false when it cannot measure.
using LineMeasurer = std::function<bool(CDC& dc, std::wstring_view line, CSize& size)>;

// Installs the measurer (an empty one restores the window layer's) and
// returns the one installed before (empty for the window layer's).
TRESK_TESTABLE LineMeasurer SetLineMeasurer(LineMeasurer measurer);

// Measures `line` with the installed measurer.
[[nodiscard]] bool MeasureLine(CDC& dc, std::wstring_view line, CSize& size);

// Fixed metrics: every character `characterWidth` wide, every line
// `lineHeight` high, whatever the device context.
TRESK_TESTABLE LineMeasurer FixedMetricMeasurer(int characterWidth, int lineHeight);

}  // namespace tresk::textextent
