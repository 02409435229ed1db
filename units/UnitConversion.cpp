// The conversion rule of every unit, written as the operations applied to
// the value in the order they are applied: the build keeps floating-point
// operations separate (no contraction), so each rule gives the same bits
// everywhere, whether evaluated while compiling or at run time.
#include <tresk/units/UnitConversion.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include <tresk/units/UnitSetting.h>
#include <tresk/units/UnitTable.h>

namespace kovUnits {
namespace {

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

// The operations of a rule. A rule's shape holds them two bits each, the
// first in the low bits, and 0 after the last.
enum Operation : unsigned { kTimes = 1, kOver = 2 };

// A conversion rule: up to three multiplications or divisions by constant
// factors, applied to the value in the order given.
class Rule {
public:
    constexpr Rule Times(double factor) const { return With(factor, kTimes); }
    constexpr Rule Over(double factor) const { return With(factor, kOver); }

    constexpr double Apply(double x) const { return Evaluate(m_shape, x, m_factors[0], m_factors[1], m_factors[2]); }

    constexpr unsigned GetShape() const { return m_shape; }
    constexpr double GetFactor(int index) const { return m_factors[index]; }

    // A rule of this shape with these factors applied to x, one operation
    // after the other.
    static constexpr double Evaluate(unsigned shape, double x, double f0, double f1, double f2) {
        if (shape == 0) return x;
        x = (shape & 3u) == kOver ? x / f0 : x * f0;
        if (shape < 1u << 2) return x;
        x = (shape >> 2 & 3u) == kOver ? x / f1 : x * f1;
        if (shape < 1u << 4) return x;
        return (shape >> 4) == kOver ? x / f2 : x * f2;
    }

private:
    constexpr Rule With(double factor, Operation operation) const {
        Rule next = *this;
        next.m_factors[m_count] = factor;
        next.m_shape = m_shape | operation << 2 * m_count;
        ++next.m_count;
        return next;
    }

    double m_factors[3] = {};
    unsigned m_shape = 0;
    int m_count = 0;
};

constexpr Rule Value;

// f[c]: the rule of a unit applied to 1.0.
constexpr double OneOf(const Rule& rule) { return rule.Apply(1.0); }

constexpr double kMetersPerYard = OneOf(Value.Over(kYardsPerMeter));
constexpr double kMetersPerFoot = OneOf(Value.Over(kFeetPerMeter));
constexpr double Cube(double value) { return value * value * value; }

// The rules other rules are built on.
constexpr Rule kBtuPerSquareFootHour = Value.Times(1000).Over(kBtuPerHourPerKilowatt).Times(kSquareFeetPerSquareMeter);
constexpr Rule kBtuPerFootHourFahrenheit =
    Value.Times(kRankinePerKelvin).Times(kWattsPerBtuPerHour).Times(kFeetPerMeter);
constexpr Rule kKilocaloriesPerSquareMeterHourCelsius = Value.Times(1000).Over(kKilocaloriesPerHourPerKilowatt);
constexpr Rule kKilocaloriesPerSquareFootHourCelsius =
    Value.Times(OneOf(kKilocaloriesPerSquareMeterHourCelsius)).Times(kSquareFeetPerSquareMeter);
constexpr Rule kBtuPerSquareFootHourFahrenheit =
    Value.Times(kWattsPerBtuPerHour).Times(kRankinePerKelvin).Times(kSquareFeetPerSquareMeter);
constexpr Rule kBtuPerSquareFootSecondFahrenheit =
    Value.Times(OneOf(kBtuPerSquareFootHourFahrenheit)).Times(3600);
constexpr Rule kBtuPerCubicMeterHour = Value.Times(1000).Over(kBtuPerHourPerKilowatt);

struct UnitRule {
    enUnit code;
    Rule rule;
};

// Rules written as "factor × (...)" are applied with the factor last:
// a product of two doubles does not depend on their order. Units missing
// here (base units, units equal to their base unit, codes of groups whose
// members are different quantities) keep the value.
constexpr UnitRule kRules[] = {
    {eUnitDecimeter, Value.Times(0.1)},
    {eUnitCentimeter, Value.Over(100)},
    {eUnitMillimeter, Value.Over(1000)},
    {eUnitYard, Value.Over(kYardsPerMeter)},
    {eUnitFeet, Value.Over(kFeetPerMeter)},
    {eUnitInch, Value.Times(kMetersPerInch)},

    {eUnitDecimeter2, Value.Over(100)},
    {eUnitCentimeter2, Value.Over(100).Over(100)},
    {eUnitMillimeter2, Value.Over(1000000)},
    {eUnitYard2, Value.Times(kMetersPerYard * kMetersPerYard)},
    {eUnitFeet2, Value.Times(kMetersPerFoot * kMetersPerFoot)},
    {eUnitInch2, Value.Times(kMetersPerInch * kMetersPerInch)},

    {eUnitDecimeter3, Value.Over(1000)},
    {eUnitLiter, Value.Over(1000)},
    {eUnitCentimeter3, Value.Over(1000000)},
    {eUnitMillimeter3, Value.Over(Cube(1000))},
    {eUnitYard3, Value.Over(Cube(1 / kMetersPerYard))},
    {eUnitFeet3, Value.Over(Cube(1 / kMetersPerFoot))},
    {eUnitInch3, Value.Over(Cube(1 / kMetersPerInch))},
    {eUnitGalUS, Value.Over(1000).Times(3.785)},
    {eUnitGalImp, Value.Over(1000).Times(4.546)},

    {eUnitGramm, Value.Over(1000)},
    {eUnitTonne, Value.Times(1000)},
    {eUnitPound, Value.Times(453.59237).Over(1000)},
    {eUnitOunce, Value.Times(28.349523).Over(1000)},

    {eUnitDiffFahrenheit, Value.Over(kRankinePerKelvin)},
    {eUnitDiffGradRankine, Value.Over(kRankinePerKelvin)},

    {eUnitKW, Value.Times(1000)},
    {eUnitMW, Value.Times(1000000)},
    {eUnitKCALpH, Value.Times(1000).Over(kCaloriesPerJoule).Over(3600)},
    {eUnitCALpS, Value.Over(kCaloriesPerJoule)},
    {eUnitBTUpH, Value.Over(kBtuPerJoule).Over(3600)},
    {eUnitBTUpS, Value.Over(kBtuPerJoule)},

    {eUnitKWpM2, Value.Times(1000)},
    {eUnitWpCM2, Value.Times(100).Times(100)},
    {eUnitKCALpM2xH, Value.Times(1000).Over(kKilocaloriesPerHourPerKilowatt)},
    {eUnitKCALpFT2xH, Value.Times(1000).Over(kKilocaloriesPerHourPerKilowatt).Times(kSquareFeetPerSquareMeter)},
    {eUnitBTUpFT2xH, kBtuPerSquareFootHour},
    {eUnitBTUpFT2xS, Value.Times(OneOf(kBtuPerSquareFootHour)).Times(3600)},

    {eUnitCALpCMxSxC, Value.Times(100).Over(kCaloriesPerJouleShort)},
    {eUnitKCALpMxHxC, Value.Times(1000).Over(kCaloriesPerJouleShort).Over(3600)},
    {eUnitKCALpFTxHxC, Value.Times(4186.799993470267).Over(3600).Times(kFeetPerMeter)},
    {eUnitBTUpFTxHxF, kBtuPerFootHourFahrenheit},
    {eUnitBTUpFTxSxF, Value.Times(OneOf(kBtuPerFootHourFahrenheit)).Times(3600)},

    {eUnitKCALpM2xHxC, kKilocaloriesPerSquareMeterHourCelsius},
    {eUnitKCALpFT2xHxC, kKilocaloriesPerSquareFootHourCelsius},
    {eUnitBTUpFT2xHxF, kBtuPerSquareFootHourFahrenheit},
    {eUnitBTUpFT2xSxF, kBtuPerSquareFootSecondFahrenheit},

    {eUnitM2xHxCpKCAL, Value.Over(OneOf(kKilocaloriesPerSquareMeterHourCelsius))},
    {eUnitFT2xHxCpKCAL, Value.Over(OneOf(kKilocaloriesPerSquareFootHourCelsius))},
    {eUnitFT2xHxFpBTU, Value.Over(OneOf(kBtuPerSquareFootHourFahrenheit))},
    {eUnitFT2xSxFpBTU, Value.Over(OneOf(kBtuPerSquareFootSecondFahrenheit))},

    {eUnitMinute, Value.Times(60)},
    {eUnitHour, Value.Times(3600)},
    {eUnitMillisecond, Value.Over(1000)},

    {eUnitWHpKGxK, Value.Times(3600).Over(1000)},
    {eUnitWHpKGxC, Value.Times(3600).Over(1000)},
    {eUnitBTUpLBxF, Value.Times(kRankinePerKelvin).Times(1.055055853).Over(0.45359237)},
    {eUnitBTUpLBxR, Value.Times(kRankinePerKelvin).Times(1.055055853).Over(0.45359237)},

    {eUnitWpFT3, Value.Times(kCubicFeetPerCubicMeter)},
    {eUnitKJpM3xS, Value.Times(1000)},
    {eUnitKJpFT3xS, Value.Times(1000).Times(kCubicFeetPerCubicMeter)},
    {eUnitBTUpM3xH, kBtuPerCubicMeterHour},
    {eUnitBTUpFT3xH, Value.Times(kCubicFeetPerCubicMeter * OneOf(kBtuPerCubicMeterHour))},

    {eUnitM3pS, Value.Times(3600)},
    {eUnitLpS, Value.Times(3600).Over(1000)},
    {eUnitLpMin, Value.Times(60).Over(1000)},
    {eUnitLpH, Value.Over(1000)},
    {eUnitFT3pH, Value.Over(kCubicFeetPerCubicMeter)},
    {eUnitFT3pS, Value.Times(3600).Over(kCubicFeetPerCubicMeter)},
    {eUnitYD3pH, Value.Over(kCubicYardsPerCubicMeter)},
    {eUnitYD3pS, Value.Times(3600).Over(kCubicYardsPerCubicMeter)},
    {eUnitGALUSpH, Value.Over(kUsGallonsPerCubicMeter)},
    {eUnitGALUSpMIN, Value.Times(60).Over(kUsGallonsPerCubicMeter)},
    {eUnitGALUSpS, Value.Times(3600).Over(kUsGallonsPerCubicMeter)},
    {eUnitGALUKpH, Value.Over(kUkGallonsPerCubicMeter)},
    {eUnitGALUKpMIN, Value.Times(60).Over(kUkGallonsPerCubicMeter)},
    {eUnitGALUKpS, Value.Times(3600).Over(kUkGallonsPerCubicMeter)},
    {eUnitM3pMin, Value.Times(60)},
    {eUnitDeciM3pH, Value.Over(1000)},
    {eUnitDeciM3pMin, Value.Times(60).Over(1000)},
    {eUnitDeciM3pS, Value.Times(3600).Over(1000)},

    {eUnitKGpMIN, Value.Times(60)},
    {eUnitKGpS, Value.Times(3600)},
    {eUnitLBpH, Value.Over(kPoundsPerKilogram)},
    {eUnitLBpMIN, Value.Times(60).Over(kPoundsPerKilogram)},
    {eUnitLBpS, Value.Times(3600).Over(kPoundsPerKilogram)},
    {eUnitTpH, Value.Times(1000)},
    {eUnitTpMIN, Value.Times(60).Times(1000)},
    {eUnitTpS, Value.Times(3600).Times(1000)},

    // The divisor is the double next above 0.36.
    {eUnitM3pHM2, Value.Times(1000).Over(0.36000000000000004)},

    {eUnitHPapM, Value.Times(100)},
    {eUnitMbarpM, Value.Times(100)},

    {eUnitHPascal, Value.Times(100)},
    {eUnitMBar, Value.Times(100)},
    {eUnitKPascal, Value.Times(1000)},
    {eUnitBar, Value.Times(1000).Times(100)},
    {eUnitTorr, Value.Over(0.0075006182704)},
    {eUnitPsi, Value.Over(0.00014503773773)},
    {eUnitMPascal, Value.Times(1000000)},
    {eUnitMmWassersaeule, Value.Times(9.80665)},
    {eUnitMWassersaeule, Value.Times(9806.65)},

    {eUnitKGpCM3, Value.Times(1000000)},
    {eUnitKGpL, Value.Times(1000)},
    {eUnitLBpFT3, Value.Times(kCubicFeetPerCubicMeter).Over(kPoundsPerKilogram)},
    {eUnitLBpYD3, Value.Times(kCubicYardsPerCubicMeter).Over(kPoundsPerKilogram)},

    {eUnitMpH, Value.Over(3600)},
    {eUnitFTpS, Value.Over(kFeetPerMeter)},
    {eUnitYDpS, Value.Over(kYardsPerMeter)},

    {eUnitPromille, Value.Over(10)},
    {eUnitEins, Value.Times(100)},

    {eUnitNeuGrad, Value.Times(0.9)},
    {eUnitBogenmass, Value.Times(180).Over(3.141592653589793)},

    {eUnitCMpM, Value.Times(10)},
    {eUnitMpM, Value.Times(1000)},

    {eUnitkJ, Value.Times(1000)},
    {eUnitMJ, Value.Times(1000000)},
    {eUnitWh, Value.Times(3600)},
    {eUnitkWh, Value.Times(3600).Times(1000)},
    {eUnitCal, Value.Over(kCaloriesPerJouleShort)},
    {eUnitkCal, Value.Over(kCaloriesPerJouleShort).Times(1000)},
    {eUnitBTU, Value.Over(kBtuPerJouleShort)},
    {eUnitftlb, Value.Times(1.355817948)},

    {eUnitkWpM, Value.Times(1000)},

    {eUnitUSgpmAt1psi, Value.Times(0.857)},
};

// The entries of the conversion cells: group ids (and code 0), which are no
// units; absolute temperatures, which convert by offsets; codes without a
// rule, which keep the value; then the rules of kRules in order.
enum : unsigned char { kGroupIdCell, kTemperatureCell, kKeepsValueCell, kFirstRuleCell };
constexpr int kConversionCount = kFirstRuleCell + static_cast<int>(std::size(kRules));

// The rules and their f[c] by cell, each part in an array of its own so that
// a cell addresses every part directly.
struct Conversions {
    std::array<unsigned char, kConversionCount> shape{};
    std::array<double, kConversionCount> first{};
    std::array<double, kConversionCount> second{};
    std::array<double, kConversionCount> third{};
    std::array<double, kConversionCount> oneInBase{};

    constexpr double ToBase(unsigned cell, double x) const {
        return Rule::Evaluate(shape[cell], x, first[cell], second[cell], third[cell]);
    }
};

constexpr Conversions BuildConversions() {
    Conversions conversions;
    conversions.oneInBase.fill(1.0);
    for (std::size_t i = 0; i < std::size(kRules); ++i) {
        const Rule& rule = kRules[i].rule;
        const std::size_t cell = kFirstRuleCell + i;
        conversions.shape[cell] = static_cast<unsigned char>(rule.GetShape());
        conversions.first[cell] = rule.GetFactor(0);
        conversions.second[cell] = rule.GetFactor(1);
        conversions.third[cell] = rule.GetFactor(2);
        conversions.oneInBase[cell] = OneOf(rule);
    }
    return conversions;
}

constexpr Conversions kConversions = BuildConversions();

// The cell of every code of the thousands 0 to 28, by code, and of the
// thousand of the valve flow coefficients in one more row. Looking a code up
// is then one load, so a conversion's operations start early.
constexpr unsigned kGroupSize = tresk::units::kGroupSize;
constexpr unsigned kDirectThousands = eUnitGroupWaermeverlust / kGroupSize + 1;
constexpr unsigned kFlowCoefficientThousand = eUnitGroupKvsCv / kGroupSize;
constexpr unsigned kFlowCoefficientRow = kDirectThousands;
using ConversionCells = std::array<unsigned char, (kFlowCoefficientRow + 1) * kGroupSize>;

constexpr unsigned CellPosition(int code) {
    const unsigned thousand = static_cast<unsigned>(code) / kGroupSize;
    const unsigned row = thousand == kFlowCoefficientThousand ? kFlowCoefficientRow : thousand;
    return row * kGroupSize + static_cast<unsigned>(code) % kGroupSize;
}

constexpr ConversionCells BuildCells() {
    ConversionCells cells{};
    cells.fill(kKeepsValueCell);
    for (unsigned row = 0; row <= kFlowCoefficientRow; ++row) cells[row * kGroupSize] = kGroupIdCell;
    for (int code = eUnitAbsKelvin; code <= eUnitAbsGradRankine; ++code) cells[CellPosition(code)] = kTemperatureCell;
    for (std::size_t i = 0; i < std::size(kRules); ++i) {
        cells[CellPosition(kRules[i].code)] = static_cast<unsigned char>(kFirstRuleCell + i);
    }
    return cells;
}

constexpr ConversionCells kCells = BuildCells();

// The thousands other than these hold no rule.
constexpr bool HasRules(unsigned thousand) {
    return thousand < kDirectThousands || thousand == kFlowCoefficientThousand;
}

double ConvertToBase(double x, int code) {
    const unsigned thousand = static_cast<unsigned>(code) / kGroupSize;
    if (!HasRules(thousand)) return x;
    return kConversions.ToBase(kCells[CellPosition(code)], x);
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

// Codes of different groups, negative codes and codes of thousands without
// rules (data types among them) have no conversion between them and keep the
// value; so does a pair with a group id.
double ConvertBetween(double x, int from, int to) {
    const unsigned source = static_cast<unsigned>(from);
    const unsigned target = static_cast<unsigned>(to);
    const unsigned thousand = source / kGroupSize;
    const unsigned sourceRemainder = source - thousand * kGroupSize;
    // Wraps above the group size when `to` lies in another thousand.
    const unsigned targetRemainder = target - thousand * kGroupSize;
    if ((sourceRemainder == targetRemainder) | (targetRemainder >= kGroupSize)) return x;
    unsigned sourcePosition = source;
    unsigned targetPosition = target;
    if (source >= kDirectThousands * kGroupSize) {
        if (thousand != kFlowCoefficientThousand) return x;
        sourcePosition = kFlowCoefficientRow * kGroupSize + sourceRemainder;
        targetPosition = kFlowCoefficientRow * kGroupSize + targetRemainder;
    }
    const unsigned sourceCell = kCells[sourcePosition];
    const unsigned targetCell = kCells[targetPosition];
    if (std::min(sourceCell, targetCell) < kKeepsValueCell) {
        if (sourceCell == kGroupIdCell || targetCell == kGroupIdCell) return x;
        return ConvertTemperature(x, from, to);
    }
    return kConversions.ToBase(sourceCell, x) / kConversions.oneInBase[targetCell];
}

}  // namespace

double convertToBaseUnit(const double& x, enUnit code) { return ConvertToBase(x, code); }

double unitTrans(const double& x, enUnit from, enUnit to) { return ConvertBetween(x, from, to); }

double unitTransB2T(const double& x, const kovUnitSetting* setting) {
    return setting ? ConvertBetween(x, setting->baseUnit, setting->targetUnit) : x;
}

double base2TargetVal(double x, const kovUnitSetting* setting) {
    if (!setting) return 0.0;
    const double scale = std::pow(10.0, static_cast<double>(setting->targetPrecision));
    return std::floor(ConvertBetween(x, setting->baseUnit, setting->targetUnit) * scale + 0.5) / scale;
}

double target2BaseVal(double x, const kovUnitSetting* setting) {
    return setting ? ConvertBetween(x, setting->targetUnit, setting->baseUnit) : 0.0;
}

}  // namespace kovUnits
