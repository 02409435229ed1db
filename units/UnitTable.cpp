// The unit registry as one constant table, and the index that finds a code's
// entry from its thousand.
#include <tresk/units/UnitTable.h>

#include <array>
#include <cstdint>
#include <iterator>

namespace tresk::units {
namespace {

// The enumerator and its name, spelt once.
#define UNIT(code) code, L"" #code

// Holds all units in one compile-time table and finds an entry by arithmetic instead of a search.
// BuildSlots condenses the table into one slot per thousand of codes, giving where that thousand
// starts and how many entries it has. FindUnit picks the slot by division and adds the code's
// distance from the slot's first entry; GroupMembers uses the same slot to cut out a group's
// units. This works only while the codes ascend without gaps inside a thousand, which is asserted
// at compile time. Nothing is written at run time, so calls from several threads need no lock.
constexpr const char* kUnitContext = "Einheit ";

// A new unit goes at the place its code demands, directly after its predecessor in the same
// thousand, and the asserted count rises with it. Blanks in contexts and names are part of the
// keys: kUnitContext ends in one, so W/m3 has the label key "@Einheit @W/m3", which differs from
// "@Einheit@W/m3". The literal "Fl\xE4" "che" is split because c is a hexadecimal digit and would
// otherwise be read as part of the escape. In UNIT, the empty wide literal before #code makes the
// joined name a wide string.
constexpr UnitEntry kUnits[] = {
    {UNIT(eUnitUndefined), L"", nullptr, nullptr},

    {UNIT(eUnitGroupLaenge), L"", nullptr, "@Einheitengruppe@L\xE4nge"},
    {UNIT(eUnitMeter), L"m", "Einheit Meter", "@Einheit@Meter"},
    {UNIT(eUnitDecimeter), L"dm", "Einheit Dezimeter", "@Einheit@Dezimeter"},
    {UNIT(eUnitCentimeter), L"cm", "Einheit Zentimeter", "@Einheit@Zentimeter"},
    {UNIT(eUnitMillimeter), L"mm", "Einheit Millimeter", "@Einheit@Millimeter"},
    {UNIT(eUnitYard), L"yd", "Einheit Yard", "@Einheit Yard@Yard"},
    {UNIT(eUnitFeet), L"ft", "Einheit Fu\xDF", "@Einheit@Fu\xDF"},
    {UNIT(eUnitInch), L"in", "Einheit Zoll", "@Einheit@Zoll"},

    {UNIT(eUnitGroupFlaeche), L"", nullptr, "@Einheitengruppe@Fl\xE4" "che"},
    {UNIT(eUnitMeter2), L"m2", "Einheit Meter", "@Einheit@Quadratmeter"},
    {UNIT(eUnitDecimeter2), L"dm2", "Einheit Dezimeter", "@Einheit@Quadratdezimeter"},
    {UNIT(eUnitCentimeter2), L"cm2", "Einheit Zentimeter", "@Einheit@Quadratzentimeter"},
    {UNIT(eUnitMillimeter2), L"mm2", "Einheit Millimeter", "@Einheit@Quadratmillimeter"},
    {UNIT(eUnitYard2), L"yd2", "Einheit Yard", "@Einheit Yard@Quadratyard"},
    {UNIT(eUnitFeet2), L"ft2", "Einheit Fu\xDF", "@Einheit@Quadratfu\xDF"},
    {UNIT(eUnitInch2), L"in2", "Einheit Zoll", "@Einheit@Quadratzoll"},

    {UNIT(eUnitGroupVolumen), L"", nullptr, "@Einheitengruppe@Volumen"},
    {UNIT(eUnitMeter3), L"m3", "Einheit Meter", "@Einheit@Kubikmeter"},
    {UNIT(eUnitDecimeter3), L"dm3", "Einheit Dezimeter", "@Einheit@Kubikdezimeter"},
    {UNIT(eUnitLiter), L"l", "Einheit Liter", "@Einheit@Liter"},
    {UNIT(eUnitCentimeter3), L"cm3", "Einheit Zentimeter", "@Einheit@Kubikzentimeter"},
    {UNIT(eUnitMillimeter3), L"mm3", "Einheit Millimeter", "@Einheit@Kubikmillimeter"},
    {UNIT(eUnitYard3), L"yd3", "Einheit Yard", "@Einheit Yard@Kubikyard"},
    {UNIT(eUnitFeet3), L"ft3", "Einheit Fu\xDF", "@Einheit@Kubikfu\xDF"},
    {UNIT(eUnitInch3), L"in3", "Einheit Zoll", "@Einheit@Kubikzoll"},
    {UNIT(eUnitGalUS), L"US.liq.gal.", "Einheit Gallonen", "@Einheit Gallonen@US Gallone"},
    {UNIT(eUnitGalImp), L"Imp.gal.", "Einheit Gallonen", "@Einheit Gallonen@Imperiale Gallone"},

    {UNIT(eUnitGroupGewicht), L"", nullptr, "@Einheitengruppe@Gewicht"},
    {UNIT(eUnitKilogramm), L"kg", "Einheit Kilogramm", "@Einheit@Kilogramm"},
    {UNIT(eUnitGramm), L"g", "Einheit Gramm", "@Einheit@Gramm"},
    {UNIT(eUnitTonne), L"t", "Einheit Tonne", "@Einheit@Tonne"},
    {UNIT(eUnitPound), L"Pfd", "Einheit Pfund (lbs)", "@Einheit@Pfund"},
    {UNIT(eUnitOunce), L"oz", "Einheit Unze", "@Einheit@Unze"},

    {UNIT(eUnitGroupTemperatur), L"", nullptr, "@Einheitengruppe@Temperatur"},
    {UNIT(eUnitAbsKelvin), L"K", "Einheit Kelvin", "@Einheit Kelvin@Kelvin"},
    {UNIT(eUnitAbsGradCelsius), L"°C", "Einheit Grad Celsius", "@Einheit Grad Celsius@Grad Celsius"},
    {UNIT(eUnitAbsFahrenheit), L"°F", "Einheit Grad Fahrenheit", "@Einheit Grad Fahrenheit@Grad Fahrenheit"},
    {UNIT(eUnitAbsGradRankine), L"°R", "Einheit Grad Rankine", "@Einheit Grad Rankine@Grad Rankine"},

    {UNIT(eUnitGroupTemperaturDifferenz), L"", nullptr, "@Einheitengruppe@Temperaturdifferenz"},
    {UNIT(eUnitDiffKelvin), L"K", "Einheit Kelvin", "@Einheit Kelvin@Kelvin"},
    {UNIT(eUnitDiffGradCelsius), L"°C", "Einheit Grad Celsius", "@Einheit Grad Celsius@Grad Celsius"},
    {UNIT(eUnitDiffFahrenheit), L"°F", "Einheit Grad Fahrenheit", "@Einheit Grad Fahrenheit@Grad Fahrenheit"},
    {UNIT(eUnitDiffGradRankine), L"°R", "Einheit Grad Rankine", "@Einheit Grad Rankine@Grad Rankine"},

    {UNIT(eUnitGroupLeistung), L"", nullptr, "@Einheitengruppe@Leistung"},
    {UNIT(eUnitW), L"W", "Einheit Watt", "@Einheit@Watt"},
    {UNIT(eUnitKW), L"kW", "Einheit Kilowatt", "@Einheit@Kilowatt"},
    {UNIT(eUnitMW), L"MW", "Einheit Megawatt", "@Einheit@Megawatt"},
    {UNIT(eUnitKCALpH), L"kcal/h", "Einheit", "@Einheit@Kilokalorien pro Stunde"},
    {UNIT(eUnitCALpS), L"cal/s", "Einheit", "@Einheit@Kalorien pro Sekunde"},
    {UNIT(eUnitBTUpH), L"Btu/h", "Einheit", "@Einheit@British Thermal Units pro Stunde"},
    {UNIT(eUnitBTUpS), L"Btu/s", "Einheit", "@Einheit@British Thermal Units pro Sekunde"},

    {UNIT(eUnitGroupWaermeStromDichte), L"", nullptr, "@Einheitengruppe@W\xE4rmestromdichte"},
    {UNIT(eUnitWpM2), L"W/m2", "Einheit Watt pro m2", nullptr},
    {UNIT(eUnitKWpM2), L"kW/m2", "Einheit Kilowatt pro m2", nullptr},
    {UNIT(eUnitWpCM2), L"W/cm2", "Einheit Watt pro cm2", nullptr},
    {UNIT(eUnitKCALpM2xH), L"kcal/(m2h)", kUnitContext, nullptr},
    {UNIT(eUnitKCALpFT2xH), L"kcal/(ft2h)", kUnitContext, nullptr},
    {UNIT(eUnitBTUpFT2xH), L"Btu/(ft2h)", kUnitContext, nullptr},
    {UNIT(eUnitBTUpFT2xS), L"Btu/(ft2s)", kUnitContext, nullptr},

    {UNIT(eUnitGroupWaermeLeitFaehigkeit), L"", nullptr, "@Einheitengruppe@W\xE4rmeleitf\xE4higkeit"},
    {UNIT(eUnitWpMxK), L"W/(mK)", "Einheit Watt pro mK", nullptr},
    {UNIT(eUnitCALpCMxSxC), L"cal/(cm*s*°C)", kUnitContext, nullptr},
    {UNIT(eUnitKCALpMxHxC), L"kcal/(m*h*°C)", kUnitContext, nullptr},
    {UNIT(eUnitKCALpFTxHxC), L"kcal/(ft*h*°C)", kUnitContext, nullptr},
    {UNIT(eUnitBTUpFTxHxF), L"Btu/(ft*h*°F)", kUnitContext, nullptr},
    {UNIT(eUnitBTUpFTxSxF), L"Btu/(ft*s*°F)", kUnitContext, nullptr},

    {UNIT(eUnitGroupWaermeDurchgangsKoeffizient), L"", nullptr, "@Einheitengruppe@W\xE4rmedurchgangskoeffizient"},
    {UNIT(eUnitWpM2xK), L"W/(m2K)", "Einheit Watt pro m2K", nullptr},
    {UNIT(eUnitKCALpM2xHxC), L"kcal/(m2h*°C)", kUnitContext, nullptr},
    {UNIT(eUnitKCALpFT2xHxC), L"kcal/(ft2h*°C)", kUnitContext, nullptr},
    {UNIT(eUnitBTUpFT2xHxF), L"Btu/(ft2*h*°F)", kUnitContext, nullptr},
    {UNIT(eUnitBTUpFT2xSxF), L"Btu/(ft2*s*°F)", kUnitContext, nullptr},

    {UNIT(eUnitGroupWaermeWiderstandsKoeffizient), L"", nullptr, "@Einheitengruppe@W\xE4rmewiderstandskoeffizient"},
    {UNIT(eUnitM2xKpW), L"(m2K)/W", "Einheit m2K pro Watt", nullptr},
    {UNIT(eUnitM2xHxCpKCAL), L"(m2h*°C)/kcal", kUnitContext, nullptr},
    {UNIT(eUnitFT2xHxCpKCAL), L"(ft2h*°C)/kcal", kUnitContext, nullptr},
    {UNIT(eUnitFT2xHxFpBTU), L"(ft2*h*°F)/Btu", kUnitContext, nullptr},
    {UNIT(eUnitFT2xSxFpBTU), L"(ft2s*°F)/Btu", kUnitContext, nullptr},

    {UNIT(eUnitGroupZeit), L"", nullptr, "@Einheitengruppe@Zeit"},
    {UNIT(eUnitSecond), L"s", "Einheit Sekunde", "@Einheit@Sekunde"},
    {UNIT(eUnitMinute), L"min", "Einheit Minute", "@Einheit@Minute"},
    {UNIT(eUnitHour), L"h", "Einheit Stunde", "@Einheit@Stunde"},
    {UNIT(eUnitMillisecond), L"ms", "Einheit Millisekunde", "@Einheit@Millisekunde"},

    {UNIT(eUnitGroupKapazitaet), L"", nullptr, "@Einheitengruppe@Kapazit\xE4t"},
    {UNIT(eUnitKJpKGxK), L"kJ/(kg*K)", kUnitContext, nullptr},
    {UNIT(eUnitKJpKGxC), L"kJ/(kg*°C)", kUnitContext, nullptr},
    {UNIT(eUnitWHpKGxK), L"Wh/(kg*K)", kUnitContext, nullptr},
    {UNIT(eUnitWHpKGxC), L"Wh/(kg*°C)", kUnitContext, nullptr},
    {UNIT(eUnitBTUpLBxF), L"Btu/(lb*°F)", kUnitContext, nullptr},
    {UNIT(eUnitBTUpLBxR), L"Btu/(lb*°R)", kUnitContext, nullptr},

    {UNIT(eUnitGroupVolumenSpezifischeLeistung), L"", nullptr, "@Einheitengruppe@Volumenspezifische Leitung"},
    {UNIT(eUnitWpM3), L"W/m3", kUnitContext, nullptr},
    {UNIT(eUnitWpFT3), L"W/ft3", kUnitContext, nullptr},
    {UNIT(eUnitKJpM3xS), L"kJ/(m3*s)", kUnitContext, nullptr},
    {UNIT(eUnitKJpFT3xS), L"kJ/(ft3*s)", kUnitContext, nullptr},
    {UNIT(eUnitBTUpM3xH), L"Btu/(m3*h)", kUnitContext, nullptr},
    {UNIT(eUnitBTUpFT3xH), L"Btu/(ft3*h)", kUnitContext, nullptr},

    {UNIT(eUnitGroupVolumenStrom), L"", nullptr, "@Einheitengruppe@Volumenstrom"},
    {UNIT(eUnitM3pH), L"m3/h", kUnitContext, "@Einheit@Kubikmeter pro Stunde"},
    {UNIT(eUnitM3pS), L"m3/s", kUnitContext, "@Einheit@Kubikmeter pro Sekunde"},
    {UNIT(eUnitLpS), L"l/s", kUnitContext, "@Einheit@Liter pro Sekunde"},
    {UNIT(eUnitLpMin), L"l/min", kUnitContext, "@Einheit@Liter pro Minute"},
    {UNIT(eUnitLpH), L"l/h", kUnitContext, "@Einheit@Liter pro Stunde"},
    {UNIT(eUnitFT3pH), L"ft3/h", kUnitContext, "@Einheit@Kubikfu\xDF pro Stunde"},
    {UNIT(eUnitFT3pS), L"ft3/s", kUnitContext, "@Einheit@Kubikfu\xDF pro Sekunde"},
    {UNIT(eUnitYD3pH), L"yd3/h", kUnitContext, "@Einheit@Kubikyard pro Stunde"},
    {UNIT(eUnitYD3pS), L"yd3/s", kUnitContext, "@Einheit@Kubikyard pro Sekunde"},
    {UNIT(eUnitGALUSpH), L"gph (US)", kUnitContext, "@Einheit@US Gallonen pro Stunde"},
    {UNIT(eUnitGALUSpMIN), L"gpm (US)", kUnitContext, "@Einheit@US Gallonen pro Minute"},
    {UNIT(eUnitGALUSpS), L"gps (US)", kUnitContext, "@Einheit@US Gallonen pro Sekunde"},
    {UNIT(eUnitGALUKpH), L"gph (UK)", kUnitContext, "@Einheit@UK Gallonen pro Stunde "},
    {UNIT(eUnitGALUKpMIN), L"gpm (UK)", kUnitContext, "@Einheit@UK Gallonen pro Minute "},
    {UNIT(eUnitGALUKpS), L"gps (UK)", kUnitContext, "@Einheit@UK Gallonen pro Sekunde "},
    {UNIT(eUnitM3pMin), L"m3/min", kUnitContext, "@Einheit@Kubikmeter pro Minute"},
    {UNIT(eUnitDeciM3pH), L"dm3/h", kUnitContext, "@Einheit@Kubikdezimeter pro Stunde"},
    {UNIT(eUnitDeciM3pMin), L"dm3/min", kUnitContext, "@Einheit@Kubikdezimeter pro Minute"},
    {UNIT(eUnitDeciM3pS), L"dm3/s", kUnitContext, "@Einheit@Kubikdezimeter pro Sekunde"},

    {UNIT(eUnitGroupMassenStrom), L"", nullptr, "@Einheitengruppe@Massenstrom"},
    {UNIT(eUnitKGpH), L"kg/h", kUnitContext, "@Einheit@Kilogramm pro Stunde"},
    {UNIT(eUnitKGpMIN), L"kg/min", kUnitContext, "@Einheit@Kilogramm pro Minute"},
    {UNIT(eUnitKGpS), L"kg/s", kUnitContext, "@Einheit@Kilogramm pro Sekunde"},
    {UNIT(eUnitLBpH), L"lb/h", kUnitContext, "@Einheit@Pfund pro Stunde"},
    {UNIT(eUnitLBpMIN), L"lb/min", kUnitContext, "@Einheit@Pfund pro Minute"},
    {UNIT(eUnitLBpS), L"lb/s", kUnitContext, "@Einheit@Pfund pro Sekunde"},
    {UNIT(eUnitTpH), L"t/h", kUnitContext, "@Einheit@Tonnen pro Stunde"},
    {UNIT(eUnitTpMIN), L"t/min", kUnitContext, "@Einheit@Tonnen pro Minute"},
    {UNIT(eUnitTpS), L"t/s", kUnitContext, "@Einheit@Tonnen pro Sekunde"},

    // The group name is empty.
    {UNIT(eUnitGroupVolumenStromSpezifisch), L"", nullptr, nullptr},
    {UNIT(eUnitLpSHa), L"l/(s ha)", kUnitContext, nullptr},
    {UNIT(eUnitM3pHM2), L"m³/(h m²)", kUnitContext, nullptr},

    {UNIT(eUnitGroupRWert), L"", nullptr, "@Einheitengruppe@R-Wert"},
    {UNIT(eUnitPaM), L"Pa/m", kUnitContext, nullptr},
    {UNIT(eUnitHPapM), L"hPa/m", kUnitContext, nullptr},
    {UNIT(eUnitMbarpM), L"mbar/m", kUnitContext, nullptr},

    {UNIT(eUnitGroupDruck), L"", nullptr, "@Einheitengruppe@Druck"},
    {UNIT(eUnitPascal), L"Pa", "Einheit pascal", "@Einheit@Pascal"},
    {UNIT(eUnitHPascal), L"hPa", kUnitContext, "@Einheit@Hektopascal"},
    {UNIT(eUnitMBar), L"mbar", "Einheit mbar", "@Einheit@Millibar"},
    {UNIT(eUnitKPascal), L"kPa", kUnitContext, "@Einheit@Kilopascal"},
    {UNIT(eUnitNpM2), L"N/m2", kUnitContext, "@Einheit@Newton pro Quadratmeter"},
    {UNIT(eUnitBar), L"bar", "Einheit bar", "@Einheit@Bar"},
    {UNIT(eUnitTorr), L"torr", "Einheit torr", "@Einheit@Torr/ Millimeter Quecksilbers\xE4ule"},
    {UNIT(eUnitPsi), L"psi", "Einheit psi", "@Einheit@Pound-force per sqr inch"},
    {UNIT(eUnitMPascal), L"MPa", "Einheit Meter", "@Einheit@Megapascal"},
    {UNIT(eUnitMmWassersaeule), L"mm WS", "Einheit Millimeter Wassers\xE4ule", "@Einheit@Millimeter Wassers\xE4ule"},
    {UNIT(eUnitMWassersaeule), L"m WS", "Einheit Meter Wassers\xE4ule", "@Einheit@Meter Wassers\xE4ule"},

    {UNIT(eUnitGroupDichte), L"", nullptr, "@Einheitengruppe@Dichte"},
    {UNIT(eUnitKGpM3), L"kg/m3", kUnitContext, nullptr},
    {UNIT(eUnitKGpCM3), L"kg/cm3", kUnitContext, nullptr},
    {UNIT(eUnitKGpL), L"kg/L", kUnitContext, nullptr},
    {UNIT(eUnitLBpFT3), L"lb/ft3", kUnitContext, nullptr},
    {UNIT(eUnitLBpYD3), L"lb/yd3", kUnitContext, nullptr},

    {UNIT(eUnitGroupGeschwindigkeit), L"", nullptr, "@Einheitengruppe@Geschwindigkeit"},
    {UNIT(eUnitMpS), L"m/s", kUnitContext, "@Einheit @Meter pro Sekunde"},
    {UNIT(eUnitMpH), L"m/h", kUnitContext, "@Einheit @Meter pro Stunde"},
    {UNIT(eUnitFTpS), L"ft/s", kUnitContext, "@Einheit @Fu\xDF pro Sekunde"},
    {UNIT(eUnitYDpS), L"yd/s", kUnitContext, "@Einheit @Yard pro Sekunde"},

    {UNIT(eUnitGroupProzent), L"", nullptr, "@Einheitengruppe@Prozent"},
    {UNIT(eUnitProzent), L"%", kUnitContext, "@Einheit@Prozent"},
    {UNIT(eUnitPromille), L"‰", kUnitContext, "@Einheit@Promille"},
    {UNIT(eUnitEins), L"", nullptr, "@Einheit@Faktor"},

    {UNIT(eUnitGroupWinkel), L"", nullptr, "@Einheitengruppe@Winkel"},
    {UNIT(eUnitAltGrad), L"°", kUnitContext, "@Einheit@Grad"},
    {UNIT(eUnitNeuGrad), L"gon", kUnitContext, "@Einheit@Gon"},
    {UNIT(eUnitBogenmass), L"rad", kUnitContext, "@Einheit@Bogenma\xDF"},

    // Slope labels are never translated.
    {UNIT(eUnitGroupGefaelle), L"", nullptr, "@Einheitengruppe@Gef\xE4lle"},
    {UNIT(eUnitMMpM), L"mm/m", nullptr, nullptr},
    {UNIT(eUnitCMpM), L"cm/m", nullptr, nullptr},
    {UNIT(eUnitMpM), L"m/m", nullptr, nullptr},

    {UNIT(eUnitGroupSchall), L"", nullptr, "@Einheitengruppe@Schall"},
    {UNIT(eUnitDb), L"dB", kUnitContext, nullptr},
    {UNIT(eUnitDbA), L"dB(A)", kUnitContext, nullptr},

    {UNIT(eUnitGroupElektro), L"", nullptr, "@Einheitengruppe@Elektro"},
    {UNIT(eUnitAmpere), L"A", kUnitContext, "@Einheit @Ampere"},
    {UNIT(eUnitVolt), L"V", kUnitContext, "@Einheit @Volt"},
    // The ohm sign is not in code page 1252, so the label has no key.
    {UNIT(eUnitOhm), L"\x2126", nullptr, "@Einheit @Ohm"},
    {UNIT(eUnitCoulomb), L"C", kUnitContext, "@Einheit @Coulomb"},
    {UNIT(eUnitHenry), L"H", kUnitContext, "@Einheit @Henry"},
    {UNIT(eUnitSiemens), L"S", kUnitContext, "@Einheit @Siemens"},
    {UNIT(eUnitApM), L"A/m", kUnitContext, "@Einheit @Magnetische Feldst\xE4rke"},
    {UNIT(eUnitHertz), L"Hz", kUnitContext, "@Einheit @Hertz"},
    {UNIT(eUnitTesla), L"T", kUnitContext, "@Einheit @Tesla"},
    {UNIT(eUnitJoule), L"J", kUnitContext, "@Einheit @Joule"},
    {UNIT(eUnitFarad), L"F", kUnitContext, "@Einheit @Farad"},

    {UNIT(eUnitGroupeEnergy), L"", nullptr, "@Einheitengruppe@Energie"},
    {UNIT(eUnitJ), L"J", kUnitContext, "@Einheit @Joule"},
    {UNIT(eUnitkJ), L"kJ", kUnitContext, "@Einheit @Kilojoule"},
    {UNIT(eUnitMJ), L"MJ", kUnitContext, "@Einheit @Megajoule"},
    {UNIT(eUnitNm), L"Nm", kUnitContext, "@Einheit @Newtonmeter"},
    {UNIT(eUnitWs), L"Ws", kUnitContext, "@Einheit @Wattsekunde"},
    {UNIT(eUnitWh), L"Wh", kUnitContext, "@Einheit @Wattstunde"},
    {UNIT(eUnitkWh), L"kWh", kUnitContext, "@Einheit @Kilowattstunde"},
    {UNIT(eUnitCal), L"cal", kUnitContext, "@Einheit @Kalorie"},
    {UNIT(eUnitkCal), L"kcal", kUnitContext, "@Einheit @Kilokalorie"},
    {UNIT(eUnitBTU), L"Btu", kUnitContext, "@Einheit @British Thermal Unit"},
    {UNIT(eUnitftlb), L"ft·lb", kUnitContext, "@Einheit @Foot-Pound"},

    {UNIT(eUnitGroupWaermeverlust), L"", nullptr, "@Einheitengruppe@W\xE4rmeverlust"},
    {UNIT(eUnitWpM), L"W/m", kUnitContext, "@Einheit @Watt pro Meter"},
    {UNIT(eUnitkWpM), L"kW/m", kUnitContext, "@Einheit @Kilowatt pro Meter"},

    {UNIT(eUnitGroupPipeSpecific), L"", nullptr, "@Einheitengruppe@Rohrleitungs-spezifisch"},
    {UNIT(eUnitMMpMpK), L"mm/(m*K)", kUnitContext, nullptr},
    {UNIT(eUnitKGpM), L"kg/m", kUnitContext, nullptr},
    {UNIT(eUnitKNpM2), L"kN/m²", kUnitContext, nullptr},
    {UNIT(eUnitLpM), L"l/m", kUnitContext, nullptr},

    {UNIT(eUnitGroupPipeDimensions), L"", nullptr, "@Einheitengruppe@Rohrdimension"},
    {UNIT(eUnitDN), L"DN", kUnitContext, "@Einheit @Nennweite"},
    {UNIT(eUnitNPS), L"NPS", kUnitContext, "@Einheit @Nominal Pipe Size"},

    {UNIT(eUnitPN), L"PN", "Druckstufe", "Druckstufe"},

    {UNIT(eUnitGroupOther), L"", nullptr, "@Einheitengruppe@Andere"},
    {UNIT(eUnitKWHpD), L"kWh/d", kUnitContext, nullptr},

    {UNIT(eUnitGroupKvsCv), L"", nullptr, "@Einheitengruppe@Kv/Cv-Wert"},
    {UNIT(eUnitM3pHAt1bar), L"m³/h @1bar", "Einheit KVS", "@Einheit KVS@Kubikmeter pro Stunde @1bar"},
    {UNIT(eUnitUSgpmAt1psi), L"gpm (US) @1psi", "Einheit KVS", "@Einheit KVS@US Gallonen pro Minute @1psi"},

    {UNIT(eUnitGroupDimensionslos), L"", nullptr, "@Einheitengruppe@Ohne Einheit"},
    {UNIT(eUnitText), L"", nullptr, "@Datentyp@Text"},
    {UNIT(eUnitInteger), L"", nullptr, "@Datentyp@Ganzzahl"},
    {UNIT(eUnitFloat), L"", nullptr, "@Datentyp@Gleitkommazahl"},
    {UNIT(eUnitBoolean), L"", nullptr, "@Datentyp@Logischer Wert"},
};

#undef UNIT

// Signed, so that it compares with the int loop counters without a conversion.
constexpr int kUnitCount = static_cast<int>(std::size(kUnits));
// The highest thousand the index covers, taken from the last group in the table. A group with a
// higher id must replace it here; otherwise BuildSlots would index past the array, which stops
// compilation because the slots are a constant expression.
constexpr int kLastThousand = eUnitGroupDimensionslos / kGroupSize;

// The entries of one thousand: they start at `first` and have consecutive codes.
struct ThousandSlot {
    // Index into kUnits, not a unit code. 16 bits reach to 32767, far above the number of entries.
    std::int16_t first = 0;
    // Counts the group id too where the thousand has one, so a group with seven units has 8. Zero
    // marks a thousand without entries.
    std::int16_t count = 0;
};

// Makes one pass over the table and sorts each entry into its thousand by integer division: code
// 2003 belongs to slot 2. The array has one element more than kLastThousand because slot 0 exists
// as well, for codes below 1000. Thousands that no entry falls into keep the zeros they were
// initialised with.
constexpr std::array<ThousandSlot, kLastThousand + 1> BuildSlots() {
    std::array<ThousandSlot, kLastThousand + 1> slots{};
    for (int i = 0; i < kUnitCount; ++i) {
        ThousandSlot& slot = slots[kUnits[i].code / kGroupSize];
        // The test is on count because 0 is a valid start index, the one of the table's first
        // entry. As the table ascends, the entry seen first is also the lowest code of its
        // thousand.
        if (slot.count == 0) slot.first = static_cast<std::int16_t>(i);
        ++slot.count;
    }
    return slots;
}

// Compares each entry with its predecessor, so the loop starts at 1. The sequence 2000, 2001, 3000
// passes, since the jump leads into another thousand; 2000, 2002 fails. A thousand need not begin
// with its group id, because the lookup measures from whatever code comes first.
constexpr bool CodesAreOrderedWithoutGaps() {
    for (int i = 1; i < kUnitCount; ++i) {
        const int previous = kUnits[i - 1].code;
        const int code = kUnits[i].code;
        // Rejects equal codes as well, so no code can have two entries.
        if (code <= previous) return false;
        // Inside a thousand the distance between codes must equal the distance between indexes.
        // With a gap, FindUnit would return a neighbouring entry for the codes behind it.
        if (code / kGroupSize == previous / kGroupSize && code != previous + 1) return false;
    }
    return true;
}

// Notices what the order check cannot: if the last entry of a thousand were dropped, the remaining
// codes would still ascend without gaps. Adding or removing a unit therefore means changing this
// number too.
static_assert(kUnitCount == 219);
// FindUnit does not compare the code of the entry it returns with the one asked for; it relies on
// this assertion instead.
static_assert(CodesAreOrderedWithoutGaps());

// Computed by the compiler, so lookups already work while other static objects are being
// constructed, in whatever order that happens.
constexpr std::array<ThousandSlot, kLastThousand + 1> kSlots = BuildSlots();

}  // namespace

// Takes the same few steps for any code, however long the table is. Suppose a slot has first 10
// and count 4, and entry 10 has code 2000: 2002 gives offset 2 and entry 12, while 2004 gives
// offset 4, which is not below 4, and so null. The pointer leads into the constant table, stays
// valid for the whole run and must not be freed.
const UnitEntry* FindUnit(int code) {
    // Negative codes need their own test because division truncates toward zero: -5 / 1000 is 0
    // and would select slot 0, and -1000 would give the index -1.
    if (code < 0 || code / kGroupSize > kLastThousand) return nullptr;
    const ThousandSlot slot = kSlots[code / kGroupSize];
    // An empty slot still has first 0, which is the table's first entry and not the start of this
    // thousand, so no distance is measured from it.
    if (slot.count == 0) return nullptr;
    // Measured from the code actually stored first, not from the multiple of 1000. The result is
    // negative when the code lies before that entry, for instance a group id asked for in a
    // thousand that has none.
    const int offset = code - kUnits[slot.first].code;
    return offset >= 0 && offset < slot.count ? &kUnits[slot.first + offset] : nullptr;
}

// A view of the table without a copy. It includes the group ids and eUnitUndefined, so a caller
// that wants units alone has to skip them.
std::span<const UnitEntry> AllUnits() { return kUnits; }

// Returns a view into the table without the group id itself. An ordinary unit code, an unknown
// multiple of 1000 and zero or less all give an empty span, so callers can loop over the result
// without a check.
std::span<const UnitEntry> GroupMembers(int group) {
    // Zero is a multiple of 1000 and would pass IsGroupId, though it is no group; hence the
    // separate test.
    if (group <= 0 || !IsGroupId(group)) return {};
    // A multiple of 1000 is the lowest code its thousand can hold, so an entry found here is the
    // first of its slot and the members follow it directly. The call also proves the index used
    // for kSlots below to be in range.
    const UnitEntry* entry = FindUnit(group);
    if (!entry) return {};
    const ThousandSlot slot = kSlots[group / kGroupSize];
    // One less than the slot's count because the id is left out: 8 entries give 7 members. A group
    // consisting of its id alone gives a length of 0.
    return std::span<const UnitEntry>(entry + 1, slot.count - 1);
}

}  // namespace tresk::units
