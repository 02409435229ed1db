// The tick count and the performance counter, driven through the tick source.
#include <tresk/platform/system/Clock.h>

#include <gtest/gtest.h>

namespace {

using tresk::clock::ScopedTickSource;

// Checks GetTickCount, GetTickCount64 and the performance counter, mostly with time supplied by a
// ScopedTickSource, whose callback gives milliseconds until the object is destroyed. Callbacks
// that capture now by reference let a test move time by adding to it, without waiting. The last
// test reads the real clock, so it checks only order and units.
LONGLONG Counter() {
    LARGE_INTEGER count{};
    EXPECT_TRUE(QueryPerformanceCounter(&count));
    return count.QuadPart;
}

TEST(Clock, TickSourceDrivesTicksAndCounter) {
    ULONGLONG now = 1000;
    const ScopedTickSource source([&now] { return now; });
    EXPECT_EQ(GetTickCount64(), 1000u);
    EXPECT_EQ(GetTickCount(), 1000u);
    // The counter runs in nanoseconds: 1000 ms times 1'000'000 gives 1'000'000'000.
    EXPECT_EQ(Counter(), 1'000'000'000);
    now += 25;
    EXPECT_EQ(GetTickCount(), 1025u);
    EXPECT_EQ(Counter(), 1'025'000'000);
}

TEST(Clock, TickCountWrapsAt32Bits) {
    ULONGLONG now = 0xFFFF'FFFFull;
    const ScopedTickSource source([&now] { return now; });
    EXPECT_EQ(GetTickCount(), 0xFFFF'FFFFu);
    // The sum is 0x1'0000'0005, of which the 32-bit count keeps the low half, 5.
    now += 6;
    EXPECT_EQ(GetTickCount(), 5u);
    EXPECT_EQ(GetTickCount64(), 0x1'0000'0005ull);
    EXPECT_EQ(static_cast<DWORD>(GetTickCount() - 0xFFFF'FFFFu), 6u) << "differences survive the wrap";
}

TEST(Clock, ScopedSourcesNestAndRestore) {
    const ScopedTickSource outer([] { return ULONGLONG{7}; });
    {
        const ScopedTickSource inner([] { return ULONGLONG{9}; });
        EXPECT_EQ(GetTickCount64(), 9u);
    }
    EXPECT_EQ(GetTickCount64(), 7u);
}

TEST(Clock, SystemClockIsMonotonicInNanoseconds) {
    LARGE_INTEGER frequency{};
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    EXPECT_EQ(frequency.QuadPart, 1'000'000'000);
    const ULONGLONG ticks = GetTickCount64();
    const LONGLONG first = Counter();
    const LONGLONG second = Counter();
    EXPECT_LE(first, second);
    EXPECT_LE(ticks, GetTickCount64());
    // The counter and the ticks share one origin, so an earlier counter value, turned into
    // milliseconds, cannot exceed a later tick count.
    EXPECT_LE(static_cast<ULONGLONG>(first) / 1'000'000, GetTickCount64());
    EXPECT_FALSE(QueryPerformanceCounter(nullptr));
    EXPECT_FALSE(QueryPerformanceFrequency(nullptr));
}

}  // namespace
