// The pieces of the print engine's text records: a line cut into its tag and
// fields, integers, decimal numbers and booleans read from fields, and
// scaled coordinates kept within 32 bits. Internal to the library.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <string_view>

#include <tresk/core/strings/NumberText.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedArrays.h>

// True for a text beginning with "TRUE", false for one beginning with
// "FALSE" (both without regard to case), else whether its integer is not 0.
TRESK_TESTABLE bool ParseBoolField(const wchar_t* text);

namespace tresk::print {

// Leading blanks, an optional sign and the decimal digits up to the first
// other character; 0 without digits; values beyond 32 bits saturate.
inline int RecordInteger(const CString& text) {
    return tresk::numbertext::ToInt(std::wstring_view(text.GetString(), text.GetLength()));
}
// The leading decimal number of the text; 0 when there is none.
inline double RecordNumber(const CString& text) {
    return tresk::numbertext::ToDouble(std::wstring_view(text.GetString(), text.GetLength()));
}

// value × scale truncated toward zero, kept within 32 bits.
inline int Scaled(long long value, double scale) {
    const double product = std::trunc(static_cast<double>(value) * scale);
    if (std::isnan(product)) return 0;
    return static_cast<int>(std::clamp(product, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// A record line: its tag (the first three characters) and the fields
// between the fifth and the last character, split at commas. False for a
// line shorter than four characters or one starting with ';'.
TRESK_TESTABLE bool SplitRecordLine(const CString& line, CString& tag, CStringArray& fields);

}  // namespace tresk::print
