// The conversion rule of every unit, written as the operations applied to
// the value in the order they are applied: the build keeps floating-point
// operations separate (no contraction), so each rule gives the same bits
// everywhere.
#include <tresk/units/UnitConversion.h>

#include <cmath>

#include <tresk/units/UnitSetting.h>
#include <tresk/units/UnitTable.h>

namespace kovUnits {
namespace {

using tresk::units::GroupOf;
using tresk::units::IsGroupId;

constexpr double kYardsPerMeter = 1.093613298;
constexpr double kFeetPerMeter = 3.280839895;
constexpr double kMetersPerInch = 0.0254;
constexpr double kSquareFeetPerSquareMeter = kFeetPerMeter * kFeetPerMeter;
constexpr double kCubicFeetPerCubicMeter = kFeetPerMeter * kFeetPerMeter * kFeetPerMeter;
constexpr double kCubicYardsPerCubicMeter = kYardsPerMeter * kYardsPerMeter * kYardsPerMeter;
constexpr double kCaloriesPerJoule = 0.23884589662749595;
constexpr double kBtuPerJoule = 0.0009478171203133172;
constexpr double kCaloriesPerJouleShort = 0.238845897;
constexpr double kBtuPerJouleShort = 0.000947817;
constexpr double kKilocaloriesPerHourPerKilowatt = 859.8452279;
constexpr double kBtuPerHourPerKilowatt = 3412.141633128;
constexpr double kWattsPerBtuPerHour = 0.29307107017221723;
constexpr double kUsGallonsPerCubicMeter = 264.172052358;
constexpr double kUkGallonsPerCubicMeter = 219.969248299;
constexpr double kPoundsPerKilogram = 2.204622622;
constexpr double kRankinePerKelvin = 1.8;
constexpr double kKelvinAtZeroCelsius = 273.15;
constexpr double kRankineAtZeroFahrenheit = 459.67;

// The length rules of a yard and a foot applied to 1.0.
constexpr double kMetersPerYard = 1.0 / kYardsPerMeter;
constexpr double kMetersPerFoot = 1.0 / kFeetPerMeter;
constexpr double Cube(double value) { return value * value * value; }

constexpr double ConvertToBase(double x, int code);

// f[c] of the rules: a rule applied to 1.0.
constexpr double OneInBase(int code) { return ConvertToBase(1.0, code); }

constexpr double ConvertToBase(double x, int code) {
    switch (code) {
    case eUnitDecimeter: return x * 0.1;
    case eUnitCentimeter: return x / 100;
    case eUnitMillimeter: return x / 1000;
    case eUnitYard: return x / kYardsPerMeter;
    case eUnitFeet: return x / kFeetPerMeter;
    case eUnitInch: return x * kMetersPerInch;

    case eUnitDecimeter2: return x / 100;
    case eUnitCentimeter2: return x / 100 / 100;
    case eUnitMillimeter2: return x / 1000000;
    case eUnitYard2: return x * (kMetersPerYard * kMetersPerYard);
    case eUnitFeet2: return x * (kMetersPerFoot * kMetersPerFoot);
    case eUnitInch2: return x * (kMetersPerInch * kMetersPerInch);

    case eUnitDecimeter3:
    case eUnitLiter: return x / 1000;
    case eUnitCentimeter3: return x / 1000000;
    case eUnitMillimeter3: return x / Cube(1000);
    case eUnitYard3: return x / Cube(1 / kMetersPerYard);
    case eUnitFeet3: return x / Cube(1 / kMetersPerFoot);
    case eUnitInch3: return x / Cube(1 / kMetersPerInch);
    case eUnitGalUS: return x / 1000 * 3.785;
    case eUnitGalImp: return x / 1000 * 4.546;

    case eUnitGramm: return x / 1000;
    case eUnitTonne: return x * 1000;
    case eUnitPound: return x * 453.59237 / 1000;
    case eUnitOunce: return x * 28.349523 / 1000;

    case eUnitDiffFahrenheit:
    case eUnitDiffGradRankine: return x / kRankinePerKelvin;

    case eUnitKW: return x * 1000;
    case eUnitMW: return x * 1000000;
    case eUnitKCALpH: return x * 1000 / kCaloriesPerJoule / 3600;
    case eUnitCALpS: return x / kCaloriesPerJoule;
    case eUnitBTUpH: return x / kBtuPerJoule / 3600;
    case eUnitBTUpS: return x / kBtuPerJoule;

    case eUnitKWpM2: return x * 1000;
    case eUnitWpCM2: return x * 100 * 100;
    case eUnitKCALpM2xH: return x * 1000 / kKilocaloriesPerHourPerKilowatt;
    case eUnitKCALpFT2xH: return kSquareFeetPerSquareMeter * (x * 1000 / kKilocaloriesPerHourPerKilowatt);
    case eUnitBTUpFT2xH: return kSquareFeetPerSquareMeter * (x * 1000 / kBtuPerHourPerKilowatt);
    case eUnitBTUpFT2xS: return OneInBase(eUnitBTUpFT2xH) * x * 3600;

    case eUnitCALpCMxSxC: return x * 100 / kCaloriesPerJouleShort;
    case eUnitKCALpMxHxC: return x * 1000 / kCaloriesPerJouleShort / 3600;
    case eUnitKCALpFTxHxC: return x * 4186.799993470267 / 3600 * kFeetPerMeter;
    case eUnitBTUpFTxHxF: return x * kRankinePerKelvin * kWattsPerBtuPerHour * kFeetPerMeter;
    case eUnitBTUpFTxSxF: return OneInBase(eUnitBTUpFTxHxF) * x * 3600;

    case eUnitKCALpM2xHxC: return x * 1000 / kKilocaloriesPerHourPerKilowatt;
    case eUnitKCALpFT2xHxC: return OneInBase(eUnitKCALpM2xHxC) * x * kSquareFeetPerSquareMeter;
    case eUnitBTUpFT2xHxF: return kSquareFeetPerSquareMeter * (x * kWattsPerBtuPerHour * kRankinePerKelvin);
    case eUnitBTUpFT2xSxF: return OneInBase(eUnitBTUpFT2xHxF) * x * 3600;

    case eUnitM2xHxCpKCAL: return x / OneInBase(eUnitKCALpM2xHxC);
    case eUnitFT2xHxCpKCAL: return x / OneInBase(eUnitKCALpFT2xHxC);
    case eUnitFT2xHxFpBTU: return x / OneInBase(eUnitBTUpFT2xHxF);
    case eUnitFT2xSxFpBTU: return x / OneInBase(eUnitBTUpFT2xSxF);

    case eUnitMinute: return x * 60;
    case eUnitHour: return x * 3600;
    case eUnitMillisecond: return x / 1000;

    case eUnitWHpKGxK:
    case eUnitWHpKGxC: return x * 3600 / 1000;
    case eUnitBTUpLBxF:
    case eUnitBTUpLBxR: return x * kRankinePerKelvin * 1.055055853 / 0.45359237;

    case eUnitWpFT3: return x * kCubicFeetPerCubicMeter;
    case eUnitKJpM3xS: return x * 1000;
    case eUnitKJpFT3xS: return kCubicFeetPerCubicMeter * (x * 1000);
    case eUnitBTUpM3xH: return x * 1000 / kBtuPerHourPerKilowatt;
    case eUnitBTUpFT3xH: return kCubicFeetPerCubicMeter * OneInBase(eUnitBTUpM3xH) * x;

    case eUnitM3pS: return x * 3600;
    case eUnitLpS:
    case eUnitDeciM3pS: return x * 3600 / 1000;
    case eUnitLpMin:
    case eUnitDeciM3pMin: return x * 60 / 1000;
    case eUnitLpH:
    case eUnitDeciM3pH: return x / 1000;
    case eUnitFT3pH: return x / kCubicFeetPerCubicMeter;
    case eUnitFT3pS: return x * 3600 / kCubicFeetPerCubicMeter;
    case eUnitYD3pH: return x / kCubicYardsPerCubicMeter;
    case eUnitYD3pS: return x * 3600 / kCubicYardsPerCubicMeter;
    case eUnitGALUSpH: return x / kUsGallonsPerCubicMeter;
    case eUnitGALUSpMIN: return x * 60 / kUsGallonsPerCubicMeter;
    case eUnitGALUSpS: return x * 3600 / kUsGallonsPerCubicMeter;
    case eUnitGALUKpH: return x / kUkGallonsPerCubicMeter;
    case eUnitGALUKpMIN: return x * 60 / kUkGallonsPerCubicMeter;
    case eUnitGALUKpS: return x * 3600 / kUkGallonsPerCubicMeter;
    case eUnitM3pMin: return x * 60;

    case eUnitKGpMIN: return x * 60;
    case eUnitKGpS: return x * 3600;
    case eUnitLBpH: return x / kPoundsPerKilogram;
    case eUnitLBpMIN: return x * 60 / kPoundsPerKilogram;
    case eUnitLBpS: return x * 3600 / kPoundsPerKilogram;
    case eUnitTpH: return x * 1000;
    case eUnitTpMIN: return x * 60 * 1000;
    case eUnitTpS: return x * 3600 * 1000;

    // The divisor is the double next above 0.36.
    case eUnitM3pHM2: return x * 1000 / 0.36000000000000004;

    case eUnitHPapM:
    case eUnitMbarpM: return x * 100;

    case eUnitHPascal:
    case eUnitMBar: return x * 100;
    case eUnitKPascal: return x * 1000;
    case eUnitBar: return x * 1000 * 100;
    case eUnitTorr: return x / 0.0075006182704;
    case eUnitPsi: return x / 0.00014503773773;
    case eUnitMPascal: return x * 1000000;
    case eUnitMmWassersaeule: return x * 9.80665;
    case eUnitMWassersaeule: return x * 9806.65;

    case eUnitKGpCM3: return x * 1000000;
    case eUnitKGpL: return x * 1000;
    case eUnitLBpFT3: return kCubicFeetPerCubicMeter * x / kPoundsPerKilogram;
    case eUnitLBpYD3: return kCubicYardsPerCubicMeter * x / kPoundsPerKilogram;

    case eUnitMpH: return x / 3600;
    case eUnitFTpS: return x / kFeetPerMeter;
    case eUnitYDpS: return x / kYardsPerMeter;

    case eUnitPromille: return x / 10;
    case eUnitEins: return x * 100;

    case eUnitNeuGrad: return x * 0.9;
    case eUnitBogenmass: return x * 180 / 3.141592653589793;

    case eUnitCMpM: return x * 10;
    case eUnitMpM: return x * 1000;

    case eUnitkJ: return x * 1000;
    case eUnitMJ: return x * 1000000;
    case eUnitWh: return x * 3600;
    case eUnitkWh: return x * 3600 * 1000;
    case eUnitCal: return x / kCaloriesPerJouleShort;
    case eUnitkCal: return x / kCaloriesPerJouleShort * 1000;
    case eUnitBTU: return x / kBtuPerJouleShort;
    case eUnitftlb: return x * 1.355817948;

    case eUnitkWpM: return x * 1000;

    case eUnitUSgpmAt1psi: return x * 0.857;

    // Base units, units equal to their base unit and codes without a rule.
    default: return x;
    }
}

double ConvertTemperature(double x, int from, int to) {
    switch (from) {
    case eUnitAbsKelvin:
        switch (to) {
        case eUnitAbsGradCelsius: return x - kKelvinAtZeroCelsius;
        case eUnitAbsFahrenheit: return x * kRankinePerKelvin - kRankineAtZeroFahrenheit;
        case eUnitAbsGradRankine: return x * kRankinePerKelvin;
        }
        break;
    case eUnitAbsGradCelsius:
        switch (to) {
        case eUnitAbsKelvin: return x + kKelvinAtZeroCelsius;
        case eUnitAbsFahrenheit: return (x + kKelvinAtZeroCelsius) * kRankinePerKelvin - kRankineAtZeroFahrenheit;
        case eUnitAbsGradRankine: return (x + kKelvinAtZeroCelsius) * kRankinePerKelvin;
        }
        break;
    case eUnitAbsFahrenheit:
        switch (to) {
        case eUnitAbsKelvin: return (x + kRankineAtZeroFahrenheit) / kRankinePerKelvin;
        case eUnitAbsGradCelsius: return (x + kRankineAtZeroFahrenheit) / kRankinePerKelvin - kKelvinAtZeroCelsius;
        case eUnitAbsGradRankine: return x + kRankineAtZeroFahrenheit;
        }
        break;
    case eUnitAbsGradRankine:
        switch (to) {
        case eUnitAbsKelvin: return x / kRankinePerKelvin;
        case eUnitAbsGradCelsius: return x / kRankinePerKelvin - kKelvinAtZeroCelsius;
        case eUnitAbsFahrenheit: return x - kRankineAtZeroFahrenheit;
        }
        break;
    }
    return x;
}

double Translate(double x, int from, int to) {
    if (from == to || from >= tresk::units::kFirstDataType || to >= tresk::units::kFirstDataType) return x;
    const int group = GroupOf(from);
    if (group != GroupOf(to) || IsGroupId(from) || IsGroupId(to)) return x;
    if (group == eUnitGroupTemperatur) return ConvertTemperature(x, from, to);
    return ConvertToBase(x, from) / OneInBase(to);
}

}  // namespace

double convertToBaseUnit(const double& x, enUnit code) { return ConvertToBase(x, code); }

double unitTrans(const double& x, enUnit from, enUnit to) { return Translate(x, from, to); }

double unitTransB2T(const double& x, const kovUnitSetting* setting) {
    return setting ? Translate(x, setting->baseUnit, setting->targetUnit) : x;
}

double base2TargetVal(double x, const kovUnitSetting* setting) {
    if (!setting) return 0.0;
    const double scale = std::pow(10.0, static_cast<double>(setting->targetPrecision));
    return std::floor(Translate(x, setting->baseUnit, setting->targetUnit) * scale + 0.5) / scale;
}

double target2BaseVal(double x, const kovUnitSetting* setting) {
    return setting ? Translate(x, setting->targetUnit, setting->baseUnit) : 0.0;
}

}  // namespace kovUnits
