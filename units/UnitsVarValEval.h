// kovUnitsVarValEval: the interface through which a host program resolves
// the variables that users type into unit fields. Only hosts implement it;
// the library asks it before a unit setting's own variable callbacks.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

class TRESK_API kovUnitsVarValEval {
public:
    // True when the text is a variable or expression that this evaluator resolves.
    virtual bool isVariable(const CString& text) const = 0;
    // The value of such a text in the base unit.
    virtual double evaluate(const wchar_t* text) const = 0;

protected:
    // The library never owns an evaluator, so it is never deleted through this interface.
    ~kovUnitsVarValEval() = default;
};
