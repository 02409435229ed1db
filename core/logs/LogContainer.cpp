// CLogContainer: the set of named logs under its lock.
#include <tresk/core/logs/LogContainer.h>

#include <memory>

// Routes calls by name to heap-allocated logs that the array owns. The named calls hold the lock
// from the search until they return, so another thread cannot delete a log while it is being
// written.
CLogContainer& CLogContainer::GetInstance() {
    static CLogContainer instance;
    return instance;
}

CLogContainer::CLogContainer() = default;

CLogContainer::~CLogContainer() {
    for (INT_PTR i = 0; i < m_logs.GetSize(); ++i) delete m_logs[i];
}

void CLogContainer::enableLogging(bool enable) {
    CSingleLock lock(&m_lock, TRUE);
    m_enabled = enable;
}

bool CLogContainer::isEnabled() {
    CSingleLock lock(&m_lock, TRUE);
    return m_enabled;
}

// Takes no lock itself: callers hold m_lock, which keeps the returned index valid until they
// release it.
INT_PTR CLogContainer::IndexOf(const wchar_t* name) const {
    const CString wanted(name);
    for (INT_PTR i = 0; i < m_logs.GetSize(); ++i) {
        if (m_logs[i]->GetName() == wanted) return i;
    }
    return -1;
}

void CLogContainer::startLog(const wchar_t* name, const CFilePath& file) {
    CSingleLock lock(&m_lock, TRUE);
    if (!m_enabled) return;
    if (const INT_PTR index = IndexOf(name); index >= 0) {
        m_logs[index]->startLog(name, file);
        return;
    }
    auto log = std::make_unique<CLog>();
    log->startLog(name, file);
    // Ownership passes to the array only here; a log whose file did not open is freed by the
    // unique_ptr.
    if (log->IsOpen()) m_logs.Add(log.release());
}

void CLogContainer::WriteFormatted(const wchar_t* name, const wchar_t* format,
                                   std::span<const tresk::format::Argument> arguments) {
    CSingleLock lock(&m_lock, TRUE);
    if (!m_enabled) return;
    if (const INT_PTR index = IndexOf(name); index >= 0) m_logs[index]->WriteFormatted(format, arguments);
}

void CLogContainer::endLog(const wchar_t* name) {
    CSingleLock lock(&m_lock, TRUE);
    if (const INT_PTR index = IndexOf(name); index >= 0) {
        // Deleting closes the file. The pointer must leave the array under the same lock, or a
        // later search would read a freed log.
        delete m_logs[index];
        m_logs.RemoveAt(index);
    }
}

int CLogContainer::hasLogNameUsed(const wchar_t* name) {
    CSingleLock lock(&m_lock, TRUE);
    return m_enabled && IndexOf(name) >= 0 ? 1 : 0;
}
