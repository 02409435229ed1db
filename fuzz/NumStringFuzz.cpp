// Fuzz target for CNumString: a field's text with macros that stand for
// other texts (see ExpressionInput.h). Evaluating must end, give the same
// result every time, give 0 whenever it fails, and the validations and text
// operations must hold up whatever the text is.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <tresk/core/formatting/NumString.h>

#include "ExpressionInput.h"

namespace {

bool SameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace

// Errors are counted, not shown.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CNumString::Quiet(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tresk::fuzzing::ExpressionInput input = tresk::fuzzing::ReadExpressionInput(data, size);
    for (const auto& macro : input.macros) CNumString::DefineMacro(macro.name.c_str(), macro.text.c_str());

    CNumString field;
    field = input.field.c_str();
    const double value = field.Value();
    if (!SameValue(value, field.Value())) std::abort();
    const bool valid = field.ValidateFloat() != 0;
    if (!valid && value != 0.0) std::abort();
    field.ValidateInt(-1000, 1000);
    field.Int();
    field.SubStr(2, L';');
    field.strValTpunkt();
    field.m_reformat = 1;
    field.ValidateFloat(-1e6F, 1e6F);
    field.ValidateInt();

    CNumString::deleteContents();
    CNumString::AnzahlFehler();
    return 0;
}
