// The dispatch driver of Excel's Workbooks collection: new workbooks, blank or
// made from a template workbook, and the open ones.
#pragma once

#include <tresk/export/automation/DispatchDriver.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/base/Variant.h>

class TRESK_API Workbooks : public COleDispatchDriver {
public:
    Workbooks() = default;
    explicit Workbooks(LPDISPATCH dispatch) : COleDispatchDriver(dispatch) {}
    Workbooks(const Workbooks& other) = default;
    Workbooks& operator=(const Workbooks& other) = default;

    // A new workbook made from the template file the text names, or a blank
    // one with one sheet when the argument is missing.
    LPDISPATCH Add(const VARIANT& templateFile);
    LONG GetCount();
    // The open workbook of a 1-based index.
    LPDISPATCH GetItem(const VARIANT& index);
};
