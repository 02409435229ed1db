// The profiling timers' clock and unit conversions.
#include <tresk/core/logs/ProfilingClock.h>

#include <tresk/platform/system/Clock.h>

namespace tresk::profiling {
namespace {

// Reads the performance counter and turns tick counts into whole milliseconds or microseconds for
// the stop watches and the time tracker. A frequency that is not positive becomes 1, so Convert
// can divide by it without a check.
LONGLONG Frequency() {
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart > 0 ? frequency.QuadPart : 1;
}

ULONG Convert(LONGLONG ticks, double perSecond) {
    if (ticks <= 0) return 0;
    // The product is formed in double, so large tick counts cannot overflow an integer; the casts
    // then drop the fraction. At 10,000,000 ticks a second, 15,000 ticks give 1 ms or 1500 µs.
    return static_cast<ULONG>(static_cast<unsigned long long>(static_cast<double>(ticks) * perSecond /
                                                              static_cast<double>(Frequency())));
}

}  // namespace

LONGLONG Now() {
    LARGE_INTEGER count{};
    QueryPerformanceCounter(&count);
    return count.QuadPart;
}

ULONG ToUnit(LONGLONG ticks, bool microseconds) { return Convert(ticks, microseconds ? 1000000.0 : 1000.0); }

ULONG ToMilliseconds(LONGLONG ticks) { return ToUnit(ticks, false); }

const wchar_t* UnitText(bool microseconds) { return microseconds ? L"\u03BCs" : L"ms"; }

CString ReportHead(const wchar_t* title) { return CString(L"/--------[") + title + L"]--------\\\n"; }

CString ReportEnd() { return CString(L"\\--------------------------------/\n"); }

}  // namespace tresk::profiling
