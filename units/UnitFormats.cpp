// The formats and standard precisions of the units, and the names of
// formats and precisions.
#include <tresk/units/UnitFormats.h>

#include <span>

#include <tresk/core/formatting/Formatting.h>
#include <tresk/core/translation/LibraryTranslation.h>

namespace kovUnits {
namespace {

// Answers from fixed tables and switches which formats a unit may use, which format and precision
// it starts with, and how both are named. The format lists are static arrays, handed out as spans
// and copied into the caller's array. Format names go through translation, while precision samples
// are assembled from digits. Several choices test ranges of unit codes, so they depend on the
// numeric order of enUnit.
constexpr enUnitFormat kDecimalThenFraction[] = {eUnitFormatDecimal, eUnitFormatFraction};
constexpr enUnitFormat kFractionThenDecimal[] = {eUnitFormatFraction, eUnitFormatDecimal};
constexpr enUnitFormat kInchFormats[] = {eUnitFormatImperialArchitectural, eUnitFormatImperialEngineering,
                                         eUnitFormatFraction, eUnitFormatDecimal};
constexpr enUnitFormat kBooleanFormats[] = {eUnitFormatYesNo, eUnitFormatTrueFalse};
constexpr enUnitFormat kDecimalOnly[] = {eUnitFormatDecimal};

// Indexed by the enUnitFormat value, so the order must match the enum and a new format needs its
// key at the same position.
constexpr const char* kFormatNames[] = {
    "@Einheiten-Format@Dezimal",
    "@Einheiten-Format@Bruch",
    "@Einheiten-Format@Imperial-Maschinenbau",
    "@Einheiten-Format@Imperial-Architektur",
    "@Einheiten-Format (truncated decimal places)@Dezimal (reduzierte Nachkommastellen)",
    "@yes or no@Ja/Nein",
    "@true or false@Wahr/Falsch",
};

constexpr int kLargestPrecision = eUnitPrec8;

// Both bounds are included.
bool IsIn(int code, int first, int last) { return code >= first && code <= last; }

std::span<const enUnitFormat> AllowedFormats(int code) {
    // A unit code inserted between two of these bounds takes on the fraction format without any
    // change here. The ranges are tested before the switch, so they win over a case for the same
    // code.
    if (IsIn(code, eUnitMeter, eUnitMillimeter) || IsIn(code, eUnitMeter2, eUnitInch2) ||
        IsIn(code, eUnitMeter3, eUnitGalImp) || IsIn(code, eUnitSecond, eUnitMillisecond)) {
        return kDecimalThenFraction;
    }
    switch (code) {
    case eUnitYard:
    case eUnitFeet: return kFractionThenDecimal;
    case eUnitInch: return kInchFormats;
    case eUnitBoolean: return kBooleanFormats;
    default: return kDecimalOnly;
    }
}

// Decimals for units whose standard format is decimal; getUnitStandardFormat settles the others
// before it asks. A code named nowhere here gets two decimals.
enUnitPrec StandardDecimals(int code) {
    if (IsIn(code, eUnitAbsKelvin, eUnitAbsGradRankine) || IsIn(code, eUnitDiffKelvin, eUnitDiffGradRankine) ||
        IsIn(code, eUnitJ, eUnitftlb)) {
        return eUnitPrec1;
    }
    switch (code) {
    case eUnitUndefined:
    case eUnitMillimeter:
    case eUnitMillimeter2:
    case eUnitMillimeter3:
    case eUnitGramm:
    case eUnitPascal:
    case eUnitMMpM:
    case eUnitAmpere:
    case eUnitDN:
    case eUnitPN:
    case eUnitText:
    case eUnitInteger: return eUnitPrec0;
    case eUnitDecimeter:
    case eUnitCentimeter:
    case eUnitDecimeter2:
    case eUnitCentimeter2:
    case eUnitDecimeter3:
    case eUnitLiter:
    case eUnitCentimeter3:
    case eUnitW:
    case eUnitKGpH:
    case eUnitHPascal:
    case eUnitMBar:
    case eUnitMpH:
    case eUnitProzent:
    case eUnitPromille:
    case eUnitAltGrad:
    case eUnitCMpM: return eUnitPrec1;
    default: return eUnitPrec2;
    }
}

CString Zeros(int count) { return CString(L'0', count); }

// Precision 0 is handled apart because the general form would leave a bare point, "0."; precision
// 3 gives "0.000".
CString DecimalSample(int precision) { return precision == 0 ? CString(L"0") : L"0." + Zeros(precision); }

// The denominator is 1 shifted left by the precision: 3 gives 8, hence "0 1/8". Precision 0 would
// give 1/1, so it shows a plain "0".
CString FractionSample(int precision) {
    return precision == 0 ? CString(L"0") : sformat(L"0 1/%d", 1 << precision);
}

}  // namespace

void getUnitFormatArray(CArray<enUnitFormat, const enUnitFormat&>& formats, enUnit code) {
    // The caller's array may hold the formats of another unit; without this they would stay in
    // front of the new ones.
    formats.RemoveAll();
    for (const enUnitFormat format : AllowedFormats(code)) formats.Add(format);
}

// Square and cubic inches keep the decimal standard: the feet-and-inches
// format of a length is not one of their formats.
void getUnitStandardFormat(enUnitFormat& format, enUnitPrec& precision, enUnit code) {
    switch (code) {
    case eUnitYard:
    case eUnitFeet:
    case eUnitYard2:
    case eUnitFeet2:
    case eUnitYard3:
    case eUnitFeet3:
        format = eUnitFormatFraction;
        precision = eUnitPrec2;
        return;
    case eUnitInch:
        format = eUnitFormatImperialArchitectural;
        precision = eUnitPrec2;
        return;
    case eUnitNPS:
        format = eUnitFormatFraction;
        precision = eUnitPrec0;
        return;
    case eUnitBoolean:
        format = eUnitFormatYesNo;
        precision = eUnitPrec0;
        return;
    default:
        format = eUnitFormatDecimal;
        precision = StandardDecimals(code);
    }
}

CString getUnitFormatName(enUnitFormat format) {
    // The check must come before the lookup, as a value outside the enum would index past the
    // table.
    if (format < eUnitFormatDecimal || format > eUnitFormatTrueFalse) return CString();
    return tresk::TranslateLibraryText(kFormatNames[format]);
}

CString getUnitPrecName(enUnitFormat format, enUnitPrec precision) {
    // A precision outside 0 to 8 must not reach the sample helpers, where it would become a repeat
    // count or a shift width. Such a value falls back to "0.00" or "0", without the feet and inch
    // marks. With precision 2, engineering gives 0'-0.00" and architectural 0'-0 1/4".
    const bool known = precision >= eUnitPrec0 && precision <= kLargestPrecision;
    switch (format) {
    case eUnitFormatDecimal:
    case eUnitFormatDecimalTrimmed: return DecimalSample(known ? precision : eUnitPrec2);
    case eUnitFormatFraction: return FractionSample(known ? precision : eUnitPrec0);
    case eUnitFormatImperialEngineering:
        return known ? L"0'-" + DecimalSample(precision) + L"\"" : DecimalSample(eUnitPrec2);
    case eUnitFormatImperialArchitectural:
        return known ? L"0'-" + FractionSample(precision) + L"\"" : FractionSample(eUnitPrec0);
    default: return CString();
    }
}

}  // namespace kovUnits
