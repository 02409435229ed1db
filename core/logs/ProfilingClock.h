// What the profiling timers share: the performance counter, its ticks in
// milliseconds or microseconds, the unit texts and the report's frame.
// Internal to the library.
#pragma once

#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

namespace tresk::profiling {

// The performance counter now, in its ticks.
LONGLONG Now();
// Ticks as whole milliseconds, or microseconds, cut to 32 bits.
ULONG ToUnit(LONGLONG ticks, bool microseconds);
ULONG ToMilliseconds(LONGLONG ticks);
// "ms", or "µs" for microseconds.
const wchar_t* UnitText(bool microseconds);
// "/--------[<title>]--------\" and a line feed.
CString ReportHead(const wchar_t* title);
// "\--------------------------------/" and a line feed.
CString ReportEnd();

}  // namespace tresk::profiling
