// The system's threads: routines with their parameter and id, suspended
// starts, waits for all or any with time-outs on the tick clock, priorities
// as nice values, closed handles of running threads, and failed creations.
#include <tresk/platform/system/Threads.h>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <latch>

#include <tresk/platform/system/Clock.h>
#include <tresk/platform/system/LastError.h>

#include "support/Gate.h"

namespace {

using tresk::testing::Gate;

// The kernel's id of the calling thread, which differs between the threads of one process, unlike
// getpid.
pid_t SystemThreadId() { return static_cast<pid_t>(::syscall(SYS_gettid)); }

// Filled in by the started thread and read by the test; the fields are atomic because both threads
// touch them.
struct Probe {
    std::atomic<pid_t> threadId{0};
    std::atomic<int> runs{0};
    // 100 lies outside the nice range of -20 to 19, so a value that was not written is
    // recognisable.
    std::atomic<int> nice{100};
};

// Records the thread's own id and nice value, which Linux keeps for each thread. The run is
// counted last, so a count of 1 means the other two fields are filled.
DWORD RecordRun(void* parameter) {
    auto* probe = static_cast<Probe*>(parameter);
    probe->threadId = SystemThreadId();
    errno = 0;
    probe->nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(SystemThreadId()));
    ++probe->runs;
    return 0;
}

// Keeps a thread running until the test opens the gate, so a test can rely on it not having ended
// yet.
DWORD PassGate(void* parameter) {
    static_cast<Gate*>(parameter)->Pass();
    return 0;
}

DWORD ReturnAtOnce(void*) { return 0; }

TEST(Threads, RunTheRoutineWithItsParameterUnderTheIdTheyReport) {
    Probe probe;
    DWORD id = 0;
    const HANDLE thread = CreateThread(nullptr, 0, RecordRun, &probe, 0, &id);
    ASSERT_NE(thread, nullptr);
    // The wait comes before the checks, and before probe goes out of scope, because the thread
    // writes into it.
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(probe.runs, 1);
    EXPECT_EQ(static_cast<pid_t>(id), probe.threadId.load());
    EXPECT_TRUE(CloseHandle(thread));
    // A second close and a wait on the closed handle both fail; the wait gives WAIT_FAILED even
    // with time-out 0, not WAIT_TIMEOUT.
    EXPECT_FALSE(CloseHandle(thread));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_FAILED);
}

TEST(Threads, ASuspendedThreadRunsOnlyOnceResumed) {
    Probe probe;
    const HANDLE thread = CreateThread(nullptr, 0, RecordRun, &probe, CREATE_SUSPENDED, nullptr);
    ASSERT_NE(thread, nullptr);
    // Time-out 0 asks without waiting, and a suspended thread counts as not ended.
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);
    EXPECT_EQ(probe.runs, 0);
    // The result is the suspend count before the call: 1 for the suspended thread, 0 further down
    // once it has run, and -1 for a closed handle.
    EXPECT_EQ(ResumeThread(thread), 1u);
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    EXPECT_EQ(probe.runs, 1);
    EXPECT_EQ(ResumeThread(thread), 0u);
    CloseHandle(thread);
    EXPECT_EQ(ResumeThread(thread), static_cast<DWORD>(-1));
}

TEST(Threads, WaitsForAnyGiveTheEndedOneAndWaitsForAllAwaitEveryOne) {
    Gate gate;
    // The first thread is held at the gate and the second ends at once, so waiting for any must
    // report index 1.
    const HANDLE threads[] = {CreateThread(nullptr, 0, PassGate, &gate, 0, nullptr),
                              CreateThread(nullptr, 0, ReturnAtOnce, nullptr, 0, nullptr)};
    EXPECT_EQ(WaitForMultipleObjects(2, threads, FALSE, INFINITE), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleObjects(2, threads, TRUE, 0), WAIT_TIMEOUT);
    gate.Open();
    EXPECT_EQ(WaitForMultipleObjects(2, threads, TRUE, INFINITE), WAIT_OBJECT_0);
    // With both threads ended, the lowest index is reported.
    EXPECT_EQ(WaitForMultipleObjects(2, threads, FALSE, 0), WAIT_OBJECT_0);
    for (const HANDLE thread : threads) CloseHandle(thread);
}

TEST(Threads, TimeOutsRunOnTheTickClock) {
    ULONGLONG now = 0;
    // Every reading moves the clock on by 250 ms, so the 60000 ms are used up after about 240
    // readings instead of a real minute. The counter is declared first because the lambda refers
    // to it.
    const tresk::clock::ScopedTickSource clock([&now] { return now += 250; });
    Gate gate;
    const HANDLE thread = CreateThread(nullptr, 0, PassGate, &gate, 0, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, 60000), WAIT_TIMEOUT);
    EXPECT_GE(now, 60000u);
    // The thread still uses the gate, so it is let through and awaited before the gate is
    // destroyed.
    gate.Open();
    EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    CloseHandle(thread);
}

TEST(Threads, WaitsWithoutThreadsOrWithTooManyFail) {
    const HANDLE thread = CreateThread(nullptr, 0, ReturnAtOnce, nullptr, 0, nullptr);
    HANDLE many[MAXIMUM_WAIT_OBJECTS + 1];
    // The same handle fills every slot, so just the count can decide the outcome: zero and one
    // above the limit fail, while the limit itself succeeds despite the repeats.
    std::fill(std::begin(many), std::end(many), thread);
    EXPECT_EQ(WaitForMultipleObjects(0, many, TRUE, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS + 1, many, TRUE, INFINITE), WAIT_FAILED);
    EXPECT_EQ(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS, many, TRUE, INFINITE), WAIT_OBJECT_0);
    const HANDLE unknown[] = {thread, reinterpret_cast<HANDLE>(0x7)};
    // The first thread has ended by now, yet one unknown handle makes the whole wait fail, even a
    // wait for any.
    EXPECT_EQ(WaitForMultipleObjects(2, unknown, FALSE, INFINITE), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
    CloseHandle(thread);
}

TEST(Threads, ALowerPriorityRaisesTheThreadsNiceValue) {
    errno = 0;
    // A new thread inherits this nice value on Linux, so it is the base for the expected result.
    const int ownNice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(SystemThreadId()));
    Probe probe;
    // Started suspended so that the priority is in place before the routine reads its nice value.
    const HANDLE thread = CreateThread(nullptr, 0, RecordRun, &probe, CREATE_SUSPENDED, nullptr);
    EXPECT_TRUE(SetThreadPriority(thread, THREAD_PRIORITY_BELOW_NORMAL));
    ResumeThread(thread);
    WaitForSingleObject(thread, INFINITE);
    // Below normal adds 5, capped at the highest nice value: 0 becomes 5, but 16 becomes 19.
    EXPECT_EQ(probe.nice, std::min(ownNice + 5, 19));
    // An ended thread still accepts a priority while its handle is open; after the close the same
    // call fails.
    EXPECT_TRUE(SetThreadPriority(thread, THREAD_PRIORITY_LOWEST));
    CloseHandle(thread);
    EXPECT_FALSE(SetThreadPriority(thread, THREAD_PRIORITY_LOWEST));
}

// The routine takes one pointer, so the gate and the latch travel as a pair that must outlive the
// thread.
DWORD PassGateThenCountDown(void* parameter) {
    auto* pieces = static_cast<std::pair<Gate*, std::latch*>*>(parameter);
    pieces->first->Pass();
    pieces->second->count_down();
    return 0;
}

TEST(Threads, AThreadWhoseHandleIsClosedRunsToItsEnd) {
    Gate gate;
    std::latch finished(1);
    std::pair<Gate*, std::latch*> pieces{&gate, &finished};
    const HANDLE thread = CreateThread(nullptr, 0, PassGateThenCountDown, &pieces, 0, nullptr);
    // Makes sure the thread has reached its routine before the handle goes; otherwise the close
    // could come before it has started.
    gate.AwaitArrivals(1);
    EXPECT_TRUE(CloseHandle(thread));
    gate.Open();
    // With the handle closed nothing can be waited on but the latch, and the locals have to stay
    // until the thread has counted it down.
    finished.wait();
}

TEST(Threads, CreationsBeyondTheTestsLimitFail) {
    const tresk::threads::ScopedThreadCreationLimit limit(1);
    const HANDLE first = CreateThread(nullptr, 0, ReturnAtOnce, nullptr, 0, nullptr);
    ASSERT_NE(first, nullptr);
    // The first thread may have ended by now, but its creation has used up the limit of 1.
    EXPECT_EQ(CreateThread(nullptr, 0, ReturnAtOnce, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    WaitForSingleObject(first, INFINITE);
    CloseHandle(first);
}

}  // namespace
