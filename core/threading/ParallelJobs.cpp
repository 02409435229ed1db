// Running routines on worker threads and waiting for them.
#include <tresk/core/threading/ParallelJobs.h>

#include <algorithm>
#include <thread>
#include <vector>

#include <tresk/core/system/SystemFunctions.h>
#include <tresk/platform/system/DebugOutput.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/Threads.h>

namespace kovThreading {
namespace {

// Runs routines on worker threads and blocks the caller until they have ended. doParallelJobs and
// do2ParallelJobs set up the optional critical section, collect handles from StartThread, pass
// them to AwaitAndClose and delete the section last, when their workers are done with it. A failed
// start yields a null handle after ErrorHandler has written the error to the debug output.
HANDLE StartThread(DWORD (*routine)(void*), void* argument, int priority) {
    const HANDLE thread = CreateThread(nullptr, 0, routine, argument, 0, nullptr);
    if (!thread) {
        ErrorHandler(L"CreateThread");
        return nullptr;
    }
    if (priority != 0) SetThreadPriority(thread, priority);
    return thread;
}

void AwaitAndClose(const std::vector<HANDLE>& threads) {
    // The system call fails for a count of 0. Its upper limit of 64 handles is kept by
    // kMaxThreads.
    if (!threads.empty()) {
        WaitForMultipleObjects(static_cast<DWORD>(threads.size()), threads.data(), TRUE, INFINITE);
    }
    for (const HANDLE thread : threads) CloseHandle(thread);
}

}  // namespace

bool doParallelJobs(DWORD (*routine)(void*), void* context, int threads, int priority, CRITICAL_SECTION* section) {
    if (section) InitializeCriticalSection(section);
    const int count = threads >= 1 && threads <= kMaxThreads ? threads : std::min(getProcessorNumber(), kMaxThreads);
    std::vector<HANDLE> started;
    for (int i = 0; i < count; ++i) {
        // A thread that fails to start is left out while the others still run; one is enough for a
        // true result.
        if (const HANDLE thread = StartThread(routine, context, priority)) started.push_back(thread);
    }
    AwaitAndClose(started);
    if (section) DeleteCriticalSection(section);
    return !started.empty();
}

bool do2ParallelJobs(DWORD (*routine1)(void*), DWORD (*routine2)(void*), int priority, CRITICAL_SECTION* section) {
    if (section) InitializeCriticalSection(section);
    std::vector<HANDLE> started;
    for (DWORD (*routine)(void*) : {routine1, routine2}) {
        const HANDLE thread = StartThread(routine, nullptr, priority);
        // If routine1 cannot start, routine2 is not tried.
        if (!thread) break;
        started.push_back(thread);
    }
    AwaitAndClose(started);
    if (section) DeleteCriticalSection(section);
    return started.size() == 2;
}

// hardware_concurrency may return 0 when the number is unknown.
int getProcessorNumber() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

void ErrorHandler(const wchar_t* functionName) {
    // Read first, before a later call can replace the thread's last error.
    const DWORD error = GetLastError();
    CString text = L"\n";
    text.AppendFormat(L"%s failed with error %d: %s", functionName ? functionName : L"", static_cast<int>(error),
                      FormatSystemMessage(error));
    OutputDebugStringW(text);
}

}  // namespace kovThreading
