// Threads started now and awaited or closed later.
#include <tresk/core/threading/ParallelJobHelper.h>

#include <algorithm>

#include <tresk/core/threading/ParallelJobs.h>

namespace kovThreading {
namespace {

// Starts a group of threads without waiting and keeps their handles and ids side by side for later
// calls. startThreads takes its number from StartCount, where -1 gives 0, 5 gives 5, and 0 or 65
// gives the processor count capped at 64. The wait and close calls work on the stored lists, and
// closeThreads empties them again.
int StartCount(int requested) {
    if (requested < 0) return 0;
    if (requested == 0 || requested > kMaxThreads) return std::min(getProcessorNumber(), kMaxThreads);
    return requested;
}

}  // namespace

void CParallelJobHelper::startThreads(threadParameter& parameter) {
    if (parameter.criticalSection) {
        criticalSection = parameter.criticalSection;
        InitializeCriticalSection(criticalSection);
    }
    const int count = StartCount(parameter.threadCount);
    for (int i = 0; i < count; ++i) {
        DWORD id = 0;
        const HANDLE thread = CreateThread(nullptr, 0, parameter.routine, parameter.context, parameter.creationFlags, &id);
        if (!thread) {
            ErrorHandler(L"CreateThread");
            continue;
        }
        threadHandles.Add(thread);
        threadIds.Add(id);
        if (parameter.priority != 0) SetThreadPriority(thread, parameter.priority);
    }
}

DWORD CParallelJobHelper::xWaitForMultipleObjects(int milliseconds) {
    // FALSE ends the wait at the first thread that has ended; -1 milliseconds becomes INFINITE.
    return WaitForMultipleObjects(static_cast<DWORD>(threadHandles.GetSize()), threadHandles.GetData(), FALSE,
                                  static_cast<DWORD>(milliseconds));
}

void CParallelJobHelper::closeThreads(int wait) {
    bool allEnded = true;
    for (INT_PTR i = 0; i < threadHandles.GetSize(); ++i) {
        const HANDLE thread = threadHandles[i];
        // The wait stands left of && so that it runs for each thread, even after one was found
        // still running. A timeout of 0 merely asks for the state.
        allEnded = WaitForSingleObject(thread, wait ? INFINITE : 0) == WAIT_OBJECT_0 && allEnded;
        CloseHandle(thread);
    }
    threadHandles.RemoveAll();
    threadIds.RemoveAll();
    // Threads that still run may still use the section.
    if (criticalSection && allEnded) DeleteCriticalSection(criticalSection);
    criticalSection = nullptr;
}

}  // namespace kovThreading
