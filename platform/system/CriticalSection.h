// Critical sections: recursive locks that the thread holding them may take
// again, as the framework's CCriticalSection with CSingleLock and the
// system's CRITICAL_SECTION functions.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>

class TRESK_API CCriticalSection {
public:
    CCriticalSection() = default;
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    // Waits until the calling thread holds the section (at once when it
    // already does).
    BOOL Lock();
    // Takes the section only when no other thread holds it.
    BOOL TryLock();
    // Gives back one Lock; FALSE, and nothing happens, when the calling thread
    // does not hold the section.
    BOOL Unlock();

private:
    std::recursive_mutex m_mutex;
    // Owner and depth let Unlock refuse a thread that does not hold the
    // section instead of corrupting the mutex; depth is only touched by the
    // owner.
    std::atomic<std::thread::id> m_owner{};
    int m_depth = 0;
};

// Holds a critical section for a scope: releases it on destruction when held.
class TRESK_API CSingleLock {
public:
    explicit CSingleLock(CCriticalSection* section, BOOL initialLock = FALSE);
    ~CSingleLock();
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;

    // FALSE without a section; holding it already is success.
    BOOL Lock();
    // TRUE when the lock is no longer held.
    BOOL Unlock();
    BOOL IsLocked() const { return m_locked; }

private:
    CCriticalSection* m_section;
    BOOL m_locked = FALSE;
};

// The system's critical section. It is an ordinary C++ object: declare or
// allocate it normally; InitializeCriticalSection puts it in its initial,
// unowned state, DeleteCriticalSection ends its use.
struct CRITICAL_SECTION {
    CCriticalSection section;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

TRESK_API void InitializeCriticalSection(CRITICAL_SECTION* section);
TRESK_API void DeleteCriticalSection(CRITICAL_SECTION* section);
TRESK_API void EnterCriticalSection(CRITICAL_SECTION* section);
TRESK_API void LeaveCriticalSection(CRITICAL_SECTION* section);
TRESK_API BOOL TryEnterCriticalSection(CRITICAL_SECTION* section);
