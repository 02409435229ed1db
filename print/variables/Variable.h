// VARIABLE: one print variable, a name with the text printed for it and a
// second text that goes with the value (a unit, say).
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

struct TRESK_API VARIABLE {
    VARIABLE() = default;
    VARIABLE(const CString& variableName, const CString& variableValue);
    VARIABLE(const CString& variableName, const CString& variableValue, const CString& variableFormat);

    // A copy of a field: 0 the name, 1 the value, 2 the format; any other
    // index raises CInvalidArgException.
    CString operator[](int index) const;

    // Compared without regard to case wherever a variable is looked up.
    CString name;
    CString value;
    // Printed after the value where a text has a second "%s"; never a
    // printf format.
    CString format;
};
