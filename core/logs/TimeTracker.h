// CTimeTracker: a profiler of named scopes that nest. Each scope's full name
// is the names of the open scopes around it and its own, joined by '\'; the
// report gives every scope's time, its runs, its share of the outermost and of
// the enclosing scope, and the time not spent in nested scopes. Times come
// from the performance counter. The state is the process's; runs from several
// threads mix their scopes.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

class TRESK_API CTimeTracker {
public:
    CTimeTracker() = delete;

    // Switches recording on or off and starts a new measurement: the scopes,
    // their times and the tracker's own overhead are forgotten.
    static void init(bool enable);
    // The unit of the report: microseconds, or milliseconds (the default).
    static void setUseMicroSeconds(bool useMicroSeconds);
    // Opens a scope inside the innermost open one; only while enabled.
    static void startTracking(CString name);
    // Closes the innermost scope: its time in milliseconds, 0 when nothing
    // was closed.
    static ULONG endTracking();
    // The report (also sent to the debug output); empty while disabled.
    // Recording stays enabled only when `keepEnabled`.
    static CString getResults(bool keepEnabled);
};

// Tracks a scope for the object's life.
class TRESK_API CTimeTrackerScope {
public:
    explicit CTimeTrackerScope(CString name);
    ~CTimeTrackerScope();
    CTimeTrackerScope(const CTimeTrackerScope&) = delete;
    CTimeTrackerScope& operator=(const CTimeTrackerScope&) = delete;
};

// Brings recording back at the end of the object's life when it was enabled
// at its start, whatever disabled it in between.
class TRESK_API CTimeTrackerDisablerScope {
public:
    CTimeTrackerDisablerScope();
    ~CTimeTrackerDisablerScope();
    CTimeTrackerDisablerScope(const CTimeTrackerDisablerScope&) = delete;
    CTimeTrackerDisablerScope& operator=(const CTimeTrackerDisablerScope&) = delete;

private:
    bool m_wasEnabled;
};
