// VARIABLE.
#include <tresk/print/variables/Variable.h>

#include <tresk/platform/base/Exceptions.h>

// Builds a print variable from its texts and hands out copies of them by number: for
// VARIABLE("Weight", "12", "kg") index 1 gives "12".
VARIABLE::VARIABLE(const CString& variableName, const CString& variableValue)
    : name(variableName), value(variableValue) {}

VARIABLE::VARIABLE(const CString& variableName, const CString& variableValue, const CString& variableFormat)
    : name(variableName), value(variableValue), format(variableFormat) {}

CString VARIABLE::operator[](int index) const {
    switch (index) {
    case 0: return name;
    case 1: return value;
    case 2: return format;
    // Negative indexes end here too.
    default: AfxThrowInvalidArgException();
    }
}
