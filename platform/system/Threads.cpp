// The thread table: handles of std::threads, their states and one condition
// that every change of a state wakes. The table is never destroyed, since
// threads whose handles were closed may still run while the process ends.
#include <tresk/platform/system/Threads.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <tresk/platform/system/Clock.h>
#include <tresk/platform/system/LastError.h>

namespace tresk::threads {
namespace {

// A wait with a time-out looks at the tick clock at least this often.
constexpr ULONGLONG kWaitSliceMilliseconds = 10;
// Any negative count would do as "no limit": CreateThread refuses only at 0 and counts down only
// above 0, so -1 stays as it is.
constexpr int kNoLimit = -1;

// Shared between the table and the running thread, so it outlives the closing of its handle. Apart
// from the setup in CreateThread before the thread exists, its flags and ids are read and written
// under the table's lock.
struct ThreadRecord {
    std::thread thread;
    pid_t systemId = 0;
    // Priorities are worked out from this value and not from the current one, so setting a
    // priority twice does not add up.
    int startNice = 0;
    bool started = false;
    bool resumed = false;
    bool ended = false;
};

using RecordPointer = std::shared_ptr<ThreadRecord>;

struct ThreadTable {
    std::mutex lock;
    std::condition_variable changed;
    std::map<HANDLE, RecordPointer> threads;
    // Handles go 0x1000, 0x1004, 0x1008 and are not given out again after closing, so a stale
    // handle is not taken for a newer thread.
    UINT_PTR nextHandle = 0x1000;
    int creationsAllowed = kNoLimit;
};

ThreadTable& Table() {
    static auto* table = new ThreadTable;
    return *table;
}

// The caller must hold the table's lock. The returned pointer shares ownership, so the record
// stays valid even if another thread then closes the handle.
RecordPointer FindLocked(ThreadTable& table, HANDLE handle) {
    const auto found = table.threads.find(handle);
    return found == table.threads.end() ? nullptr : found->second;
}

void Run(const RecordPointer& record, LPTHREAD_START_ROUTINE routine, void* parameter) {
    auto& table = Table();
    {
        // CreateThread holds this lock while it constructs the std::thread, so nothing below runs
        // before record->thread has been assigned.
        std::unique_lock guard(table.lock);
        record->systemId = static_cast<pid_t>(::syscall(SYS_gettid));
        errno = 0;
        record->startNice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(record->systemId));
        record->started = true;
        table.changed.notify_all();
        // The wait gives up the lock, which lets CreateThread see `started` and return. A thread
        // created running passes straight through; a suspended one stays here until ResumeThread.
        table.changed.wait(guard, [&record] { return record->resumed; });
    }
    // Called without the lock, so the routine may itself create, await or close threads. Its
    // return value is dropped.
    routine(parameter);
    {
        const std::lock_guard guard(table.lock);
        record->ended = true;
    }
    table.changed.notify_all();
}

// Waits on the table's condition until `done` holds; false when the time on
// the tick clock ran out first.
template <typename Predicate>
bool WaitLocked(std::unique_lock<std::mutex>& guard, DWORD milliseconds, Predicate done) {
    auto& table = Table();
    if (milliseconds == INFINITE) {
        table.changed.wait(guard, done);
        return true;
    }
    // With 0 milliseconds `done` is checked once before the time-out. A wait of 25 with no
    // wake-ups sleeps for about 10, 10 and 5.
    const ULONGLONG deadline = GetTickCount64() + milliseconds;
    while (!done()) {
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) return false;
        table.changed.wait_for(guard, std::chrono::milliseconds(std::min(deadline - now, kWaitSliceMilliseconds)));
    }
    return true;
}

// The nice value a priority stands for, from the nice value the thread
// started with.
int NiceFor(int startNice, int priority) {
    // From a start of 0, priority 2 gives -10 and -2 gives 10. The two extremes replace the
    // product, but still count from the start: from 5, idle gives 24, clamped to 19, and
    // time-critical gives -15.
    int offset = -5 * priority;
    if (priority == THREAD_PRIORITY_IDLE) offset = 19;
    if (priority == THREAD_PRIORITY_TIME_CRITICAL) offset = -20;
    return std::clamp(startNice + offset, -20, 19);
}

}  // namespace

ScopedThreadCreationLimit::ScopedThreadCreationLimit(int allowed) {
    auto& table = Table();
    const std::lock_guard guard(table.lock);
    // A negative argument becomes 0, so it cannot lift the limit by accident.
    m_previous = std::exchange(table.creationsAllowed, std::max(allowed, 0));
}

ScopedThreadCreationLimit::~ScopedThreadCreationLimit() {
    auto& table = Table();
    const std::lock_guard guard(table.lock);
    // Puts back the count from before, whatever was used up meanwhile; nested limits must
    // therefore end in reverse order.
    table.creationsAllowed = m_previous;
}

}  // namespace tresk::threads

using namespace tresk::threads;

HANDLE CreateThread(void*, std::size_t, LPTHREAD_START_ROUTINE routine, void* parameter, DWORD flags, DWORD* threadId) {
    if (!routine) {
        tresk::errors::Fail(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto& table = Table();
    auto record = std::make_shared<ThreadRecord>();
    record->resumed = !(flags & CREATE_SUSPENDED);
    std::unique_lock guard(table.lock);
    if (table.creationsAllowed == 0) {
        tresk::errors::Fail(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    try {
        record->thread = std::thread(Run, record, routine, parameter);
    } catch (const std::system_error&) {
        tresk::errors::Fail(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (table.creationsAllowed > 0) --table.creationsAllowed;
    // The id and the starting nice value are filled in by the new thread, so they must be there
    // before the handle is given out. The lock is free during this wait, which is why the handle
    // number is taken only afterwards.
    table.changed.wait(guard, [&record] { return record->started; });
    const auto handle = reinterpret_cast<HANDLE>(table.nextHandle);
    table.nextHandle += 4;
    table.threads.emplace(handle, record);
    if (threadId) *threadId = static_cast<DWORD>(record->systemId);
    return handle;
}

DWORD ResumeThread(HANDLE thread) {
    auto& table = Table();
    std::unique_lock guard(table.lock);
    const RecordPointer record = FindLocked(table, thread);
    if (!record) {
        tresk::errors::Fail(ERROR_INVALID_HANDLE);
        return static_cast<DWORD>(-1);
    }
    const bool wasSuspended = !std::exchange(record->resumed, true);
    guard.unlock();
    table.changed.notify_all();
    return wasSuspended ? 1 : 0;
}

BOOL SetThreadPriority(HANDLE thread, int priority) {
    auto& table = Table();
    const std::lock_guard guard(table.lock);
    const RecordPointer record = FindLocked(table, thread);
    if (!record) return tresk::errors::Fail(ERROR_INVALID_HANDLE);
    // The system may reuse the id of an ended thread, so setpriority must not be called with it.
    // Holding the lock keeps a running thread from marking itself ended and leaving before the
    // call is done.
    if (record->ended) return TRUE;
    const int nice = NiceFor(record->startNice, priority);
    if (::setpriority(PRIO_PROCESS, static_cast<id_t>(record->systemId), nice) != 0) {
        return tresk::errors::FailWithErrno(errno);
    }
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE thread, DWORD milliseconds) { return WaitForMultipleObjects(1, &thread, TRUE, milliseconds); }

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* threads, BOOL waitAll, DWORD milliseconds) {
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !threads) {
        tresk::errors::Fail(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    auto& table = Table();
    std::unique_lock guard(table.lock);
    // Holding the records keeps the wait valid when another thread closes one of the handles
    // meanwhile.
    std::vector<RecordPointer> records;
    for (DWORD i = 0; i < count; ++i) {
        records.push_back(FindLocked(table, threads[i]));
        if (!records.back()) {
            tresk::errors::Fail(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
    }
    const auto ended = [](const RecordPointer& record) { return record->ended; };
    const auto done = [&] {
        return waitAll ? std::all_of(records.begin(), records.end(), ended)
                       : std::any_of(records.begin(), records.end(), ended);
    };
    if (!WaitLocked(guard, milliseconds, done)) return WAIT_TIMEOUT;
    if (waitAll) return WAIT_OBJECT_0;
    // If the threads at 1 and 3 have ended, the result is WAIT_OBJECT_0 + 1. The lock is still
    // held and `ended` is never reset, so the search finds one.
    return WAIT_OBJECT_0 + static_cast<DWORD>(std::find_if(records.begin(), records.end(), ended) - records.begin());
}

BOOL CloseHandle(HANDLE thread) {
    auto& table = Table();
    RecordPointer record;
    bool ended = false;
    {
        const std::lock_guard guard(table.lock);
        record = FindLocked(table, thread);
        if (!record) return tresk::errors::Fail(ERROR_INVALID_HANDLE);
        // Once erased, the record cannot be found by a second close, so its std::thread is joined
        // or detached exactly once; destroying it while joinable would terminate the process.
        table.threads.erase(thread);
        ended = record->ended;
    }
    // An ended thread only has its last steps to take; a running one goes on
    // by itself.
    if (ended) {
        record->thread.join();
    } else {
        // This is also the path of a thread closing its own handle, which could not join itself.
        record->thread.detach();
    }
    return TRUE;
}
