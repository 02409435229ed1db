// The tick count and the performance counter: one monotonic clock, read in
// milliseconds (the tick count wraps at 32 bits like the original) and in
// nanoseconds. Tests replace the clock with their own tick source.
#pragma once

#include <functional>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>

struct LARGE_INTEGER {
    LONGLONG QuadPart;
};

// Milliseconds of the monotonic clock, the low 32 bits.
TRESK_API DWORD GetTickCount();
TRESK_API ULONGLONG GetTickCount64();
// The performance counter in counts of QueryPerformanceFrequency per second
// (nanoseconds). FALSE for a null argument.
TRESK_API BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
TRESK_API BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
// Suspends the calling thread; 0 gives up the rest of its time slice.
TRESK_API void Sleep(DWORD milliseconds);

namespace tresk::clock {

// Millisecond source of the tick count; the performance counter follows it
// (milliseconds times 1 000 000). An empty function restores the system
// clock. Returns the source that was installed before.
using TickSource = std::function<ULONGLONG()>;
TickSource SetTickSource(TickSource source);

// Installs a tick source for the object's life, then puts the previous back.
class TRESK_TESTABLE ScopedTickSource {
public:
    explicit ScopedTickSource(TickSource source);
    ~ScopedTickSource();
    ScopedTickSource(const ScopedTickSource&) = delete;
    ScopedTickSource& operator=(const ScopedTickSource&) = delete;

private:
    TickSource m_previous;
};

}  // namespace tresk::clock
