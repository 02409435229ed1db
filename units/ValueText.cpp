// Value texts. Numbers are written with std::to_chars, which gives printf's
// "%.*f" digits in the "C" locale, and every text is built in the caller's
// own string, so no call can show the text of another.
#include <tresk/units/ValueText.h>

#include <charconv>
#include <climits>
#include <cmath>

#include <tresk/core/formatting/Formatting.h>
#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/units/UnitConversion.h>
#include <tresk/units/UnitExpression.h>
#include <tresk/units/UnitLabels.h>
#include <tresk/units/UnitSetting.h>
#include <tresk/units/UnitTable.h>

namespace kovUnits {
namespace {

constexpr double kPowersOfTen[] = {1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
constexpr int kLargestPrecision = eUnitPrec8;
// The decimals written for a precision that is none: the precision whose
// sample the unit menus show for it.
constexpr int kDecimalsOfUnknownPrecision = eUnitPrec2;
constexpr double kInchesPerFoot = 12.0;
// Magnitudes up to this are no (zero), false.
constexpr double kLargestZero = 1e-10;
// Makes up for a DN value stored a little below its whole number.
constexpr double kDiameterAllowance = 0.000001;
// "%.8f" of DBL_MAX has 318 characters; with the sign and room to spare.
constexpr int kFixedTextCapacity = 340;

int DecimalsOf(enUnitPrec precision) {
    return precision >= eUnitPrec0 && precision <= kLargestPrecision ? precision : kDecimalsOfUnknownPrecision;
}

int DenominatorOf(enUnitPrec precision) {
    return precision >= eUnitPrec1 && precision <= kLargestPrecision ? 1 << precision : 1;
}

// "%.*f" of the value, appended.
void AppendFixed(CString& text, double value, int decimals) {
    char digits[kFixedTextCapacity];
    const std::to_chars_result written =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals);
    if (written.ec != std::errc()) return;
    const char* const end = written.ptr;
    const int start = text.GetLength();
    wchar_t* out = text.GetBufferSetLength(start + static_cast<int>(end - digits)) + start;
    for (const char* c = digits; c != end; ++c) *out++ = static_cast<wchar_t>(*c);
}

void AppendWhole(CString& text, double wholeNumber) { AppendFixed(text, wholeNumber, 0); }

// v rounded half up to the decimals. A value too large to be scaled has no
// fraction to round (every double from 2^53 on is a whole number).
double RoundHalfUp(double value, int decimals) {
    const double scale = kPowersOfTen[decimals];
    const double scaled = value * scale;
    if (!std::isfinite(scaled)) return value;
    return std::floor(scaled + 0.5) / scale;
}

void WriteDecimal(CString& text, double value, enUnitPrec precision) {
    const int decimals = DecimalsOf(precision);
    text.Empty();
    AppendFixed(text, RoundHalfUp(value, decimals), decimals);
}

void WriteDecimalTrimmed(CString& text, double value, enUnitPrec precision) {
    WriteDecimal(text, value, precision);
    if (text.Find(L'.') < 0) return;
    text.TrimRight(L'0');
    text.TrimRight(L'.');
}

// The whole part and the numerator of a magnitude in fractions of the denominator.
struct Fraction {
    double whole;
    int numerator;
};

Fraction FractionOf(double magnitude, int denominator) {
    const double whole = std::trunc(magnitude);
    return {whole, static_cast<int>(std::trunc((magnitude - whole) * denominator + 0.5))};
}

// Returns whether the text shows a value other than 0.
bool WriteFraction(CString& text, double magnitude, enUnitPrec precision) {
    const int denominator = DenominatorOf(precision);
    const Fraction fraction = FractionOf(magnitude, denominator);
    if (fraction.numerator == denominator) {
        AppendWhole(text, fraction.whole + 1);
        return true;
    }
    if (fraction.numerator == 0) {
        AppendWhole(text, fraction.whole);
        return fraction.whole != 0;
    }
    if (fraction.whole != 0) {
        AppendWhole(text, fraction.whole);
        text += L' ';
    }
    text.AppendFormat(L"%i/%i", fraction.numerator, denominator);
    return true;
}

bool HasDigitOtherThanZero(const CString& text) {
    for (const wchar_t c : text.View()) {
        if (c >= L'1' && c <= L'9') return true;
    }
    return false;
}

// Feet, apostrophe, hyphen, decimal inches, two apostrophes.
bool WriteImperialEngineering(CString& text, double magnitude, enUnitPrec precision) {
    const double feet = std::trunc(magnitude / kInchesPerFoot);
    const double inches = magnitude - kInchesPerFoot * feet;
    AppendWhole(text, feet);
    text += L"'-";
    AppendFixed(text, inches, DecimalsOf(precision));
    text += L"''";
    return HasDigitOtherThanZero(text);
}

// Feet and whole inches with a fraction; the carry of a rounded-up fraction
// goes into the inches only, so twelve inches can follow the feet.
bool WriteImperialArchitectural(CString& text, double magnitude, enUnitPrec precision) {
    const int denominator = DenominatorOf(precision);
    const double feet = std::trunc(magnitude / kInchesPerFoot);
    const Fraction inches = FractionOf(magnitude - kInchesPerFoot * feet, denominator);
    CString inchPart;
    if (inches.numerator == denominator) {
        AppendWhole(inchPart, inches.whole + 1);
    } else if (inches.numerator != 0) {
        AppendWhole(inchPart, inches.whole);
        inchPart.AppendFormat(L" %i/%i", inches.numerator, denominator);
    } else if (inches.whole != 0 || feet == 0) {
        AppendWhole(inchPart, inches.whole);
    }
    if (!inchPart.IsEmpty()) inchPart += L"''";
    if (feet > 0) {
        AppendWhole(text, feet);
        text += inchPart.IsEmpty() ? L"'" : L"'-";
    }
    text += inchPart;
    return feet != 0 || inches.whole != 0 || inches.numerator != 0;
}

// The fraction and feet-and-inches formats write the magnitude and put one
// '-' before a negative value that does not show as 0.
template <typename WriteMagnitude>
void WriteSigned(CString& text, double value, enUnitPrec precision, WriteMagnitude writeMagnitude) {
    text.Empty();
    if (!std::isfinite(value)) {
        AppendWhole(text, value);
        return;
    }
    if (writeMagnitude(text, std::fabs(value), precision) && value < 0) text.Insert(0, L'-');
}

int TruncatedToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

CString WithLabel(const CString& valueText, const kovUnitSetting& setting) {
    const CString label = getUnitLabel(&setting, false);
    if (tresk::units::IsPipeSizeUnit(setting.targetUnit)) return label + L' ' + valueText;
    if (label.IsEmpty()) return valueText;
    return valueText + L' ' + label;
}

}  // namespace

bool formatVal(CString& text, const double& value, enUnitFormat format, enUnitPrec precision) {
    switch (format) {
    case eUnitFormatDecimal: WriteDecimal(text, value, precision); break;
    case eUnitFormatDecimalTrimmed: WriteDecimalTrimmed(text, value, precision); break;
    case eUnitFormatFraction: WriteSigned(text, value, precision, WriteFraction); break;
    case eUnitFormatImperialEngineering: WriteSigned(text, value, precision, WriteImperialEngineering); break;
    case eUnitFormatImperialArchitectural: WriteSigned(text, value, precision, WriteImperialArchitectural); break;
    case eUnitFormatYesNo:
        text = tresk::TranslateLibraryText(std::fabs(value) <= kLargestZero ? L"@yes or no@Nein" : L"@yes or no@Ja");
        break;
    case eUnitFormatTrueFalse:
        text = tresk::TranslateLibraryText(std::fabs(value) <= kLargestZero ? L"@true or false@Falsch"
                                                                            : L"@true or false@Wahr");
        break;
    default: text.Empty();
    }
    return true;
}

CString base2TargetString(double baseValue, const kovUnitSetting* setting) {
    if (!setting) return CString();
    if (setting->baseUnit == eUnitDN) {
        if (setting->targetUnit == eUnitNPS) return setting->getNPSFromDN(TruncatedToInt(baseValue + kDiameterAllowance));
        return sformat(L"%d", TruncatedToInt(baseValue));
    }
    CString text;
    formatVal(text, unitTrans(baseValue, setting->baseUnit, setting->targetUnit), setting->targetFormat,
              setting->targetPrecision);
    return text;
}

CString base2TargetString(const wchar_t* baseText, const kovUnitSetting* setting, const kovUnitsVarValEval* evaluator,
                          bool keepVariables) {
    if (!setting) return CString();
    const CString text(baseText);
    if (setting->baseUnit == eUnitText && setting->targetUnit == eUnitText) return text;
    if (keepVariables && isVariableText(text, setting, evaluator)) return text;
    double value = 0;
    if (!evaluateExpression(value, text, setting, nullptr, false)) return text;
    return base2TargetString(value, setting);
}

CString base2TargetStringLabeled(double baseValue, const kovUnitSetting* setting) {
    if (!setting) return CString();
    return WithLabel(base2TargetString(baseValue, setting), *setting);
}

CString base2TargetStringLabeled(const wchar_t* baseText, const kovUnitSetting* setting,
                                 const kovUnitsVarValEval* evaluator) {
    if (!setting) return CString();
    return WithLabel(base2TargetString(baseText, setting, evaluator, true), *setting);
}

CString targetVal2TargetString(double targetValue, const kovUnitSetting* setting) {
    if (!setting) return CString();
    CString text;
    formatVal(text, targetValue, setting->targetFormat, setting->targetPrecision);
    return text;
}

}  // namespace kovUnits
