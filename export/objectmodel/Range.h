// The dispatch driver of Excel's Range: values, row heights, column widths,
// the interior, copying and selecting. Values returned belong to the caller,
// who clears them.
#pragma once

#include <tresk/export/automation/DispatchDriver.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/base/Variant.h>

class TRESK_API Range : public COleDispatchDriver {
public:
    Range() = default;
    explicit Range(LPDISPATCH dispatch) : COleDispatchDriver(dispatch) {}
    Range(const Range& other) = default;
    Range& operator=(const Range& other) = default;

    // The value of a single cell: empty, a double, a text, a boolean or an error.
    VARIANT GetValue();
    // Sets every cell; a text stays a text, an empty text empties the cell.
    void SetValue(const VARIANT& value);
    // Points; Null when the rows differ.
    VARIANT GetRowHeight();
    void SetRowHeight(const VARIANT& points);
    // Characters of the default font; Null when the columns differ.
    VARIANT GetColumnWidth();
    void SetColumnWidth(const VARIANT& characters);
    LPDISPATCH GetInterior();
    // Copies the cells to the application's clipboard, or straight to the
    // range `destination`.
    VARIANT Copy(const VARIANT& destination);
    // Selects the cells; their sheet must be the active one.
    VARIANT Select();
};
