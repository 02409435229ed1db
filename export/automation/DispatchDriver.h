// COleDispatchDriver: holds an automation object's IDispatch pointer, with
// the flag that says whether the driver releases it.
#pragma once

#include <tresk/export/automation/Dispatch.h>
#include <tresk/export/automation/OleExceptions.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>

class TRESK_API COleDispatchDriver {
public:
    COleDispatchDriver();
    explicit COleDispatchDriver(LPDISPATCH dispatch, BOOL autoRelease = TRUE);
    // Shares the other driver's object, with a reference of its own.
    COleDispatchDriver(const COleDispatchDriver& other);
    COleDispatchDriver& operator=(const COleDispatchDriver& other);
    ~COleDispatchDriver();

    // Creates the registered automation object of `programId` ("Excel.Application").
    // FALSE, with the status in `error` when given, when none can be made.
    BOOL CreateDispatch(LPCTSTR programId, COleException* error = nullptr);
    // Releases the object held before, then holds `dispatch`.
    void AttachDispatch(LPDISPATCH dispatch, BOOL autoRelease = TRUE);
    // Hands the object to the caller without releasing it.
    LPDISPATCH DetachDispatch();
    // Releases the object when the driver owns a reference, and forgets it.
    void ReleaseDispatch();

    operator LPDISPATCH() const { return m_lpDispatch; }

    LPDISPATCH m_lpDispatch;
    BOOL m_bAutoRelease;
};
