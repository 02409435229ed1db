// CWorkbook: the Workbook dispatch driver with closing and saving under a
// file name given as a text.
#pragma once

#include <tresk/export/objectmodel/Workbook.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/base/Variant.h>

class TRESK_API CWorkbook : public Workbook {
public:
    using Workbook::Workbook;

    // Closes the workbook, saving it under `fileName` when `saveChanges` says
    // so. A failure is shown in a message box and goes no further.
    void Close(LPCTSTR fileName, const VARIANT& saveChanges, const VARIANT& routeWorkbook);
    // Saves the workbook under `fileName`; failures reach the caller as the
    // framework's exception.
    void SaveAs(LPCTSTR fileName, const VARIANT& fileFormat, const VARIANT& password,
                const VARIANT& writeReservationPassword, const VARIANT& readOnlyRecommended,
                const VARIANT& createBackup, LONG accessMode, const VARIANT& conflictResolution,
                const VARIANT& addToRecentFiles, const VARIANT& textCodePage, const VARIANT& textVisualLayout);
};
