// The dispatch driver of Excel's Worksheets collection: adding, counting and
// finding sheets.
#pragma once

#include <tresk/export/automation/DispatchDriver.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/base/Variant.h>

class TRESK_API Worksheets : public COleDispatchDriver {
public:
    Worksheets() = default;
    explicit Worksheets(LPDISPATCH dispatch) : COleDispatchDriver(dispatch) {}
    Worksheets(const Worksheets& other) = default;
    Worksheets& operator=(const Worksheets& other) = default;

    // Adds one worksheet before `before` or after `after` (worksheets of the
    // workbook), else before the active sheet, and activates it.
    LPDISPATCH Add(const VARIANT& before, const VARIANT& after, const VARIANT& count, const VARIANT& type);
    LONG GetCount();
    // The sheet of a 1-based index, or of a name compared without regard to case.
    LPDISPATCH GetItem(const VARIANT& index);
    // The 1-based index of the sheet named exactly `name`; 0xFFFF when none is.
    USHORT GetItemIdx(const CString& name);
};
