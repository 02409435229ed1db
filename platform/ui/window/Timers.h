// Timers by id: each timer of a window posts WM_TIMER to the window's thread
// when its period has passed (one waiting WM_TIMER per timer at most). The
// layer keeps the timers; Qt only wakes it. Tests replace the clock with a
// VirtualClock and move time themselves.
#pragma once

#include <memory>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

inline constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;
inline constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;

// With a window: sets (or resets) the window's timer `id` and returns a
// non-zero value; the window must belong to the calling thread. Without a
// window: a new thread timer whose id is returned; its WM_TIMER goes to the
// thread's queue and needs `procedure`. 0 on failure. Periods are held to
// USER_TIMER_MINIMUM to USER_TIMER_MAXIMUM.
TRESK_API UINT_PTR SetTimer(HWND hWnd, UINT_PTR id, UINT elapse, TIMERPROC procedure);
// Stops the timer and drops its waiting WM_TIMER; FALSE when there is none.
TRESK_API BOOL KillTimer(HWND hWnd, UINT_PTR id);

namespace tresk::ui {

// Replaces the tick clock for its life: time stands still unless the test
// moves it, and a modal loop with nothing to do moves it on to the next
// timer that is due, so a dialog ended by its timer ends at once.
class TRESK_TESTABLE VirtualClock {
public:
    explicit VirtualClock(ULONGLONG startMilliseconds = 0);
    ~VirtualClock();
    VirtualClock(const VirtualClock&) = delete;
    VirtualClock& operator=(const VirtualClock&) = delete;

    ULONGLONG Now() const;
    // Moves time on by `milliseconds`, stopping at each timer tick on the way
    // to dispatch the calling thread's messages, as a responsive loop would.
    void Advance(DWORD milliseconds);

    struct State;

private:
    std::shared_ptr<State> m_state;
};

// Used by the layer: drops a window's timers when it is destroyed; notes that
// a WM_TIMER left the queue; tells whether a WM_TIMER's procedure belongs to
// a live timer; lets an idle loop move a virtual clock on (false when there
// is no virtual clock or no timer of the calling thread).
void KillWindowTimers(HWND hWnd);
// Starts the wake-up of the calling interface thread's next due timer.
void ScheduleTimerWakeUp();
void NoteTimerMessageTaken(HWND hWnd, UINT_PTR id);
bool IsTimerProcedure(HWND hWnd, UINT_PTR id, LPARAM procedure);
TRESK_TESTABLE bool AdvanceVirtualClockWhenIdle();

}  // namespace tresk::ui
