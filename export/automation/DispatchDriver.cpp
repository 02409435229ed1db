// COleDispatchDriver: reference handling and creation of registered objects.
#include <tresk/export/automation/DispatchDriver.h>

#include <tresk/export/automation/CreatableClasses.h>

COleDispatchDriver::COleDispatchDriver() : m_lpDispatch(nullptr), m_bAutoRelease(TRUE) {}

COleDispatchDriver::COleDispatchDriver(LPDISPATCH dispatch, BOOL autoRelease)
    : m_lpDispatch(dispatch), m_bAutoRelease(autoRelease) {}

COleDispatchDriver::COleDispatchDriver(const COleDispatchDriver& other)
    : m_lpDispatch(other.m_lpDispatch), m_bAutoRelease(TRUE) {
    // The copy releases its object even when the other driver was set not to, so it needs this
    // reference of its own.
    if (m_lpDispatch) m_lpDispatch->AddRef();
}

COleDispatchDriver& COleDispatchDriver::operator=(const COleDispatchDriver& other) {
    if (this != &other) {
        // Both drivers may hold the same object. Releasing first could drop its last reference and
        // destroy it before it is taken over.
        if (other.m_lpDispatch) other.m_lpDispatch->AddRef();
        ReleaseDispatch();
        m_lpDispatch = other.m_lpDispatch;
        m_bAutoRelease = TRUE;
    }
    return *this;
}

COleDispatchDriver::~COleDispatchDriver() { ReleaseDispatch(); }

BOOL COleDispatchDriver::CreateDispatch(LPCTSTR programId, COleException* error) {
    // Reported for a null `programId`, for which CreateObject is not called.
    HRESULT status = CO_E_CLASSSTRING;
    LPDISPATCH created = programId ? tresk::automation::CreateObject(programId, status) : nullptr;
    if (!created) {
        if (error) error->m_sc = status;
        return FALSE;
    }
    // The driver takes over the creator's reference without an AddRef. An object held before is
    // released only here, so a failed creation leaves it in place.
    AttachDispatch(created, TRUE);
    return TRUE;
}

void COleDispatchDriver::AttachDispatch(LPDISPATCH dispatch, BOOL autoRelease) {
    ReleaseDispatch();
    m_lpDispatch = dispatch;
    m_bAutoRelease = autoRelease;
}

LPDISPATCH COleDispatchDriver::DetachDispatch() {
    LPDISPATCH dispatch = m_lpDispatch;
    // With the pointer gone, a later ReleaseDispatch or the destructor does nothing, and the
    // caller holds the reference.
    m_lpDispatch = nullptr;
    return dispatch;
}

void COleDispatchDriver::ReleaseDispatch() {
    if (m_lpDispatch && m_bAutoRelease) m_lpDispatch->Release();
    m_lpDispatch = nullptr;
}
