// Fuzz target for the expression input of unit fields, in all four forms
// (number and base text, plain and labelled). The first byte chooses the
// unit setting and whether a host evaluator takes part; the rest is the typed
// text in UTF-8. A text that is read must give a finite number; without
// variables, the number and the base-text forms must agree, and the base text
// must read back as the number to its eight decimals.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <tresk/platform/base/CodePage.h>
#include <tresk/units/ExpressionInput.h>
#include <tresk/units/UnitExpression.h>
#include <tresk/units/UnitSetting.h>
#include <tresk/units/UnitsVarValEval.h>
#include <tresk/units/ValueText.h>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "unit expression fuzz: %s\n", what);
    std::abort();
}

bool IsHeight(CString& text) { return text == L"H" || text == L"H\xF6he"; }
double HeightValue(const wchar_t*) { return 2.5; }

class Lengths : public kovUnitsVarValEval {
public:
    bool isVariable(const CString& text) const override { return text == L"L1" || text == L"L_2"; }
    double evaluate(const wchar_t*) const override { return 4.0; }
};

struct Settings {
    kovUnitSetting millimetres{L"mm", nullptr, eUnitMeter, eUnitMillimeter, eUnitFormatDecimal, eUnitPrec1,
                               nullptr, nullptr, false};
    kovUnitSetting inches{L"in", nullptr, eUnitMeter, eUnitInch, eUnitFormatImperialArchitectural, eUnitPrec2,
                          nullptr, nullptr, false};
    kovUnitSetting pipeSizes{L"nps", nullptr, eUnitDN, eUnitNPS, eUnitFormatFraction, eUnitPrec0, nullptr, nullptr,
                             false};
    kovUnitSetting flag{L"flag", nullptr, eUnitBoolean, eUnitBoolean, eUnitFormatYesNo, eUnitPrec0, nullptr,
                        nullptr, false};
    kovUnitSetting heights{L"heights", nullptr, eUnitMeter, eUnitCentimeter, eUnitFormatFraction, eUnitPrec3,
                           IsHeight, HeightValue, false};
    kovUnitSetting squareMetres{L"m2", nullptr, eUnitMeter2, eUnitMeter2, eUnitFormatDecimal, eUnitPrec2, nullptr,
                                nullptr, false};

    const kovUnitSetting* Choose(std::uint8_t choice) const {
        const kovUnitSetting* all[] = {&millimetres, &inches, &pipeSizes, &flag, &heights, &squareMetres};
        return all[choice % std::size(all)];
    }
};

const Settings& AllSettings() {
    static const Settings settings;
    return settings;
}

bool IsPlainNumberSetting(const kovUnitSetting& setting) {
    return !setting.variableTest && setting.targetUnit != eUnitNPS && setting.targetUnit != eUnitBoolean;
}

// The base text has eight decimals, so it reads back within half of 1e-8.
void CheckReadsBack(const CString& baseText, double value, const kovUnitSetting& setting) {
    const double readBack = kovUnits::baseString2BaseVal(baseText, &setting, nullptr);
    if (!(std::fabs(readBack - value) <= 1e-8 + 1e-12 * std::fabs(value))) Fail("the base text reads back otherwise");
}

void FuzzForms(const CString& text, const kovUnitSetting& setting, const kovUnitsVarValEval* evaluator) {
    double evaluated = 0;
    if (kovUnits::evaluateExpression(evaluated, text, &setting, evaluator, true) && !std::isfinite(evaluated)) {
        Fail("an evaluated text is no finite number");
    }

    double value = 0;
    const bool readValue = kovUnits::targetString2Base(value, text, &setting);
    CString baseText;
    const bool readText = kovUnits::targetString2Base(baseText, text, &setting, evaluator);
    if (!evaluator && IsPlainNumberSetting(setting)) {
        if (readValue != readText) Fail("the number and base-text forms disagree");
        if (readValue && std::isfinite(value)) CheckReadsBack(baseText, value, setting);
    }
    if (readText) {
        kovUnits::base2TargetString(baseText, &setting, evaluator, true);
        kovUnits::base2TargetStringLabeled(baseText, &setting, evaluator);
    }

    double labelledValue = 0;
    kovUnits::targetStringLabeled2Base(labelledValue, text, &setting);
    CString labelledText;
    kovUnits::targetStringLabeled2Base(labelledText, text, &setting, evaluator);
    kovUnits::baseString2BaseVal(text, &setting, evaluator);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const Lengths lengths;
    const std::uint8_t options = data[0];
    const kovUnitSetting& setting = *AllSettings().Choose(options & 0x7F);
    const kovUnitsVarValEval* evaluator = options & 0x80 ? &lengths : nullptr;
    const std::wstring text =
        tresk::codepage::FromUtf8(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    FuzzForms(CString(text.c_str()), setting, evaluator);
    return 0;
}
