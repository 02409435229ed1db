// The dispatch driver of Excel's Interior of a range: its fill colour.
#pragma once

#include <tresk/export/automation/DispatchDriver.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/base/Variant.h>

class TRESK_API Interior : public COleDispatchDriver {
public:
    Interior() = default;
    explicit Interior(LPDISPATCH dispatch) : COleDispatchDriver(dispatch) {}
    Interior(const Interior& other) = default;
    Interior& operator=(const Interior& other) = default;

    // A solid fill of the colour (0x00BBGGRR) in every cell of the range.
    void SetColor(const VARIANT& color);
};
