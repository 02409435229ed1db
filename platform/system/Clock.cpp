// The monotonic clock behind the tick count and the performance counter.
#include <tresk/platform/system/Clock.h>

#include <chrono>
#include <thread>

#include <tresk/platform/system/ReplaceableFunction.h>

namespace tresk::clock {
namespace {

// Reads one steady clock in two units: the tick count divides its nanoseconds down to
// milliseconds, and the performance counter reports them directly. An installed source answers in
// milliseconds instead, and the counter scales that up, so both readings follow the same source. A
// ScopedTickSource keeps the source it displaced and reinstalls it on destruction, so nested
// scopes have to end in reverse order.
constexpr LONGLONG kNanosecondsPerSecond = 1'000'000'000;
constexpr ULONGLONG kNanosecondsPerMillisecond = 1'000'000;

// The installed test source; none means the system clock.
detail::ReplaceableFunction<TickSource>& Source() {
    // Allocated once and never deleted, so the clock can still be read while static objects are
    // being destroyed.
    static auto* source = new detail::ReplaceableFunction<TickSource>;
    return *source;
}

ULONGLONG SystemNanoseconds() {
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<ULONGLONG>(std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count());
}

}  // namespace

TickSource SetTickSource(TickSource source) { return Source().Replace(std::move(source)); }

ScopedTickSource::ScopedTickSource(TickSource source) : m_previous(SetTickSource(std::move(source))) {}

ScopedTickSource::~ScopedTickSource() { SetTickSource(std::move(m_previous)); }

}  // namespace tresk::clock

ULONGLONG GetTickCount64() {
    if (const auto source = tresk::clock::Source().Current()) return (*source)();
    return tresk::clock::SystemNanoseconds() / tresk::clock::kNanosecondsPerMillisecond;
}

// Wraps to 0 after 4294967295 ms, about 49.7 days; an unsigned difference of two readings stays
// right across one wrap.
DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
    if (!count) return FALSE;
    const auto source = tresk::clock::Source().Current();
    const ULONGLONG nanoseconds =
        source ? (*source)() * tresk::clock::kNanosecondsPerMillisecond : tresk::clock::SystemNanoseconds();
    count->QuadPart = static_cast<LONGLONG>(nanoseconds);
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
    if (!frequency) return FALSE;
    frequency->QuadPart = tresk::clock::kNanosecondsPerSecond;
    return TRUE;
}

void Sleep(DWORD milliseconds) {
    if (milliseconds == 0) {
        std::this_thread::yield();
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
}
