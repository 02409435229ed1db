// Critical sections over std::recursive_mutex.
#include <tresk/platform/system/CriticalSection.h>

#include <memory>

BOOL CCriticalSection::Lock() {
    m_mutex.lock();
    if (m_depth++ == 0) m_owner.store(std::this_thread::get_id());
    return TRUE;
}

BOOL CCriticalSection::TryLock() {
    if (!m_mutex.try_lock()) return FALSE;
    if (m_depth++ == 0) m_owner.store(std::this_thread::get_id());
    return TRUE;
}

BOOL CCriticalSection::Unlock() {
    // Only the owner can find its own id here.
    if (m_owner.load() != std::this_thread::get_id()) return FALSE;
    if (--m_depth == 0) m_owner.store(std::thread::id());
    m_mutex.unlock();
    return TRUE;
}

CSingleLock::CSingleLock(CCriticalSection* section, BOOL initialLock) : m_section(section) {
    if (initialLock) Lock();
}

CSingleLock::~CSingleLock() { Unlock(); }

BOOL CSingleLock::Lock() {
    if (!m_section) return FALSE;
    if (!m_locked) m_locked = m_section->Lock();
    return m_locked;
}

BOOL CSingleLock::Unlock() {
    if (m_locked) m_locked = !m_section->Unlock();
    return !m_locked;
}

void InitializeCriticalSection(CRITICAL_SECTION* section) {
    // A fresh section over the old storage; a mutex on Linux owns nothing
    // that the old object would have to free.
    if (section) std::construct_at(&section->section);
}

void DeleteCriticalSection(CRITICAL_SECTION*) {
    // Nothing to free: the section's storage belongs to its owner.
}

void EnterCriticalSection(CRITICAL_SECTION* section) {
    if (section) section->section.Lock();
}

void LeaveCriticalSection(CRITICAL_SECTION* section) {
    if (section) section->section.Unlock();
}

BOOL TryEnterCriticalSection(CRITICAL_SECTION* section) { return section ? section->section.TryLock() : FALSE; }
