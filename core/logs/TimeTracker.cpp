// The nested-scope profiler. One lock guards its state, so scopes opened by
// several threads mix but never corrupt the tables.
#include <tresk/core/logs/TimeTracker.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include <tresk/core/formatting/Formatting.h>
#include <tresk/core/logs/ProfilingClock.h>
#include <tresk/platform/system/DebugOutput.h>

namespace {

using tresk::profiling::Now;

// Times named scopes that nest and turns them into a text report. Opening a scope joins its name
// to the innermost open one and stamps its record; closing it adds the elapsed ticks to that
// record and to the nested time of the scope around it. Report reads the same state, first to find
// the column widths and then to write the lines in the order the scopes were first opened. It
// takes no lock itself, so its caller must hold the one in the state.
struct ScopeRecord {
    LONGLONG started = 0;
    LONGLONG total = 0;
    LONGLONG nested = 0;
    ULONG count = 0;
};

// The open list holds full names, innermost last, and current repeats its last entry while a scope
// is open. The map sorts by name, so order keeps the sequence of first starts. Every name in order
// must have a record in scopes, since the report looks it up with at().
struct TrackerState {
    std::mutex lock;
    bool enabled = false;
    bool microseconds = false;
    LONGLONG measurementStart = 0;
    LONGLONG overhead = 0;
    std::map<CString, ScopeRecord> scopes;
    std::vector<CString> order;
    std::vector<CString> open;
    CString current;
};

TrackerState& State() {
    static TrackerState state;
    return state;
}

// Divides until nothing is left: 407 goes to 40, 4 and 0, which makes 3 digits. Zero gives 0.
int DigitCount(ULONG value) {
    int digits = 0;
    for (; value != 0; value /= 10) ++digits;
    return digits;
}

// The report's view of the recorded times, in its unit.
class Report {
public:
    explicit Report(const TrackerState& state) : m_state(state) {}

    CString Text() {
        const ULONG sinceStart = Unit(Now() - m_state.measurementStart);
        CString text = tresk::profiling::ReportHead(L"Time Trackers");
        // Must be set before the first ScopeLines call, because Line formats with it.
        m_lineFormat = LineFormat();
        for (const CString& name : m_state.order) text += ScopeLines(name);
        const ULONG overhead = Unit(m_state.overhead);
        const double share = sinceStart ? 100.0 * overhead / sinceStart : 0.0;
        text += FormatText(L"additional overhead for time tracking: 1!%u 2!%s, 3!%.0f%\n", overhead, UnitText(), share);
        return text + tresk::profiling::ReportEnd();
    }

private:
    ULONG Unit(LONGLONG ticks) const { return tresk::profiling::ToUnit(ticks, m_state.microseconds); }
    const wchar_t* UnitText() const { return tresk::profiling::UnitText(m_state.microseconds); }

    ULONG TotalOf(const CString& name) const {
        const auto found = m_state.scopes.find(name);
        return found == m_state.scopes.end() ? 0 : Unit(found->second.total);
    }

    // "%-<name width + 1>s: %<time width>u %s, %<count width>ux".
    CString LineFormat() const {
        int nameWidth = 0;
        ULONG largestTotal = 0;
        ULONG largestCount = 0;
        for (const CString& name : m_state.order) {
            nameWidth = std::max(nameWidth, name.GetLength());
            largestTotal = std::max(largestTotal, TotalOf(name));
            largestCount = std::max(largestCount, m_state.scopes.at(name).count);
        }
        CString format;
        // Builds a format string with a format string, so doubled percent signs survive as single
        // ones. A longest name of 12 characters, a largest total of 1500 and a largest count of 20
        // give "%-13s: %4u %s, %2ux".
        format.Format(L"%%-%is: %%%iu %%s, %%%uux", nameWidth + 1, DigitCount(largestTotal),
                      static_cast<unsigned>(DigitCount(largestCount)));
        return format;
    }

    // The totals of the names before each '\' of `name`, outermost first.
    std::vector<ULONG> AncestorTotals(const CString& name) const {
        std::vector<ULONG> totals;
        // For "A\B\C" this collects the totals of "A" and "A\B". A scope name that itself contains
        // '\' is cut there too; a prefix that was never recorded counts as 0.
        for (int cut = name.Find(L'\\'); cut >= 0; cut = name.Find(L'\\', cut + 1)) totals.push_back(TotalOf(name.Left(cut)));
        return totals;
    }

    CString ScopeLines(const CString& name) const {
        const ScopeRecord& record = m_state.scopes.at(name);
        const ULONG total = Unit(record.total);
        const ULONG nested = Unit(record.nested);
        std::vector<ULONG> ancestors = AncestorTotals(name);
        CString lines;
        if (total != 0) lines += Line(name, total, record.count, ancestors, !ancestors.empty() && nested != 0);
        // A total of 100 with 70 nested gives an extra "other" line of 30, measured against the
        // scope itself as its innermost ancestor. The comparison also keeps the unsigned
        // subtraction from wrapping.
        if (nested != 0 && nested < total) {
            ancestors.push_back(total);
            lines += Line(name + L"\\other", total - nested, record.count, ancestors, false);
        }
        return lines;
    }

    CString Line(const CString& name, ULONG time, ULONG count, const std::vector<ULONG>& ancestors, bool opensNested) const {
        CString line;
        line.Format(m_lineFormat.GetString(), name, time, UnitText(), count);
        if (!ancestors.empty()) {
            line += L", ";
            // One bar for each ancestor after the first indents the shares by depth.
            for (std::size_t i = 1; i < ancestors.size(); ++i) line += L" | ";
            if (ancestors.front() != 0) line += FormatText(L"%2.0f%%", 100.0 * time / ancestors.front());
            // With a single ancestor the outermost and the enclosing scope are the same, so one
            // share is enough. A time of 20 under totals of 200 and 50 shows 10% and then (40%).
            if (ancestors.size() >= 2 && ancestors.back() != 0) {
                line += FormatText(L"(%2.0f%%)", 100.0 * time / ancestors.back());
            }
        }
        if (opensNested) line += L" \u2510";
        return line + L"\n";
    }

    const TrackerState& m_state;
    CString m_lineFormat;
};

}  // namespace

void CTimeTracker::init(bool enable) {
    auto& state = State();
    const std::lock_guard guard(state.lock);
    state.enabled = enable;
    state.measurementStart = Now();
    state.order.clear();
    // Call init with no scope open: an endTracking left over from before would close a scope
    // opened since, or return 0 if there is none.
    state.open.clear();
    state.scopes.clear();
    state.overhead = 0;
}

void CTimeTracker::setUseMicroSeconds(bool useMicroSeconds) {
    auto& state = State();
    const std::lock_guard guard(state.lock);
    state.microseconds = useMicroSeconds;
}

void CTimeTracker::startTracking(CString name) {
    auto& state = State();
    const std::lock_guard guard(state.lock);
    if (!state.enabled) return;
    const LONGLONG entered = Now();
    CString fullName = state.open.empty() ? name : state.open.back() + L"\\" + name;
    state.current = fullName;
    state.open.push_back(fullName);
    // A full name seen before reuses its record, so its runs add up and it enters order only once.
    // After an insertion fullName has been moved from, hence scope->first below.
    const auto [scope, added] = state.scopes.try_emplace(std::move(fullName));
    if (added) state.order.push_back(scope->first);
    // Read last, so the bookkeeping above counts as overhead and not as this scope's time.
    scope->second.started = Now();
    state.overhead += scope->second.started - entered;
}

ULONG CTimeTracker::endTracking() {
    auto& state = State();
    const std::lock_guard guard(state.lock);
    if (!state.enabled || state.open.empty()) return 0;
    // Serves as the scope's end and as the start of the overhead, so the work below is not charged
    // to the scope.
    const LONGLONG entered = Now();
    const CString name = state.open.back();
    state.open.pop_back();
    const auto scope = state.scopes.find(name);
    if (name != state.current || scope == state.scopes.end()) return 0;
    // Must step back to the enclosing scope before the nested time is added under that name.
    state.current = state.open.empty() ? CString() : state.open.back();
    ScopeRecord& record = scope->second;
    ++record.count;
    const LONGLONG elapsed = entered - record.started;
    record.total += elapsed;
    if (!state.open.empty()) state.scopes[state.current].nested += elapsed;
    state.overhead += Now() - entered;
    return tresk::profiling::ToMilliseconds(elapsed);
}

CString CTimeTracker::getResults(bool keepEnabled) {
    CString text;
    {
        auto& state = State();
        const std::lock_guard guard(state.lock);
        if (!state.enabled) return CString();
        state.enabled = keepEnabled;
        // Scopes still open are missing their current run here, as a total grows only in
        // endTracking.
        text = Report(state).Text();
    }
    OutputDebugStringW(text);
    return text;
}

CTimeTrackerScope::CTimeTrackerScope(CString name) { CTimeTracker::startTracking(std::move(name)); }

CTimeTrackerScope::~CTimeTrackerScope() { CTimeTracker::endTracking(); }

// Only notes whether recording is on and does not switch it off; that is left to a call made
// during the object's life, such as getResults(false).
CTimeTrackerDisablerScope::CTimeTrackerDisablerScope() {
    auto& state = State();
    const std::lock_guard guard(state.lock);
    m_wasEnabled = state.enabled;
}

CTimeTrackerDisablerScope::~CTimeTrackerDisablerScope() {
    if (!m_wasEnabled) return;
    auto& state = State();
    const std::lock_guard guard(state.lock);
    // Sets the flag alone; init would also discard the times recorded so far.
    state.enabled = true;
}
