// kovThreading::CParallelJobHelper: starts threads now and waits for them or
// closes them later. Its lists hold one handle and one id per started thread;
// a host that starts them suspended resumes them through the handles. Used
// from one thread.
#pragma once

#include <tresk/platform/base/Array.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/system/CriticalSection.h>
#include <tresk/platform/system/Threads.h>

namespace kovThreading {

class TRESK_API CParallelJobHelper {
public:
    struct threadParameter {
        DWORD (*routine)(void*);
        void* context;
        int threadCount;
        int priority;
        CRITICAL_SECTION* criticalSection;
        DWORD creationFlags;
    };

    // Starts parameter.threadCount threads (0 or above 64: one per processor,
    // at most 64; below 0: none) running routine(context) with the creation
    // flags and priority, and returns at once. The critical section, when
    // given, is initialised first and kept until closeThreads.
    void startThreads(threadParameter& parameter);
    // Waits until any started thread has ended, at most `milliseconds`: the
    // system's wait result (WAIT_OBJECT_0 plus the thread's index,
    // WAIT_TIMEOUT, WAIT_FAILED when there is no thread).
    DWORD xWaitForMultipleObjects(int milliseconds);
    // With `wait`, first waits for every started thread. Closes the handles
    // and empties both lists. The critical section is deleted only when every
    // thread has ended; one that threads may still use is left as it is.
    void closeThreads(int wait);

    CArray<HANDLE, HANDLE> threadHandles;
    CArray<DWORD, DWORD> threadIds;
    CRITICAL_SECTION* criticalSection = nullptr;
};

}  // namespace kovThreading
