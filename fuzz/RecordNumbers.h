// What the typed readers of a separated-field record must give for a field's
// text, stated from the number readers: integers as the wide-text-to-integer
// conversion reads them, decimals with a decimal comma read as a point and
// rounded half up at the tenth decimal. Magnitudes whose rounding would
// overflow keep their value, and from the "%g" text of DBL_MAX on (the
// missing-value mark) they read as DBL_MAX.
#pragma once

#include <cfloat>
#include <cmath>
#include <string_view>

#include <tresk/core/strings/NumberText.h>

namespace tresk::fuzzing {

inline double RecordDouble(std::wstring_view field) {
    const double value = numbertext::ToDoubleWithDecimalComma(field);
    const double magnitude = std::fabs(value);
    if (magnitude >= 1.79769e308) return std::copysign(DBL_MAX, value);
    if (magnitude > DBL_MAX / 1e10) return value;
    return std::floor(value * 1e10 + 0.5) / 1e10;
}

// The same number as a float; beyond the float range the IEEE conversion
// gives an infinity.
inline bool IsRecordFloatOf(float single, double value) {
    return std::isnan(value) ? std::isnan(single) : single == static_cast<float>(value);
}

inline bool SameDouble(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

}  // namespace tresk::fuzzing
