// The texts of the print engine's date, time and user words for a given
// moment. Internal to the library.
#pragma once

#include <cstdint>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace tresk::print {

// The text of a date or time word ("DATE", "TIME_ENGLISH", ...; with regard
// to case) at the moment given in seconds since 1970 UTC, formatted in UTC;
// false for another word.
[[nodiscard]] TRESK_TESTABLE bool DateTimeWordText(const CString& word, std::int64_t utcSeconds, CString& text);

}  // namespace tresk::print
