// The library's convertible units as UDUNITS-2 spells them. Temperature
// differences have no units of their own there: kelvin and rankine serve.
#include "UdunitsUnits.h"

#include <cstdio>
#include <cstdlib>

namespace tresk::bench {
namespace {

// Lists the convertible unit codes with text that ut_parse accepts, and opens the one unit system
// that text is parsed in. Both benchmarks walk the table through ConvertibleUnits and parse each
// spelling with UdunitsSystem, so a spelling the database lacks ends the program there.
// UnitConversionBench pairs entries whose code divided by 1000 agrees, so spellings in such a
// group must share a dimension. Differences use K and degR because degC and degF carry an offset:
// 10 degC converts to 283.15 K, while a difference of 10 must stay 10. Denominators need their
// brackets, as W/m.K would read as (W/m).K.
constexpr UdunitsUnit kUnits[] = {
    {eUnitMeter, "m"}, {eUnitDecimeter, "dm"}, {eUnitCentimeter, "cm"}, {eUnitMillimeter, "mm"},
    {eUnitYard, "yd"}, {eUnitFeet, "ft"}, {eUnitInch, "in"},

    {eUnitMeter2, "m2"}, {eUnitDecimeter2, "dm2"}, {eUnitCentimeter2, "cm2"}, {eUnitMillimeter2, "mm2"},
    {eUnitYard2, "yd2"}, {eUnitFeet2, "ft2"}, {eUnitInch2, "in2"},

    {eUnitMeter3, "m3"}, {eUnitDecimeter3, "dm3"}, {eUnitLiter, "L"}, {eUnitCentimeter3, "cm3"},
    {eUnitMillimeter3, "mm3"}, {eUnitYard3, "yd3"}, {eUnitFeet3, "ft3"}, {eUnitInch3, "in3"},
    {eUnitGalUS, "gallon"}, {eUnitGalImp, "UK_liquid_gallon"},

    {eUnitKilogramm, "kg"}, {eUnitGramm, "g"}, {eUnitTonne, "t"}, {eUnitPound, "lb"},
    {eUnitOunce, "avoirdupois_ounce"},

    {eUnitAbsKelvin, "K"}, {eUnitAbsGradCelsius, "degC"}, {eUnitAbsFahrenheit, "degF"},
    {eUnitAbsGradRankine, "degR"},

    {eUnitDiffKelvin, "K"}, {eUnitDiffGradCelsius, "K"}, {eUnitDiffFahrenheit, "degR"},
    {eUnitDiffGradRankine, "degR"},

    {eUnitW, "W"}, {eUnitKW, "kW"}, {eUnitMW, "MW"}, {eUnitKCALpH, "kcal/h"}, {eUnitCALpS, "cal/s"},
    {eUnitBTUpH, "Btu/h"}, {eUnitBTUpS, "Btu/s"},

    {eUnitWpM2, "W/m2"}, {eUnitKWpM2, "kW/m2"}, {eUnitWpCM2, "W/cm2"}, {eUnitKCALpM2xH, "kcal/(m2.h)"},
    {eUnitKCALpFT2xH, "kcal/(ft2.h)"}, {eUnitBTUpFT2xH, "Btu/(ft2.h)"}, {eUnitBTUpFT2xS, "Btu/(ft2.s)"},

    {eUnitWpMxK, "W/(m.K)"}, {eUnitCALpCMxSxC, "cal/(cm.s.K)"}, {eUnitKCALpMxHxC, "kcal/(m.h.K)"},
    {eUnitKCALpFTxHxC, "kcal/(ft.h.K)"}, {eUnitBTUpFTxHxF, "Btu/(ft.h.degR)"},
    {eUnitBTUpFTxSxF, "Btu/(ft.s.degR)"},

    {eUnitWpM2xK, "W/(m2.K)"}, {eUnitKCALpM2xHxC, "kcal/(m2.h.K)"}, {eUnitKCALpFT2xHxC, "kcal/(ft2.h.K)"},
    {eUnitBTUpFT2xHxF, "Btu/(ft2.h.degR)"}, {eUnitBTUpFT2xSxF, "Btu/(ft2.s.degR)"},

    {eUnitM2xKpW, "m2.K/W"}, {eUnitM2xHxCpKCAL, "m2.h.K/kcal"}, {eUnitFT2xHxCpKCAL, "ft2.h.K/kcal"},
    {eUnitFT2xHxFpBTU, "ft2.h.degR/Btu"}, {eUnitFT2xSxFpBTU, "ft2.s.degR/Btu"},

    {eUnitSecond, "s"}, {eUnitMinute, "min"}, {eUnitHour, "h"}, {eUnitMillisecond, "ms"},

    {eUnitKJpKGxK, "kJ/(kg.K)"}, {eUnitKJpKGxC, "kJ/(kg.K)"}, {eUnitWHpKGxK, "W.h/(kg.K)"},
    {eUnitWHpKGxC, "W.h/(kg.K)"}, {eUnitBTUpLBxF, "Btu/(lb.degR)"}, {eUnitBTUpLBxR, "Btu/(lb.degR)"},

    {eUnitWpM3, "W/m3"}, {eUnitWpFT3, "W/ft3"}, {eUnitKJpM3xS, "kJ/(m3.s)"}, {eUnitKJpFT3xS, "kJ/(ft3.s)"},
    {eUnitBTUpM3xH, "Btu/(m3.h)"}, {eUnitBTUpFT3xH, "Btu/(ft3.h)"},

    {eUnitM3pH, "m3/h"}, {eUnitM3pS, "m3/s"}, {eUnitLpS, "L/s"}, {eUnitLpMin, "L/min"}, {eUnitLpH, "L/h"},
    {eUnitFT3pH, "ft3/h"}, {eUnitFT3pS, "ft3/s"}, {eUnitYD3pH, "yd3/h"}, {eUnitYD3pS, "yd3/s"},
    {eUnitGALUSpH, "gallon/h"}, {eUnitGALUSpMIN, "gallon/min"}, {eUnitGALUSpS, "gallon/s"},
    {eUnitGALUKpH, "UK_liquid_gallon/h"}, {eUnitGALUKpMIN, "UK_liquid_gallon/min"},
    {eUnitGALUKpS, "UK_liquid_gallon/s"}, {eUnitM3pMin, "m3/min"}, {eUnitDeciM3pH, "dm3/h"},
    {eUnitDeciM3pMin, "dm3/min"}, {eUnitDeciM3pS, "dm3/s"},

    {eUnitKGpH, "kg/h"}, {eUnitKGpMIN, "kg/min"}, {eUnitKGpS, "kg/s"}, {eUnitLBpH, "lb/h"},
    {eUnitLBpMIN, "lb/min"}, {eUnitLBpS, "lb/s"}, {eUnitTpH, "t/h"}, {eUnitTpMIN, "t/min"}, {eUnitTpS, "t/s"},

    {eUnitLpSHa, "L/(s.hectare)"}, {eUnitM3pHM2, "m3/(h.m2)"},

    {eUnitPaM, "Pa/m"}, {eUnitHPapM, "hPa/m"}, {eUnitMbarpM, "mbar/m"},

    {eUnitPascal, "Pa"}, {eUnitHPascal, "hPa"}, {eUnitMBar, "mbar"}, {eUnitKPascal, "kPa"},
    {eUnitNpM2, "N/m2"}, {eUnitBar, "bar"}, {eUnitTorr, "torr"}, {eUnitPsi, "psi"}, {eUnitMPascal, "MPa"},
    {eUnitMmWassersaeule, "mm H2O"}, {eUnitMWassersaeule, "m H2O"},

    {eUnitKGpM3, "kg/m3"}, {eUnitKGpCM3, "kg/cm3"}, {eUnitKGpL, "kg/L"}, {eUnitLBpFT3, "lb/ft3"},
    {eUnitLBpYD3, "lb/yd3"},

    {eUnitMpS, "m/s"}, {eUnitMpH, "m/h"}, {eUnitFTpS, "ft/s"}, {eUnitYDpS, "yd/s"},

    {eUnitProzent, "%"}, {eUnitPromille, "0.1 %"}, {eUnitEins, "1"},

    {eUnitAltGrad, "arc_degree"}, {eUnitNeuGrad, "grade"}, {eUnitBogenmass, "rad"},

    {eUnitMMpM, "mm/m"}, {eUnitCMpM, "cm/m"}, {eUnitMpM, "m/m"},

    {eUnitJ, "J"}, {eUnitkJ, "kJ"}, {eUnitMJ, "MJ"}, {eUnitNm, "N.m"}, {eUnitWs, "W.s"}, {eUnitWh, "W.h"},
    {eUnitkWh, "kW.h"}, {eUnitCal, "cal"}, {eUnitkCal, "kcal"}, {eUnitBTU, "Btu"}, {eUnitftlb, "ft.lbf"},

    {eUnitWpM, "W/m"}, {eUnitkWpM, "kW/m"},

    {eUnitM3pHAt1bar, "m3/h"}, {eUnitUSgpmAt1psi, "0.857 m3/h"},
};

}  // namespace

// The span views an array with static storage, so it stays valid for the whole run. Its length
// comes from the array itself, so a new row needs no count or end marker.
std::span<const UdunitsUnit> ConvertibleUnits() { return kUnits; }

// Hands out one shared system, created on the first call and never freed. Sharing matters because
// UDUNITS-2 converts only between units of the same system, so units parsed through this function
// can be paired freely.
ut_system* UdunitsSystem() {
    // A function-local static runs the lambda exactly once, even if first calls come from several
    // threads at the same time.
    static ut_system* const system = [] {
        // Set before the read, because reading the database can already report messages, which go
        // to stderr by default. The handler applies to the whole process, so later ut_parse
        // failures are silent too and callers must print their own message.
        ut_set_error_message_handler(ut_ignore);
        // A null path lets the library choose the database: the one named by its environment
        // variable, or else its built-in default.
        ut_system* read = ut_read_xml(nullptr);
        if (!read) {
            std::fputs("UDUNITS-2 could not read its unit database\n", stderr);
            // Exiting here means that a returned pointer is never null, which is why callers pass
            // it to ut_parse without a check.
            std::exit(1);
        }
        return read;
    }();
    return system;
}

}  // namespace tresk::bench
