// kovThreading: one routine run by several threads on one shared context, or
// two routines side by side, with an optional critical section that the
// routines share; the caller waits until all have ended. Threads end only by
// returning from their routine.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/system/CriticalSection.h>

namespace kovThreading {

// Threads run at most this many at once.
inline constexpr int kMaxThreads = 64;

// Runs routine(context) on `threads` threads (1 to 64; any other count: one
// per processor, at most 64) and waits until all have ended. A priority
// other than 0 is given to every thread. `section`, when given, is
// initialised before the first thread and deleted after the last. False when
// no thread could be started, so the routine never ran.
TRESK_API bool doParallelJobs(DWORD (*routine)(void*), void* context, int threads, int priority,
                              CRITICAL_SECTION* section);
// Runs routine1 and routine2 with a null argument side by side and waits for
// both; false when either could not be started (the first is awaited then).
TRESK_API bool do2ParallelJobs(DWORD (*routine1)(void*), DWORD (*routine2)(void*), int priority,
                               CRITICAL_SECTION* section);
// The number of logical processors, at least 1.
TRESK_API int getProcessorNumber();
// Writes "\n<functionName> failed with error <last error>: <its text>" to the
// debug output.
TRESK_API void ErrorHandler(const wchar_t* functionName);

}  // namespace kovThreading
