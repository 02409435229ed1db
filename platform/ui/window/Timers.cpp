// The timer table, its wake-up through a Qt timer, and the virtual clock.
#include <tresk/platform/ui/window/Timers.h>

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

#include <tresk/platform/system/Clock.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/QtEventBridge.h>
#include <tresk/platform/ui/window/UiApplication.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowMessages.h>

namespace tresk::ui {

// The current virtual time, held apart from the VirtualClock object because three places share it:
// that object, the timer table and the tick source. It is atomic because the tick source may be
// read on a thread other than the one that moves the time.
struct VirtualClock::State {
    std::atomic<ULONGLONG> now;
};

namespace {

// One running timer, found by the pair of `hWnd` and `id`. `due` is in the ticks of Now(). While
// `waiting` is set its WM_TIMER has been posted and not yet taken, and the timer counts neither as
// due nor for the next wake-up.
struct Timer {
    HWND hWnd;
    UINT_PTR id;
    UINT period;
    TIMERPROC procedure;
    DWORD threadId;
    ULONGLONG due;
    bool waiting;
};

struct TimerTable {
    std::mutex lock;
    std::vector<Timer> timers;
    // Source of the ids of timers without a window. SetTimer takes one per call under the lock, so
    // the id that the caller passes is ignored for them.
    UINT_PTR nextThreadTimerId = 0x7FFF0000;
    std::shared_ptr<VirtualClock::State> virtualClock;
    // The Qt timer hangs on the bridge object and is deleted with it. The QPointer then reads
    // null, and the next ScheduleWakeUp makes a new one.
    QPointer<QTimer> wakeTimer;
};

TimerTable& Table() {
    // Not deleted, so timer calls made during static destruction still find a table.
    static auto* table = new TimerTable;
    return *table;
}

ULONGLONG Now() { return GetTickCount64(); }

void PostDueTimers();

// Starts the Qt timer of the interface thread for the next due timer.
void ScheduleWakeUp() {
    // A QTimer can be started only from its own thread, so a call from elsewhere leaves the
    // wake-up as it is.
    if (!IsInterfaceThread()) return;
    auto& table = Table();
    std::optional<ULONGLONG> next;
    {
        const std::lock_guard guard(table.lock);
        // Virtual time moves through Advance or an idle loop; a wake-up measured in real time
        // would not fit it.
        if (table.virtualClock) return;
        for (const Timer& timer : table.timers) {
            if (!timer.waiting) next = next ? std::min(*next, timer.due) : timer.due;
        }
        if (!table.wakeTimer) {
            table.wakeTimer = new QTimer(BridgeObject());
            table.wakeTimer->setSingleShot(true);
            table.wakeTimer->setTimerType(Qt::PreciseTimer);
            QObject::connect(table.wakeTimer, &QTimer::timeout, [] { PostDueTimers(); });
        }
    }
    if (!next) {
        table.wakeTimer->stop();
        return;
    }
    const ULONGLONG now = Now();
    // With the clock at 1000, a timer due at 1250 gives a wait of 250 ms and an overdue one gives
    // 0. The cap keeps the value within QTimer's int; a wake-up that comes too early finds nothing
    // due and schedules again.
    table.wakeTimer->start(static_cast<int>(std::min<ULONGLONG>(*next > now ? *next - now : 0, 0x7FFFFFFF)));
}

// Posts WM_TIMER for every timer that is due and has none waiting.
void PostDueTimers() {
    struct Due {
        HWND hWnd;
        UINT_PTR id;
        TIMERPROC procedure;
        DWORD threadId;
    };
    std::vector<Due> due;
    {
        auto& table = Table();
        const std::lock_guard guard(table.lock);
        const ULONGLONG now = Now();
        for (Timer& timer : table.timers) {
            if (timer.waiting || timer.due > now) continue;
            // The next due time counts from now, not from the missed one, so late ticks are not
            // made up: a timer with period 10 that is handled at 37 is next due at 47.
            timer.waiting = true;
            timer.due = now + timer.period;
            due.push_back({timer.hWnd, timer.id, timer.procedure, timer.threadId});
        }
    }
    // Posting works from copies after the lock is released, so the queue's code does not run under
    // the table's lock.
    for (const Due& timer : due) {
        const LPARAM procedure = reinterpret_cast<LPARAM>(timer.procedure);
        if (timer.hWnd) {
            PostMessageW(timer.hWnd, WM_TIMER, timer.id, procedure);
        } else {
            PostThreadMessageW(timer.threadId, WM_TIMER, timer.id, procedure);
        }
    }
    ScheduleWakeUp();
}

std::optional<ULONGLONG> NextDue(DWORD threadId) {
    auto& table = Table();
    const std::lock_guard guard(table.lock);
    std::optional<ULONGLONG> next;
    for (const Timer& timer : table.timers) {
        if (timer.threadId == threadId && !timer.waiting) next = next ? std::min(*next, timer.due) : timer.due;
    }
    return next;
}

}  // namespace

void ScheduleTimerWakeUp() { ScheduleWakeUp(); }

VirtualClock::VirtualClock(ULONGLONG startMilliseconds) : m_state(std::make_shared<State>()) {
    m_state->now = startMilliseconds;
    auto& table = Table();
    {
        const std::lock_guard guard(table.lock);
        table.virtualClock = m_state;
        if (table.wakeTimer) table.wakeTimer->stop();
    }
    tresk::clock::SetTickSource([state = m_state] { return state->now.load(); });
}

VirtualClock::~VirtualClock() {
    tresk::clock::SetTickSource(nullptr);
    {
        auto& table = Table();
        const std::lock_guard guard(table.lock);
        table.virtualClock = nullptr;
    }
    ScheduleWakeUp();
}

ULONGLONG VirtualClock::Now() const { return m_state->now.load(); }

void VirtualClock::Advance(DWORD milliseconds) {
    const ULONGLONG target = m_state->now.load() + milliseconds;
    for (;;) {
        // Dispatching comes first because a timer whose WM_TIMER is still waiting is skipped by
        // NextDue. For a timer set at 0 with period 10, Advance(25) ticks at 10 and 20, then
        // leaves the clock at 25 with the next tick due at 30.
        PumpMessages();
        const std::optional<ULONGLONG> next = NextDue(GetCurrentThreadId());
        if (!next || *next > target) break;
        // The maximum keeps the clock from running backwards when the timer is already overdue.
        m_state->now = std::max(*next, m_state->now.load());
        PostDueTimers();
    }
    m_state->now = target;
    PostDueTimers();
    PumpMessages();
}

bool AdvanceVirtualClockWhenIdle() {
    std::shared_ptr<VirtualClock::State> clock;
    {
        auto& table = Table();
        const std::lock_guard guard(table.lock);
        clock = table.virtualClock;
    }
    if (!clock) return false;
    const std::optional<ULONGLONG> next = NextDue(GetCurrentThreadId());
    if (!next) return false;
    clock->now = std::max(*next, clock->now.load());
    PostDueTimers();
    return true;
}

void KillWindowTimers(HWND hWnd) {
    auto& table = Table();
    const std::lock_guard guard(table.lock);
    std::erase_if(table.timers, [hWnd](const Timer& timer) { return timer.hWnd == hWnd; });
}

void NoteTimerMessageTaken(HWND hWnd, UINT_PTR id) {
    {
        auto& table = Table();
        const std::lock_guard guard(table.lock);
        for (Timer& timer : table.timers) {
            if (timer.hWnd == hWnd && timer.id == id) timer.waiting = false;
        }
    }
    ScheduleWakeUp();
}

bool IsTimerProcedure(HWND hWnd, UINT_PTR id, LPARAM procedure) {
    auto& table = Table();
    const std::lock_guard guard(table.lock);
    return std::any_of(table.timers.begin(), table.timers.end(), [&](const Timer& timer) {
        return timer.hWnd == hWnd && timer.id == id && reinterpret_cast<LPARAM>(timer.procedure) == procedure;
    });
}

}  // namespace tresk::ui

using namespace tresk::ui;

UINT_PTR SetTimer(HWND hWnd, UINT_PTR id, UINT elapse, TIMERPROC procedure) {
    const DWORD thread = GetCurrentThreadId();
    if (hWnd && GetWindowThreadProcessId(hWnd, nullptr) != thread) return 0;
    if (!hWnd && !procedure) return 0;
    const UINT period = std::clamp(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    UINT_PTR result = 0;
    {
        auto& table = Table();
        const std::lock_guard guard(table.lock);
        if (!hWnd) id = table.nextThreadTimerId++;
        const ULONGLONG due = Now() + period;
        const auto existing = std::find_if(table.timers.begin(), table.timers.end(),
                                           [&](const Timer& timer) { return timer.hWnd == hWnd && timer.id == id; });
        // A reset leaves `waiting` alone, so a WM_TIMER that is still in the queue is not joined
        // by a second one.
        if (existing != table.timers.end()) {
            existing->period = period;
            existing->procedure = procedure;
            existing->due = due;
        } else {
            table.timers.push_back(Timer{hWnd, id, period, procedure, thread, due, false});
        }
        // A window's timer with id 0 is stored under 0 but reported as 1, since 0 means failure.
        // KillTimer finds such a timer by 0.
        result = hWnd ? (id ? id : 1) : id;
    }
    ScheduleWakeUp();
    return result;
}

BOOL KillTimer(HWND hWnd, UINT_PTR id) {
    bool found = false;
    {
        auto& table = Table();
        const std::lock_guard guard(table.lock);
        found = std::erase_if(table.timers, [&](const Timer& timer) { return timer.hWnd == hWnd && timer.id == id; }) > 0;
    }
    if (!found) return FALSE;
    RemoveWaitingTimerMessage(hWnd, id);
    ScheduleWakeUp();
    return TRUE;
}
