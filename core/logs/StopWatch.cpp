// The numbered stop watches. One lock guards the table, so watches run from
// several threads mix their times but never corrupt them.
#include <tresk/core/logs/StopWatch.h>

#include <array>
#include <mutex>

#include <tresk/core/logs/ProfilingClock.h>
#include <tresk/platform/system/DebugOutput.h>

namespace {

using tresk::profiling::Now;

// Adds up times and run counts in a fixed table of slots that the whole process shares. Start and
// Stop pairs and lifetime watches feed the same totals, which stay in ticks until a method returns
// or reports them. Each public method takes the lock itself, and the lock is not recursive, so
// none of them may call another while holding it.
constexpr std::size_t kSlotCount = 255;

struct Slot {
    LONGLONG total = 0;
    ULONG count = 0;
    LONGLONG started = 0;
    int depth = 0;
};

struct StopWatchState {
    std::mutex lock;
    std::array<Slot, kSlotCount> slots{};
    LONGLONG lastReset = 0;
    bool microseconds = false;
};

StopWatchState& State() {
    static StopWatchState state;
    return state;
}

// The slot of a number; null for 255, which the table does not hold.
Slot* SlotOf(StopWatchState& state, unsigned char slot) {
    return slot < kSlotCount ? &state.slots[slot] : nullptr;
}

// Leaves depth and started alone, so a lifetime watch that ends between Start and Stop of the same
// slot does not disturb that run; the overlapping time then counts in both.
void AddRun(unsigned char number, LONGLONG elapsed) {
    auto& state = State();
    const std::lock_guard guard(state.lock);
    if (Slot* slot = SlotOf(state, number)) {
        slot->total += elapsed;
        ++slot->count;
    }
}

}  // namespace

void CStopWatch::UseMicroSeconds(bool useMicroSeconds) {
    auto& state = State();
    const std::lock_guard guard(state.lock);
    state.microseconds = useMicroSeconds;
}

void CStopWatch::Start(unsigned char number) {
    auto& state = State();
    const std::lock_guard guard(state.lock);
    Slot* slot = SlotOf(state, number);
    if (!slot) return;
    // Only the step from depth 0 to 1 reads the clock, and it does so after the lock is held, so
    // waiting for the lock is not timed.
    if (slot->depth++ == 0) slot->started = Now();
}

ULONG CStopWatch::Stop(unsigned char number) {
    // Read before the lock is taken, so that waiting for it does not lengthen the run.
    const LONGLONG stopped = Now();
    auto& state = State();
    const std::lock_guard guard(state.lock);
    Slot* slot = SlotOf(state, number);
    // The test for 0 comes before the decrement, so an unmatched Stop cannot push the depth below
    // zero. After two Starts, the first Stop goes from 2 to 1 and returns 0; the second reaches 0
    // and records the run.
    if (!slot || slot->depth == 0 || --slot->depth != 0) return 0;
    const LONGLONG elapsed = stopped - slot->started;
    slot->total += elapsed;
    ++slot->count;
    return tresk::profiling::ToMilliseconds(elapsed);
}

ULONG CStopWatch::GetCumulativeTime(unsigned char number) {
    auto& state = State();
    const std::lock_guard guard(state.lock);
    const Slot* slot = SlotOf(state, number);
    return slot ? tresk::profiling::ToMilliseconds(slot->total) : 0;
}

void CStopWatch::Reset(unsigned char number) {
    auto& state = State();
    const std::lock_guard guard(state.lock);
    if (Slot* slot = SlotOf(state, number)) *slot = Slot{};
}

void CStopWatch::ResetAll() {
    auto& state = State();
    const std::lock_guard guard(state.lock);
    state.lastReset = Now();
    state.slots.fill(Slot{});
}

CString CStopWatch::DumpAllTimes(CStringList* names) {
    CString report;
    {
        auto& state = State();
        const std::lock_guard guard(state.lock);
        const auto unit = [&state](LONGLONG ticks) { return tresk::profiling::ToUnit(ticks, state.microseconds); };
        const wchar_t* unitText = tresk::profiling::UnitText(state.microseconds);
        const ULONG sinceReset = unit(Now() - state.lastReset);
        report = tresk::profiling::ReportHead(L" Stop Watches ");
        report.AppendFormat(L"%s since last reset: %3u", unitText, sinceReset);
        report += L"\n\n";
        POSITION position = names ? names->GetHeadPosition() : nullptr;
        for (unsigned number = 0; number < kSlotCount; ++number) {
            // The name is taken before any slot is skipped, because GetNext also moves the
            // position on; otherwise later names would slide to the wrong slots.
            const CString name = position ? names->GetNext(position) : CString(L"(no Name)");
            const Slot& slot = state.slots[number];
            const ULONG time = unit(slot.total);
            // The test is on converted time, so a slot with less than one whole unit is left out.
            // A zero sinceReset would make the division below fail.
            if (time == 0 || sinceReset == 0) continue;
            // The 64-bit factor keeps 100 * time from overflowing 32 bits, which it would from
            // about 43 million units on.
            const auto share = static_cast<unsigned>(100ULL * time / sinceReset);
            report.AppendFormat(L"%3u. %-15s: %u %s (%3ux - %3u%%)\n", number, name, time, unitText, slot.count, share);
        }
        report += tresk::profiling::ReportEnd();
    }
    OutputDebugStringW(report);
    return report;
}

CLifetimeStopWatch::CLifetimeStopWatch() : CLifetimeStopWatch(0) {}

CLifetimeStopWatch::CLifetimeStopWatch(unsigned char slot) : m_slot(slot), m_started(Now()) {}

CLifetimeStopWatch::~CLifetimeStopWatch() { AddRun(m_slot, Now() - m_started); }
