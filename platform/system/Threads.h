// The system's threads: each is a std::thread behind a handle, created
// running or suspended, awaited with a time-out on the tick clock, and never
// stopped from outside. Closing a handle lets its thread run on by itself.
#pragma once

#include <cstddef>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>

using LPTHREAD_START_ROUTINE = DWORD (*)(void* parameter);

// Creation flags; the stack's size is the system's whatever is asked.
inline constexpr DWORD CREATE_SUSPENDED = 0x00000004;
inline constexpr DWORD STACK_SIZE_PARAM_IS_A_RESERVATION = 0x00010000;

// Priorities. Each stands for a nice value of the thread; a thread's
// priority can be raised only where the system lets the process do so.
inline constexpr int THREAD_PRIORITY_IDLE = -15;
inline constexpr int THREAD_PRIORITY_LOWEST = -2;
inline constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
inline constexpr int THREAD_PRIORITY_NORMAL = 0;
inline constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
inline constexpr int THREAD_PRIORITY_HIGHEST = 2;
inline constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;

// A wait without limit, and the results of the waits.
inline constexpr DWORD INFINITE = 0xFFFFFFFF;
inline constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
inline constexpr DWORD WAIT_TIMEOUT = 0x00000102;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
inline constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

// A thread running routine(parameter); suspended until ResumeThread with
// CREATE_SUSPENDED. `threadId` receives the id GetCurrentThreadId gives in
// the thread. Null, with the last error set, when no thread could be made.
// The security attributes are not used.
TRESK_API HANDLE CreateThread(void* security, std::size_t stackSize, LPTHREAD_START_ROUTINE routine, void* parameter,
                              DWORD flags, DWORD* threadId);
// Lets a suspended thread run: 1 when it was suspended, 0 when it was not,
// (DWORD)-1 for a handle that is no thread.
TRESK_API DWORD ResumeThread(HANDLE thread);
TRESK_API BOOL SetThreadPriority(HANDLE thread, int priority);
// Waits until the thread has ended, at most `milliseconds` (INFINITE: without
// limit, 0: only looks): WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED.
TRESK_API DWORD WaitForSingleObject(HANDLE thread, DWORD milliseconds);
// Waits until all the threads (`waitAll`) or any one of them has ended:
// WAIT_OBJECT_0 plus the index of the first ended one (0 when all were
// awaited), WAIT_TIMEOUT, or WAIT_FAILED for no handles, more than
// MAXIMUM_WAIT_OBJECTS or a handle that is no thread.
TRESK_API DWORD WaitForMultipleObjects(DWORD count, const HANDLE* threads, BOOL waitAll, DWORD milliseconds);
// Gives up the handle; FALSE for a handle that is no thread.
TRESK_API BOOL CloseHandle(HANDLE thread);

namespace tresk::threads {

// Lets only the next `allowed` thread creations of the process succeed for
// the object's life, so tests can see what callers do when none can be made.
class TRESK_TESTABLE ScopedThreadCreationLimit {
public:
    explicit ScopedThreadCreationLimit(int allowed);
    ~ScopedThreadCreationLimit();
    ScopedThreadCreationLimit(const ScopedThreadCreationLimit&) = delete;
    ScopedThreadCreationLimit& operator=(const ScopedThreadCreationLimit&) = delete;

private:
    int m_previous;
};

}  // namespace tresk::threads
