// Parallel jobs: how many threads run, the shared critical section, the
// result when threads cannot be started, two routines side by side, the
// processor count and the error text.
#include <tresk/core/threading/ParallelJobs.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>
#include <thread>

#include <tresk/platform/system/DebugOutput.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/Threads.h>

#include "support/Gate.h"

namespace {

// Calls the blocking job functions and checks afterwards what their threads left behind. The
// routines get a Job, or a null argument in the two-routine test, and record thread ids or
// increment counters. As the calls return only after the started threads have ended, the tests
// read the results without locking. Scoped limits on thread creation provoke failed starts, and
// captured debug output shows what was reported.
struct Job {
    std::mutex lock;
    std::set<std::thread::id> threads;
    CRITICAL_SECTION section;
    long guardedCount = 0;
};

DWORD RecordThread(void* context) {
    auto* job = static_cast<Job*>(context);
    // Inserting into a set from several threads needs a lock, and this mutex keeps RecordThread
    // independent of the section, which some tests pass as null.
    const std::lock_guard guard(job->lock);
    job->threads.insert(std::this_thread::get_id());
    return 0;
}

// Many increments of a plain counter, each under the job's section.
DWORD CountUnderSection(void* context) {
    auto* job = static_cast<Job*>(context);
    // Many short turns make the threads overlap, so an unprotected increment would probably lose
    // counts.
    for (int i = 0; i < 1000; ++i) {
        EnterCriticalSection(&job->section);
        ++job->guardedCount;
        LeaveCriticalSection(&job->section);
    }
    return 0;
}

int ProcessorThreads() { return std::min(kovThreading::getProcessorNumber(), 64); }

TEST(ParallelJobThreads, CountsOutsideOneToSixtyFourMeanOnePerProcessor) {
    // Too large a count is not cut down to the limit: 100 gives the same number as 0, which on 8
    // processors is 8 and not 64.
    const struct {
        int requested;
        int expected;
    } cases[] = {{0, ProcessorThreads()}, {-3, ProcessorThreads()}, {100, ProcessorThreads()},
                 {1, 1},                  {4, 4},                   {64, 64}};
    for (const auto& count : cases) {
        Job job;
        EXPECT_TRUE(kovThreading::doParallelJobs(RecordThread, &job, count.requested, 0, nullptr));
        EXPECT_EQ(static_cast<int>(job.threads.size()), count.expected) << count.requested;
    }
}

TEST(ParallelJobThreads, TheRoutinesShareTheGivenCriticalSection) {
    Job job;
    EXPECT_TRUE(kovThreading::doParallelJobs(CountUnderSection, &job, 8, THREAD_PRIORITY_BELOW_NORMAL, &job.section));
    // Eight threads with 1000 increments each; a smaller sum means that updates were lost.
    EXPECT_EQ(job.guardedCount, 8000);
}

TEST(ParallelJobThreads, ReportFailureOnlyWhenNoThreadCouldStart) {
    Job job;
    {
        const tresk::threads::ScopedThreadCreationLimit none(0);
        const tresk::debugoutput::CapturedDebugOutput debugOutput;
        EXPECT_FALSE(kovThreading::doParallelJobs(RecordThread, &job, 3, 0, &job.section));
        // One text for each of the three failed starts.
        EXPECT_EQ(debugOutput.Texts().size(), 3u);
    }
    // Must be empty here too because the same job collects the ids of the second half.
    EXPECT_TRUE(job.threads.empty());
    {
        const tresk::threads::ScopedThreadCreationLimit two(2);
        // Two of four threads start, and that already counts as success.
        EXPECT_TRUE(kovThreading::doParallelJobs(RecordThread, &job, 4, 0, nullptr));
    }
    EXPECT_EQ(job.threads.size(), 2u);
}

std::atomic<int> g_firstRuns{0};
std::atomic<int> g_secondRuns{0};
std::atomic<bool> g_nullArguments{true};

DWORD First(void* argument) {
    g_nullArguments = g_nullArguments && argument == nullptr;
    ++g_firstRuns;
    return 0;
}

DWORD Second(void* argument) {
    g_nullArguments = g_nullArguments && argument == nullptr;
    ++g_secondRuns;
    return 0;
}

TEST(ParallelJobThreads, TwoRoutinesRunSideBySideWithANullArgument) {
    // Globals keep their values when the tests are repeated in one process, so the counts start
    // again here.
    g_firstRuns = g_secondRuns = 0;
    CRITICAL_SECTION section;
    EXPECT_TRUE(kovThreading::do2ParallelJobs(First, Second, 0, &section));
    EXPECT_EQ(g_firstRuns, 1);
    EXPECT_EQ(g_secondRuns, 1);
    EXPECT_TRUE(g_nullArguments);
    {
        // The first routine has ended when the call returns, even though the
        // second could not start.
        const tresk::threads::ScopedThreadCreationLimit one(1);
        // Unlike doParallelJobs, one missing thread is enough for failure, yet the routine that
        // did start has run: the first count goes from 1 to 2 and the second stays at 1.
        EXPECT_FALSE(kovThreading::do2ParallelJobs(First, Second, 0, nullptr));
        EXPECT_EQ(g_firstRuns, 2);
        EXPECT_EQ(g_secondRuns, 1);
    }
    const tresk::threads::ScopedThreadCreationLimit none(0);
    EXPECT_FALSE(kovThreading::do2ParallelJobs(First, Second, 0, nullptr));
    EXPECT_EQ(g_firstRuns, 2);
}

TEST(ParallelJobs, TheProcessorNumberIsTheSystemsCount) {
    // The standard library may return 0 when it cannot tell the count, hence the lower bound of 1.
    EXPECT_EQ(kovThreading::getProcessorNumber(), static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
}

TEST(ParallelJobs, TheErrorTextNamesTheFunctionTheErrorAndItsText) {
    const tresk::debugoutput::CapturedDebugOutput debugOutput;
    // Has to be set directly before the call, since the handler reports the thread's last error
    // and other calls may change it.
    SetLastError(ERROR_FILE_NOT_FOUND);
    kovThreading::ErrorHandler(L"CreateFile");
    ASSERT_EQ(debugOutput.Texts().size(), 1u);
    // The system's text is widened character by character, which is right as long as it is plain
    // ASCII.
    const std::wstring expected = L"\nCreateFile failed with error 2: " +
                                  std::wstring(std::strerror(ENOENT), std::strerror(ENOENT) + std::strlen(std::strerror(ENOENT)));
    EXPECT_EQ(debugOutput.Texts().front(), expected);
}

}  // namespace
