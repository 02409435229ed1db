// The unit-text table. Its keys and translation keys are code-page-1252 texts,
// so non-ASCII characters are written as byte escapes.
#include <tresk/core/translation/UnitTranslation.h>

#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/CriticalSection.h>

namespace kovTranslation {

namespace {

// Turns unit symbols into display texts by way of a constant table and two maps built from it on
// demand. TranslateUnits picks a map by its flag, fills it through fillTextMap if it is still
// empty, and looks the symbol up, all under one lock shared by both maps. Filling joins each
// entry's context and symbol into a tagged key and stores the library's translation under the
// symbol as a host writes it. A filled map is not built again here, so it keeps the texts obtained
// at its first use.
struct UnitText {
    const char* context;  // null for the entries set without translation
    const char* text;     // the key as a host writes it
    const char* symbol;   // the symbol of the translation key when it differs from the text
};

// Some literals are split because a hex escape takes in every hex digit that follows it: in
// "Fl\xE4" "cheneinheit" the c would otherwise join the escape, whereas the n in
// "L\xE4ngeneinheit" ends it. The map is keyed by the text alone, without the context, so each
// text may stand here once; of two entries with the same text the later would replace the earlier.
// Case counts as well: "mW" and "MW" are separate entries.
constexpr UnitText kUnitTexts[] = {
    {"L\xE4ngeneinheit", "mm", nullptr}, {"L\xE4ngeneinheit", "cm", nullptr}, {"L\xE4ngeneinheit", "dm", nullptr},
    {"L\xE4ngeneinheit", "m", nullptr}, {"L\xE4ngeneinheit", "km", nullptr}, {"L\xE4ngeneinheit", "in", nullptr},
    {"L\xE4ngeneinheit", "ft", nullptr}, {"L\xE4ngeneinheit", "yd", nullptr},

    {"Fl\xE4" "cheneinheit", "mm\xB2", nullptr}, {"Fl\xE4" "cheneinheit", "mm2", nullptr},
    {"Fl\xE4" "cheneinheit", "mm^2", "mm2"}, {"Fl\xE4" "cheneinheit", "cm\xB2", nullptr},
    {"Fl\xE4" "cheneinheit", "cm2", nullptr}, {"Fl\xE4" "cheneinheit", "cm^2", "cm2"},
    {"Fl\xE4" "cheneinheit", "dm\xB2", nullptr}, {"Fl\xE4" "cheneinheit", "dm2", nullptr},
    {"Fl\xE4" "cheneinheit", "dm^2", "dm2"}, {"Fl\xE4" "cheneinheit", "m\xB2", nullptr},
    {"Fl\xE4" "cheneinheit", "m2", nullptr}, {"Fl\xE4" "cheneinheit", "m^2", "m2"},
    {"Fl\xE4" "cheneinheit", "km\xB2", nullptr}, {"Fl\xE4" "cheneinheit", "km2", nullptr},
    {"Fl\xE4" "cheneinheit", "km^2", "km2"}, {"Fl\xE4" "cheneinheit", "ha", nullptr},

    {"Volumeneinheit", "mm\xB3", nullptr}, {"Volumeneinheit", "mm3", nullptr}, {"Volumeneinheit", "mm^3", "mm3"},
    {"Volumeneinheit", "cm\xB3", nullptr}, {"Volumeneinheit", "cm3", nullptr}, {"Volumeneinheit", "cm^3", "cm3"},
    {"Volumeneinheit", "dm\xB3", nullptr}, {"Volumeneinheit", "dm3", nullptr}, {"Volumeneinheit", "dm^3", "dm3"},
    {"Volumeneinheit", "m\xB3", nullptr}, {"Volumeneinheit", "m3", nullptr}, {"Volumeneinheit", "m^3", "m3"},
    {"Volumeneinheit", "km\xB3", nullptr}, {"Volumeneinheit", "km3", nullptr}, {"Volumeneinheit", "km^3", "km3"},
    {"Volumeneinheit", "l", nullptr},

    {"Zeiteinheit", "ms", nullptr}, {"Zeiteinheit", "s", nullptr}, {"Zeiteinheit", "min", nullptr},
    {"Zeiteinheit", "h", nullptr}, {"Zeiteinheit", "d", nullptr}, {"Zeiteinheit", "a", nullptr},

    {"Druckeinheit", "Pa", nullptr}, {"Druckeinheit", "hPa", nullptr}, {"Druckeinheit", "kPa", nullptr},
    {"Druckeinheit", "MPa", nullptr}, {"Druckeinheit", "mbar", nullptr}, {"Druckeinheit", "bar", nullptr},
    {"Druckeinheit", "mm WS", nullptr},

    {"Druckgradient", "Pa/m", nullptr}, {"Druckgradient", "kPa/m", nullptr}, {"Druckgradient", "MPa/m", nullptr},
    {"Druckgradient", "hPa/m", nullptr}, {"Druckgradient", "mbar/m", nullptr}, {"Druckgradient", "bar/m", nullptr},

    {"GeschwindEinheit", "m/s", nullptr}, {"GeschwindEinheit", "cm/s", nullptr},
    {"GeschwindEinheit", "mm/s", nullptr}, {"GeschwindEinheit", "km/s", nullptr},
    {"GeschwindEinheit", "m/h", nullptr}, {"GeschwindEinheit", "cm/h", nullptr},
    {"GeschwindEinheit", "mm/h", nullptr}, {"GeschwindEinheit", "km/h", nullptr},

    {"Gef\xE4lleEinheit", "mm/m", nullptr}, {"Gef\xE4lleEinheit", "cm/m", nullptr},
    {"Gef\xE4lleEinheit", "dm/m", nullptr}, {"Gef\xE4lleEinheit", "m/m", nullptr},
    {"Gef\xE4lleEinheit", "l/(s*ha)", "l/(s ha)"}, {"Gef\xE4lleEinheit", "l/(s ha)", nullptr},

    {"Volstromeinheit", "l/s", nullptr}, {"Volstromeinheit", "l/min", nullptr}, {"Volstromeinheit", "l/h", nullptr},
    {"Volstromeinheit", "m\xB3/s", nullptr}, {"Volstromeinheit", "m3/s", nullptr},
    {"Volstromeinheit", "m^3/s", "m3/s"}, {"Volstromeinheit", "m\xB3/h", nullptr},
    {"Volstromeinheit", "m3/h", nullptr}, {"Volstromeinheit", "m^3/h", "m3/h"},
    {"Volstromeinheit", "m\xB3/min", nullptr}, {"Volstromeinheit", "m3/min", nullptr},
    {"Volstromeinheit", "m^3/min", "m3/min"},

    {"Massstromeinheit", "g/s", nullptr}, {"Massstromeinheit", "g/h", nullptr},
    {"Massstromeinheit", "kg/s", nullptr}, {"Massstromeinheit", "kg/h", nullptr},
    {"Massstromeinheit", "kg/min", nullptr}, {"Massstromeinheit", "t/s", nullptr},
    {"Massstromeinheit", "t/h", nullptr},

    {"Dichteeinheit", "kg/m\xB3", nullptr},

    {"Leistungeinheit", "mW", nullptr}, {"Leistungeinheit", "W", nullptr}, {"Leistungeinheit", "kW", nullptr},
    {"Leistungeinheit", "MW", nullptr}, {"Leistungeinheit", "mWh", nullptr}, {"Leistungeinheit", "Wh", nullptr},
    {"Leistungeinheit", "kWh", nullptr}, {"Leistungeinheit", "MWh", nullptr},
    {"Leistungeinheit je L\xE4nge", "W/m", nullptr},
    {"Leistungeinheit je Fl\xE4" "che", "W/m\xB2", nullptr},
    {"Leistungeinheit je Volumen", "W/m\xB3", nullptr},

    {"Prozenteinheit", "%%", nullptr}, {"Prozenteinheit", "%", nullptr},
    {"Winkelgrad", "\xB0", nullptr},
    {nullptr, "1", nullptr}, {nullptr, "", nullptr},
    {"St\xFC" "ck", "St", nullptr},
    {"Leitf\xE4higkeitEinheit", "W/(mK)", nullptr},
    {"W\xE4rmedurchgangskoeffizientEinheit", "W/(m\xB2K)", nullptr},
    {"W\xE4rmeverlustkoeffizient", "W/K", nullptr},
    {"Luftdurchl\xE4ssigkeit Vol/(Zeit*Weg)", "m\xB3/(hm)", nullptr},

    {"W\xE4rmekapazit\xE4t Einheit", "Wh/(kgK)", nullptr}, {"W\xE4rmekapazit\xE4t Einheit", "J/(kgK)", nullptr},
    {"W\xE4rmekapazit\xE4t Einheit", "kJ/(kgK)", nullptr}, {"W\xE4rmekapazit\xE4t Einheit", "Wh/(m\xB3K)", nullptr},
    {"W\xE4rmekapazit\xE4t Einheit", "J/(m\xB3K)", nullptr}, {"W\xE4rmekapazit\xE4t Einheit", "kJ/(m\xB3K)", nullptr},

    {"TempEinheit", "\xB0" "C", nullptr}, {"TempEinheit", "K", nullptr},
    {"HeizwertEinheit", "kWh/m\xB3", nullptr},
    {"Viskosit\xE4tEinheit", "m\xB2/s", nullptr},
    {"KonzentrationsEinheit", "g/g", nullptr}, {"KonzentrationsEinheit", "g/kg", nullptr},
    {"KonzentrationsEinheit", "kg/kg", nullptr}, {"KonzentrationsEinheit", "g/l", nullptr},
    {"Beleuchtungsst\xE4rke/Lux", "lx", nullptr},
    {"Lichtst\xE4rke/candela", "cd", nullptr},
    {"Lichtstrom/Lumen", "lm", nullptr},
    {"Schall", "dB", nullptr},
    {"Frequenz", "Hz", nullptr}, {"Frequenz", "kHz", nullptr},
};

// A local static is built at the first call, and C++ guarantees that threads arriving together see
// it built once. The same lock guards both tables.
CCriticalSection& UnitTextLock() {
    static CCriticalSection lock;
    return lock;
}

// Both maps start empty and live as long as the library's static data, so the returned reference
// stays valid between calls. Their contents are to be read or filled only while UnitTextLock is
// held.
CMapStringToString& TableFor(bool flag) {
    static CMapStringToString tables[2];
    return tables[flag ? 1 : 0];
}

// Widens by code page 1252 whatever the system's code page is, so the byte B2 becomes U+00B2 and
// the stored key matches the superscript two in a caller's wide text.
CString FromWestern(const char* text) { return CString(tresk::codepage::ToWide(text, tresk::codepage::kWestern)); }

}  // namespace

// Takes no lock itself: TranslateUnits already holds UnitTextLock when it passes a shared table,
// and another caller must guard its own map.
void fillTextMap(CMapStringToString& table, bool /*flag: both tables hold the same entries*/) {
    for (const UnitText& entry : kUnitTexts) {
        if (!entry.context) {
            // Without a context there is no key to translate, so an empty text is stored. The
            // entry still counts as found: TranslateUnits gives an empty text for "1", not "1"
            // itself.
            table.SetAt(FromWestern(entry.text), CString());
            continue;
        }
        // For "m^3/h" the symbol "m3/h" takes the place of the text, giving
        // "@Volstromeinheit@m3/h", the same key that the entry "m3/h" builds. Both spellings thus
        // share one translation, while the entry with the superscript three has a key of its own.
        const CStringA key = CStringA("@") + entry.context + "@" + (entry.symbol ? entry.symbol : entry.text);
        // Stored under the original text, not under the symbol, because callers look up the
        // spelling they use, such as "m^3/h".
        table.SetAt(FromWestern(entry.text), tresk::TranslateLibraryText(key.GetString()));
    }
}

CString TranslateUnits(const wchar_t* text, bool flag) {
    CMapStringToString& table = TableFor(flag);
    CString result;
    {
        // Taken before the translation lock that filling the table takes.
        CSingleLock lock(&UnitTextLock(), TRUE);
        // Emptiness serves as the mark for "not filled yet". Since the lock is held throughout, a
        // second thread waits and then finds the complete table instead of a partly filled one.
        if (table.IsEmpty()) fillTextMap(table, flag);
        // Lookup copies the entry into result while the lock is held. A null text skips the
        // lookup, though the table has been filled by then.
        if (text && table.Lookup(text, result)) return result;
    }
    // Reached for a text the table lacks, for instance "mm " with a trailing blank, since the
    // comparison is exact; it needs no lock.
    return CString(text);
}

}  // namespace kovTranslation
