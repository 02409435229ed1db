// Fuzz target for CFortranString: a field's text with text and array macros
// (see ExpressionInput.h). Evaluating must end, give the same result every
// time and give 0 whenever it fails; an array index outside its array may
// raise CInvalidArgException and nothing else; string values, validations
// and text operations must hold up whatever the text is.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <tresk/core/formatting/FortranString.h>
#include <tresk/platform/base/Exceptions.h>

#include "ExpressionInput.h"

namespace {

bool SameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

void Define(const tresk::fuzzing::MacroDefinition& macro) {
    if (!macro.array) {
        CFortranString::DefineMacro(macro.name.c_str(), macro.text.c_str());
        return;
    }
    auto* array = new CStringArray;
    for (const std::wstring& element : tresk::fuzzing::Split(macro.text, L'|')) array->Add(element.c_str());
    CFortranString::DefineArrayMacro(macro.name.c_str(), array);
}

// Runs `use`; an index outside an array ends it with CInvalidArgException.
template <typename Use>
void AllowingBadIndex(Use use) {
    try {
        use();
    } catch (CInvalidArgException* exception) {
        exception->Delete();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tresk::fuzzing::ExpressionInput input = tresk::fuzzing::ReadExpressionInput(data, size);
    for (const auto& macro : input.macros) Define(macro);

    CFortranString field;
    field = input.field.c_str();
    AllowingBadIndex([&] {
        const double value = field.Value();
        if (!SameValue(value, field.Value())) std::abort();
        if (!field.ValidateFloat() && value != 0.0) std::abort();
    });
    AllowingBadIndex([&] { field.StringValue(); });
    AllowingBadIndex([&] { field.ValidateInt(-1000, 1000); });
    AllowingBadIndex([&] {
        field.m_reformat = 1;
        field.ValidateFloat(-1e6F, 1e6F);
    });
    field.SubStr(1, L',');
    field.strValTpunkt();
    for (const auto& macro : input.macros) {
        CFortranString::getMacroValue(macro.name.c_str());
        CFortranString::getArrayMacroValue(macro.name.c_str(), 1);
    }

    CFortranString::deleteContents();
    CFortranString::AnzahlFehler();
    return 0;
}
