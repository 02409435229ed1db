// The standard conversions of a wide text to a number (leading blanks, an
// optional sign, then the number up to the first other character), in the
// "C" locale whatever the process locale is. Internal to the library.
#pragma once

#include <string_view>

#include <tresk/platform/base/Export.h>

namespace tresk::numbertext {

// Decimal digits to a 32-bit integer; 0 when there are none, and INT_MAX or
// INT_MIN when the value does not fit.
TRESK_TESTABLE int ToInt(std::wstring_view text);

// A decimal or hexadecimal floating-point number, "inf" or "nan"; 0 when
// there is none, an infinity when the value overflows.
TRESK_TESTABLE double ToDouble(std::wstring_view text);
// The same, reading a decimal comma as a point.
TRESK_TESTABLE double ToDoubleWithDecimalComma(std::wstring_view text);

}  // namespace tresk::numbertext
