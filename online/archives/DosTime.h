// The DOS date and time that zip entries and cabinet files carry (the date
// in the high 16 bits, the time in the low 16), as calendar times of the
// local time zone. Internal to the library.
#pragma once

#include <cstdint>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>

namespace tresk::archives {

// Seconds since 1970 UTC of the DOS date and time read as local time, under
// the daylight-saving rule of that date. A date that is no calendar date
// (month 0 or above 12, day 0 or beyond the month's end) counts as the
// earliest DOS date, 1 January 1980; a time of day that is none (hour above
// 23, minute above 59, seconds above 59) as midnight.
TRESK_TESTABLE std::int64_t LocalTimeOfDosDateTime(DWORD dosDateTime);

// Seconds since 1970 UTC of the DOS date at 00:00:00 local standard time:
// the time of day is not used and no daylight saving applies.
TRESK_TESTABLE std::int64_t StandardMidnightOfDosDate(DWORD dosDateTime);

// The DOS date and time of the two 16-bit halves a cabinet keeps apart.
inline DWORD DosDateTime(WORD date, WORD time) { return static_cast<DWORD>(date) << 16 | time; }

}  // namespace tresk::archives
