// Threads started now and awaited or closed later: how many start, suspended
// starts with a priority, the wait for any thread, and closing while threads
// still run, which must leave their critical section alone.
#include <tresk/core/threading/ParallelJobHelper.h>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <latch>
#include <set>

#include <tresk/core/threading/ParallelJobs.h>

#include "support/Gate.h"

namespace {

using kovThreading::CParallelJobHelper;
using tresk::testing::Gate;

// Runs threads through CParallelJobHelper and watches them through a Context that they receive as
// their void pointer. CountRun notes a thread's nice value and counts the run, while PassThenCount
// holds a thread at the gate until the test lets it go. The tests start threads with a parameter
// block, inspect the handle and id lists, and then close with or without waiting. The Context must
// outlive the threads, so the test that closes early waits on a latch before it returns.
struct Context {
    Gate gate;
    std::atomic<int> runs{0};
    std::atomic<int> lowestNice{100};
    CRITICAL_SECTION section;
    long guardedCount = 0;
    std::latch* finished = nullptr;
};

DWORD CountRun(void* parameter) {
    auto* context = static_cast<Context*>(parameter);
    errno = 0;
    // On Linux the nice value belongs to the single thread, so the thread id is passed instead of
    // the process id.
    const int nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
    // Keeps the minimum without a lock. A failed exchange reloads seen, so the comparison is
    // repeated: with nice 5 and seen 100, another thread storing 0 makes seen 0 and the loop ends
    // without overwriting it.
    for (int seen = context->lowestNice; nice < seen && !context->lowestNice.compare_exchange_weak(seen, nice);) {
    }
    ++context->runs;
    return 0;
}

// Waits at the gate, then counts under the section and says it is done.
DWORD PassThenCount(void* parameter) {
    auto* context = static_cast<Context*>(parameter);
    context->gate.Pass();
    EnterCriticalSection(&context->section);
    ++context->guardedCount;
    LeaveCriticalSection(&context->section);
    // Comes last, because the test may go on to destroy the context once the count reaches zero.
    context->finished->count_down();
    return 0;
}

// The arguments are not in the order of the structure: priority comes before the section and the
// flags there, but after the flags here.
CParallelJobHelper::threadParameter Parameter(DWORD (*routine)(void*), Context& context, int count,
                                              DWORD flags = 0, int priority = 0) {
    return {routine, &context, count, priority, &context.section, flags};
}

TEST(ParallelJobHelperThreads, ANegativeCountStartsNoThreadAndZeroOnePerProcessor) {
    Context context;
    CParallelJobHelper helper;
    auto none = Parameter(CountRun, context, -1);
    helper.startThreads(none);
    EXPECT_EQ(helper.threadHandles.GetSize(), 0);
    EXPECT_EQ(helper.xWaitForMultipleObjects(0), WAIT_FAILED);
    auto perProcessor = Parameter(CountRun, context, 0);
    helper.startThreads(perProcessor);
    // The count is capped, so 96 processors would give 64 threads.
    const int expected = std::min(kovThreading::getProcessorNumber(), 64);
    ASSERT_EQ(helper.threadHandles.GetSize(), expected);
    // A set drops duplicates, so an equal size proves that the thread ids differ.
    const std::set<DWORD> ids(helper.threadIds.GetData(), helper.threadIds.GetData() + helper.threadIds.GetSize());
    EXPECT_EQ(static_cast<int>(ids.size()), expected);
    EXPECT_EQ(ids.count(0), 0u);
    helper.closeThreads(1);
    // Reading the count straight away is valid only because closeThreads(1) waits for the threads
    // to end.
    EXPECT_EQ(context.runs, expected);
    EXPECT_EQ(helper.threadHandles.GetSize(), 0);
    EXPECT_EQ(helper.threadIds.GetSize(), 0);
    EXPECT_EQ(helper.criticalSection, nullptr);
}

TEST(ParallelJobHelperThreads, SuspendedThreadsGetTheirPriorityBeforeTheyRun) {
    Context context;
    errno = 0;
    // New threads inherit the nice value of their creator, so the expected value is built on this
    // one.
    const int ownNice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
    CParallelJobHelper helper;
    auto parameter = Parameter(CountRun, context, 3, CREATE_SUSPENDED, THREAD_PRIORITY_BELOW_NORMAL);
    helper.startThreads(parameter);
    ASSERT_EQ(helper.threadHandles.GetSize(), 3);
    EXPECT_EQ(helper.criticalSection, &context.section);
    EXPECT_EQ(helper.xWaitForMultipleObjects(0), WAIT_TIMEOUT);
    EXPECT_EQ(context.runs, 0);
    for (INT_PTR i = 0; i < helper.threadHandles.GetSize(); ++i) ResumeThread(helper.threadHandles[i]);
    // A result below 3 is the index of an ended thread, while a timeout or failure code would be
    // far larger.
    EXPECT_LT(helper.xWaitForMultipleObjects(-1), 3u);
    helper.closeThreads(1);
    EXPECT_EQ(context.runs, 3);
    // From 0 the threads reach 5, from 16 they stop at 19. A thread running before its priority
    // was set would leave the lower starting value here.
    EXPECT_EQ(context.lowestNice, std::min(ownNice + 5, 19));
}

TEST(ParallelJobHelperThreads, ClosingWithoutWaitingAfterTheThreadsEndedEmptiesTheLists) {
    Context context;
    CParallelJobHelper helper;
    auto parameter = Parameter(CountRun, context, 4);
    helper.startThreads(parameter);
    for (INT_PTR i = 0; i < helper.threadHandles.GetSize(); ++i) WaitForSingleObject(helper.threadHandles[i], INFINITE);
    helper.closeThreads(0);
    EXPECT_EQ(context.runs, 4);
    EXPECT_EQ(helper.threadHandles.GetSize(), 0);
    EXPECT_EQ(helper.threadIds.GetSize(), 0);
    EXPECT_EQ(helper.criticalSection, nullptr);
}

TEST(ParallelJobHelperThreads, ClosingWithoutWaitingLeavesTheSectionToThreadsThatStillRun) {
    Context context;
    std::latch finished(4);
    context.finished = &finished;
    CParallelJobHelper helper;
    auto parameter = Parameter(PassThenCount, context, 4);
    helper.startThreads(parameter);
    // Makes sure the four threads are running and held before the close, so the timeout below does
    // not depend on timing.
    context.gate.AwaitArrivals(4);
    EXPECT_EQ(helper.xWaitForMultipleObjects(0), WAIT_TIMEOUT);
    helper.closeThreads(0);
    EXPECT_EQ(helper.threadHandles.GetSize(), 0);
    EXPECT_EQ(helper.criticalSection, nullptr);
    // The threads go on with the section after their handles are gone.
    context.gate.Open();
    // The handles are closed by now, so the latch is the remaining way to learn that the threads
    // have counted.
    finished.wait();
    EnterCriticalSection(&context.section);
    EXPECT_EQ(context.guardedCount, 4);
    LeaveCriticalSection(&context.section);
}

}  // namespace
