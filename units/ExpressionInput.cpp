// Typed input of unit fields, evaluated by the unit expression evaluator.
#include <tresk/units/ExpressionInput.h>

#include <cfloat>

#include <tresk/core/formatting/Formatting.h>
#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/units/UnitConversion.h>
#include <tresk/units/UnitExpression.h>
#include <tresk/units/UnitLabels.h>
#include <tresk/units/UnitSetting.h>
#include <tresk/units/UnitTable.h>
#include <tresk/units/UnitsVarValEval.h>
#include <tresk/units/ValueText.h>

namespace kovUnits {
namespace {

// Typed text goes through up to three steps: the labeled overloads strip the decoration,
// evaluateExpression calculates a value in the target unit, and unitTrans converts it to the base
// unit. Pipe sizes leave this path and are looked up by their text, and the number overload reads
// booleans as words. Outputs are assigned after the checks that can fail, so a caller's old value
// survives bad input.
bool IsNoWord(const CString& text) {
    return text.CompareNoCase(tresk::TranslateLibraryText(L"@yes or no@Nein")) == 0 ||
           text.CompareNoCase(tresk::TranslateLibraryText(L"@true or false@Falsch")) == 0 ||
           text.CompareNoCase(L"n") == 0 || text == L"0";
}

// Takes the label's length off the side where the label stands when the
// text holds the label, and trims the rest.
CString WithoutLabel(CString text, const kovUnitSetting& setting) {
    const CString label = getUnitLabel(&setting, false);
    if (!label.IsEmpty() && text.Find(label) >= 0) {
        const int kept = text.GetLength() - label.GetLength();
        // Pipe size labels stand in front, others behind: "DN 100" with the label "DN" keeps its
        // last 4 characters, "12 mm" with "mm" its first 3, and the trim removes the blank left
        // over.
        text = tresk::units::IsPipeSizeUnit(setting.targetUnit) ? text.Right(kept) : text.Left(kept);
    }
    text.Trim();
    return text;
}

}  // namespace

bool targetString2Base(double& baseValue, const wchar_t* text, const kovUnitSetting* setting) {
    if (!setting) return false;
    if (setting->targetUnit == eUnitNPS) {
        // The text itself is looked up, not a calculated value; 0 means that there is no such
        // size.
        const int dn = setting->getDNFromNPS(text);
        if (dn == 0) return false;
        baseValue = dn;
        return true;
    }
    if (setting->targetUnit == eUnitBoolean) {
        // Any text but a no word counts as yes, so this branch cannot fail.
        baseValue = IsNoWord(text) ? 0.0 : 1.0;
        return true;
    }
    double value = 0;
    if (!evaluateExpression(value, text, setting, nullptr, true)) return false;
    baseValue = unitTrans(value, setting->targetUnit, setting->baseUnit);
    return true;
}

bool targetString2Base(CString& baseText, const wchar_t* text, const kovUnitSetting* setting,
                       const kovUnitsVarValEval* evaluator) {
    if (!setting) return false;
    const CString input(text);
    // A given evaluator alone decides what a variable is; the setting is asked only without one.
    if (evaluator ? evaluator->isVariable(input) : tresk::units::SettingKnowsVariable(setting, input)) {
        baseText = input;
        return true;
    }
    double value = 0;
    // Runs before the NPS branch too, so a pipe size has to pass as an expression as well as be
    // found by the lookup.
    if (!evaluateExpression(value, input, setting, evaluator, true)) return false;
    if (setting->targetUnit == eUnitNPS) {
        const int dn = setting->getDNFromNPS(input);
        if (dn == 0) return false;
        baseText = sformat(L"%d", dn);
        return true;
    }
    formatVal(baseText, unitTrans(value, setting->targetUnit, setting->baseUnit), setting->baseFormat,
              setting->basePrecision);
    return true;
}

bool targetStringLabeled2Base(double& baseValue, const wchar_t* text, const kovUnitSetting* setting) {
    if (!setting) return false;
    return targetString2Base(baseValue, WithoutLabel(text, *setting), setting);
}

bool targetStringLabeled2Base(CString& baseText, const wchar_t* text, const kovUnitSetting* setting,
                              const kovUnitsVarValEval* evaluator) {
    if (!setting) return false;
    CString input(text);
    // The markers have to go before the label, which is cut by length from the end: "> 12 mm <"
    // becomes "12 mm" and then "12".
    input.TrimLeft(L"> ");
    input.TrimRight(L"< ");
    return targetString2Base(baseText, WithoutLabel(input, *setting), setting, evaluator);
}

double baseString2BaseVal(const wchar_t* text, const kovUnitSetting* setting, const kovUnitsVarValEval* evaluator) {
    double value = 0;
    // Callers have to test for DBL_MAX before they calculate with the result.
    return tresk::units::ReadBaseText(value, text, setting, evaluator) ? value : DBL_MAX;
}

}  // namespace kovUnits
