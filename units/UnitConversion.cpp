// The conversion rule of every unit, written as the operations applied to
// the value in the order they are applied: the build keeps floating-point
// operations separate (no contraction), so each rule gives the same bits
// everywhere, whether evaluated while compiling or at run time.
#include <tresk/units/UnitConversion.h>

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

// A conversion rule: up to three multiplications or divisions by constant
// factors, applied to the value in the order given. Every rule is held as
// the same sequence of steps, x * m0 / d0 * m1 * m2 / d1, with 1.0 as the
// factor of each step it does not have: x * 1.0 and x / 1.0 are x for every
// x, so the sequence gives the bits of the rule's own order of operations
// without branching on the rule's shape.
class Rule {
public:
    static constexpr int kStepCount = 5;
    using Factors = std::array<double, kStepCount>;

    constexpr Rule Times(double factor) const { return With(factor, kMultiplication); }
    constexpr Rule Over(double factor) const { return With(factor, kDivision); }

    constexpr const Factors& GetFactors() const { return m_factors; }
    constexpr double Apply(double x) const {
        for (int step = 0; step < kStepCount; ++step) x = ApplyStep(step, x, m_factors[step]);
        return x;
    }

    static constexpr double ApplyStep(int step, double x, double factor) {
        return kStepKinds[step] == kMultiplication ? x * factor : x / factor;
    }

    // The steps up to the last one whose factor is not 1.0.
    constexpr int UsedSteps() const {
        int used = kStepCount;
        while (used > 0 && m_factors[used - 1] == 1.0) --used;
        return used;
    }

private:
    enum StepKind { kMultiplication, kDivision };
    static constexpr StepKind kStepKinds[kStepCount] = {kMultiplication, kDivision, kMultiplication, kMultiplication,
                                                        kDivision};

    // The factor takes the next step of its kind; a rule that does not fit
    // the sequence stops the build.
    constexpr Rule With(double factor, StepKind kind) const {
        int step = m_next;
        while (step < kStepCount && kStepKinds[step] != kind) ++step;
        if (step == kStepCount) throw "the rule does not fit the sequence of steps";
        Rule next = *this;
        next.m_factors[step] = factor;
        next.m_next = step + 1;
        return next;
    }

    Factors m_factors = {1.0, 1.0, 1.0, 1.0, 1.0};
    int m_next = 0;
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

// The rows of conversion cells: one per thousand 0 to 28 and one more for
// the thousand of the valve flow coefficients.
constexpr unsigned kGroupSize = tresk::units::kGroupSize;
constexpr unsigned kDirectThousands = eUnitGroupWaermeverlust / kGroupSize + 1;
constexpr unsigned kFlowCoefficientThousand = eUnitGroupKvsCv / kGroupSize;
constexpr unsigned kFlowCoefficientRow = kDirectThousands;
constexpr unsigned kRowCount = kFlowCoefficientRow + 1;

// The thousands other than these hold no rule.
constexpr bool HasRules(unsigned thousand) {
    return thousand < kDirectThousands || thousand == kFlowCoefficientThousand;
}

// For codes of thousands with rules.
constexpr unsigned RowOf(unsigned code) {
    const unsigned thousand = code / kGroupSize;
    return thousand == kFlowCoefficientThousand ? kFlowCoefficientRow : thousand;
}

// Codes below kLookupCodes have their cell at the position of their own
// value, so that one comparison checks both codes of a pair; those from the
// direct thousands up are codes without rules. The flow coefficients follow.
constexpr unsigned kLookupCodes = 1u << 15;
static_assert(kLookupCodes >= kDirectThousands * kGroupSize);
constexpr unsigned kPositionCount = kLookupCodes + kGroupSize;

// For codes of thousands with rules.
constexpr unsigned PositionOf(unsigned code) {
    return code < kLookupCodes ? code : kLookupCodes + code % kGroupSize;
}

// The conversion cells: group ids (with code 0 and the codes without rules
// above the direct thousands), which are no units; absolute temperatures,
// which convert by offsets; the codes of each row without a rule, which keep
// the value; then the rules of kRules in order.
constexpr unsigned kGroupIdCell = 0;
constexpr unsigned kTemperatureCell = 1;
constexpr unsigned kFirstKeepsValueCell = 2;
constexpr unsigned kFirstRuleCell = kFirstKeepsValueCell + kRowCount;
constexpr unsigned kCellCount = kFirstRuleCell + std::size(kRules);
static_assert(kCellCount <= 256, "a cell number fits a byte");

// Units convert into each other when their cells are in one row. Group ids
// are in none; absolute temperatures are in a row of their own.
constexpr unsigned char kNoRow = 255;
constexpr unsigned char kTemperatureRow = 254;
// The direct row of the cells the direct path does not convert from.
constexpr unsigned char kNoDirectRow = 253;

// The steps the direct path applies: the whole rule of all but a few units,
// whose conversions take the general path. Each step more costs every
// conversion an operation; each unit more on the general path costs a
// mispredicted branch where a run of conversions from one unit starts or
// ends.
constexpr int kDirectSteps = 3;

struct CellRows {
    unsigned char row;
    // The row the direct path converts the cell into: its own row, or
    // kNoDirectRow.
    unsigned char directRow;
};

// The cell of every position, and the rows, rules and f[c] by cell, each
// part in an array of its own so that a cell addresses every part directly.
struct Conversions {
    std::array<CellRows, kCellCount> rows{};
    std::array<double, kCellCount> oneInBase{};
    std::array<std::array<double, kCellCount>, Rule::kStepCount> factors{};
    std::array<unsigned char, kPositionCount> cellAt{};

    // The first `steps` steps of the cell's rule applied to x.
    template <int steps = Rule::kStepCount>
    constexpr double ToBase(unsigned cell, double x) const {
        for (int step = 0; step < steps; ++step) x = Rule::ApplyStep(step, x, factors[step][cell]);
        return x;
    }
};

constexpr Conversions BuildConversions() {
    Conversions conversions;
    for (unsigned code = 0; code < kDirectThousands * kGroupSize; ++code) {
        const unsigned cell = code % kGroupSize == 0 ? kGroupIdCell : kFirstKeepsValueCell + RowOf(code);
        conversions.cellAt[code] = static_cast<unsigned char>(cell);
    }
    for (unsigned remainder = 1; remainder < kGroupSize; ++remainder) {
        conversions.cellAt[kLookupCodes + remainder] = kFirstKeepsValueCell + kFlowCoefficientRow;
    }
    for (unsigned code = eUnitAbsKelvin; code <= eUnitAbsGradRankine; ++code) {
        conversions.cellAt[code] = kTemperatureCell;
    }

    conversions.rows[kGroupIdCell] = {kNoRow, kNoDirectRow};
    conversions.rows[kTemperatureCell] = {kTemperatureRow, kNoDirectRow};
    for (unsigned row = 0; row < kRowCount; ++row) {
        const auto rowNumber = static_cast<unsigned char>(row);
        conversions.rows[kFirstKeepsValueCell + row] = {rowNumber, rowNumber};
    }
    conversions.oneInBase.fill(1.0);
    for (auto& stepFactors : conversions.factors) stepFactors.fill(1.0);
    for (std::size_t i = 0; i < std::size(kRules); ++i) {
        const Rule& rule = kRules[i].rule;
        const auto code = static_cast<unsigned>(kRules[i].code);
        const std::size_t cell = kFirstRuleCell + i;
        conversions.cellAt[PositionOf(code)] = static_cast<unsigned char>(cell);
        const auto row = static_cast<unsigned char>(RowOf(code));
        conversions.rows[cell] = {row, rule.UsedSteps() <= kDirectSteps ? row : kNoDirectRow};
        conversions.oneInBase[cell] = OneOf(rule);
        for (int step = 0; step < Rule::kStepCount; ++step) conversions.factors[step][cell] = rule.GetFactors()[step];
    }
    return conversions;
}

constexpr Conversions kConversions = BuildConversions();

double ConvertToBase(double x, int code) {
    const auto unsignedCode = static_cast<unsigned>(code);
    if (!HasRules(unsignedCode / kGroupSize)) return x;
    const unsigned cell = kConversions.cellAt[PositionOf(unsignedCode)];
    return cell < kFirstRuleCell ? x : kConversions.ToBase(cell, x);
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

// The general path, right for every pair. Codes of different groups,
// negative codes and codes of thousands without rules (data types among
// them) have no conversion between them and keep the value; so does a pair
// with a group id.
double ConvertGeneral(double x, int from, int to) {
    const auto source = static_cast<unsigned>(from);
    const auto target = static_cast<unsigned>(to);
    const unsigned thousand = source / kGroupSize;
    if (source == target || !HasRules(thousand) || target / kGroupSize != thousand) return x;
    const unsigned sourceCell = kConversions.cellAt[PositionOf(source)];
    const unsigned targetCell = kConversions.cellAt[PositionOf(target)];
    if (sourceCell == kGroupIdCell || targetCell == kGroupIdCell) return x;
    if (sourceCell == kTemperatureCell || targetCell == kTemperatureCell) return ConvertTemperature(x, from, to);
    return kConversions.ToBase(sourceCell, x) / kConversions.oneInBase[targetCell];
}

// Most pairs of units of one group take the direct path: the same few
// operations for all of them behind branches that go the same way, so that
// a run of conversions between changing units does not stall on
// mispredicted branches. All other pairs take the general path.
double ConvertBetween(double x, int from, int to) {
    const auto source = static_cast<unsigned>(from);
    const auto target = static_cast<unsigned>(to);
    if ((source | target) >= kLookupCodes || source == target) [[unlikely]] return ConvertGeneral(x, from, to);
    const unsigned sourceCell = kConversions.cellAt[source];
    const unsigned targetCell = kConversions.cellAt[target];
    if (kConversions.rows[sourceCell].directRow != kConversions.rows[targetCell].row) [[unlikely]] {
        return ConvertGeneral(x, from, to);
    }
    return kConversions.ToBase<kDirectSteps>(sourceCell, x) / kConversions.oneInBase[targetCell];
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
