// The dispatch driver of Excel's Worksheet: ranges, the name, activation,
// pasting copied cells.
#pragma once

#include <tresk/export/automation/DispatchDriver.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/base/Variant.h>

class TRESK_API Worksheet : public COleDispatchDriver {
public:
    Worksheet() = default;
    explicit Worksheet(LPDISPATCH dispatch) : COleDispatchDriver(dispatch) {}
    Worksheet(const Worksheet& other) = default;
    Worksheet& operator=(const Worksheet& other) = default;

    // The cells `first` names ("A1", "A1:C4" or a range), up to those of
    // `last` when it is given.
    LPDISPATCH GetRange(const VARIANT& first, const VARIANT& last);
    CString GetName();
    void SetName(LPCTSTR name);
    void Activate();
    // Pastes the copied cells at the selection (or `destination`); the
    // sheet must be the active one.
    void Paste(const VARIANT& destination, const VARIANT& link);
};
