// The dispatch driver of Excel's Workbook: closing, saving as a workbook
// package (.xlsx), its worksheets.
#pragma once

#include <tresk/export/automation/DispatchDriver.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/base/Variant.h>

class TRESK_API Workbook : public COleDispatchDriver {
public:
    Workbook() = default;
    explicit Workbook(LPDISPATCH dispatch) : COleDispatchDriver(dispatch) {}
    Workbook(const Workbook& other) = default;
    Workbook& operator=(const Workbook& other) = default;

    // Closes the workbook; saves it first when `saveChanges` is true, under
    // `fileName` or the name it was saved under. The routing is ignored.
    void Close(const VARIANT& saveChanges, const VARIANT& fileName, const VARIANT& routeWorkbook);
    // Saves the workbook as a workbook package (file format missing, 51 or
    // -4143); a password is refused, the other options are ignored. A failed
    // save leaves an existing file as it was.
    void SaveAs(const VARIANT& fileName, const VARIANT& fileFormat, const VARIANT& password,
                const VARIANT& writeReservationPassword, const VARIANT& readOnlyRecommended,
                const VARIANT& createBackup, LONG accessMode, const VARIANT& conflictResolution,
                const VARIANT& addToRecentFiles, const VARIANT& textCodePage, const VARIANT& textVisualLayout);
    LPDISPATCH GetWorksheets();
};
