// CStopWatch: 255 numbered stop watches (slots 0 to 254) that add up their
// times and runs, and CLifetimeStopWatch, which times its own life into a
// slot. Times come from the performance counter. The state is the process's;
// slot 255 lies outside the table and is ignored.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedLists.h>
#include <tresk/platform/base/Types.h>

class TRESK_API CStopWatch {
public:
    CStopWatch() = delete;

    // The unit of DumpAllTimes: microseconds, or milliseconds (the default).
    static void UseMicroSeconds(bool useMicroSeconds);
    // Starts the slot; nested starts of one slot time the outermost pair only.
    static void Start(unsigned char slot);
    // Ends the slot's outermost run: its time in milliseconds, added to the
    // slot with one more run; 0 for an inner Stop. A Stop without a Start
    // is ignored.
    static ULONG Stop(unsigned char slot);
    // The slot's time so far in milliseconds.
    static ULONG GetCumulativeTime(unsigned char slot);
    // Forgets the slot's time, runs and open starts.
    static void Reset(unsigned char slot);
    // Resets every slot and restarts the time since the last reset.
    static void ResetAll();
    // The report of every slot with time (also sent to the debug output);
    // `names`, when given, names the slots in order from slot 0.
    static CString DumpAllTimes(CStringList* names);
};

// Adds the time from its construction to its destruction, and one run, to a
// slot, whatever the slot's own starts and stops do.
class TRESK_API CLifetimeStopWatch {
public:
    CLifetimeStopWatch();
    explicit CLifetimeStopWatch(unsigned char slot);
    ~CLifetimeStopWatch();
    CLifetimeStopWatch(const CLifetimeStopWatch&) = delete;
    CLifetimeStopWatch& operator=(const CLifetimeStopWatch&) = delete;

private:
    unsigned char m_slot;
    LONGLONG m_started;
};
