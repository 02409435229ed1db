// Numbers the user types into a value dialog, read and written the same way
// in every locale. Internal to the library.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace tresk::dialogs {

// The shortest decimal text that reads back as exactly `value`.
TRESK_TESTABLE CString FormatEnteredNumber(double value);

// One finite decimal number with nothing but blanks around it: an optional
// sign, digits with at most one decimal point or comma, an optional
// exponent. False for anything else (empty texts, words, several
// separators, hexadecimal numbers, "inf", "nan", values beyond the double
// range), leaving `number` as it was.
TRESK_TESTABLE bool ReadEnteredNumber(const CString& text, double& number);

}  // namespace tresk::dialogs
