// The language and region tables.
#include <tresk/regions/names/LocalizedNames.h>

#include <algorithm>
#include <string_view>

#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/regions/names/SystemLocale.h>

namespace LocalizedNames {
namespace {

// Translates between language codes, locale ids, code pages, region codes and names by searching
// constant tables from the top, so the first matching row wins. Codes are raised to upper case
// before they are compared, which means the tables must hold them in upper case. German names act
// as source texts and go through the translation at each call, so display names can change with
// the language in use. For the system's language and region, the name of the messages locale
// becomes a locale id first and is then looked up here.
constexpr int kNone = -1;

// The two numbers are independent: BS has a code page but no locale id, UA has neither.
struct LanguageRow {
    const wchar_t* code;
    const wchar_t* nativeName;
    const wchar_t* germanName;
    int lcid;      // kNone: not in the locale-id table
    int codePage;  // kNone: not in the code-page table
};

constexpr LanguageRow kLanguages[] = {
    {L"DE", L"Deutsch", L"Deutsch", 1031, 1252},
    {L"EN", L"English", L"Englisch", 1033, 1252},
    {L"IT", L"Italiano", L"Italienisch", 1040, 1252},
    {L"HR", L"Hrvatski", L"Kroatisch", 1050, 1250},
    {L"NL", L"Nederlands", L"Niederl\u00E4ndisch", 1043, 1252},
    {L"FR", L"Fran\u00E7ais", L"Franz\u00F6sisch", 1036, 1252},
    {L"DA", L"Dansk", L"D\u00E4nisch", 1030, 1252},
    {L"PL", L"Polski", L"Polnisch", 1045, 1250},
    {L"HU", L"Magyar", L"Ungarisch", 1038, 1250},
    {L"FL", L"Vlaams", L"Fl\u00E4misch", 2067, 1252},
    {L"EL", L"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC", L"Griechisch", 1032, 1253},
    {L"ES", L"Espa\u00F1ol", L"Spanisch", 1034, 1252},
    {L"TR", L"T\u00FCrk\u00E7e", L"T\u00FCrkisch", 1055, 1254},
    {L"CZ", L"\u010Cesky", L"Tschechisch", 1029, 1250},
    {L"RU", L"\u0420\u0443\u0441\u0441\u043A\u0438\u0439", L"Russisch", 1049, 1251},
    {L"UA", L"\u0423\u043A\u0440\u0430\u0457\u043D\u0441\u044C\u043A\u0430", L"Ukrainisch", kNone, kNone},
    {L"SQ", L"Shqip", L"Albanisch", 1052, 1250},
    {L"BG", L"\u0411\u044A\u043B\u0433\u0430\u0440\u0441\u043A\u0438", L"Bulgarisch", 1026, 1251},
    {L"ET", L"Eesti", L"Estnisch", 1061, 1257},
    {L"FI", L"Suomi", L"Finnisch", 1035, 1252},
    {L"LV", L"Latvie\u0161u", L"Lettisch", 1062, 1257},
    {L"LT", L"Lietuvi\u0173", L"Litauisch", 1063, 1257},
    {L"PT", L"Portugu\u00EAs", L"Portugiesisch", 2070, 1252},
    {L"RO", L"Rom\u00E2n\u0103", L"Rum\u00E4nisch", 1048, 1250},
    {L"SV", L"Svenska", L"Schwedisch", 1053, 1252},
    {L"SR", L"\u0421\u0440\u043F\u0441\u043A\u0438", L"Serbisch", 2074, 1251},
    {L"SK", L"Sloven\u010Dina", L"Slowakisch", 1051, 1250},
    {L"SL", L"Sloven\u0161\u010Dina", L"Slowenisch", 1060, 1250},
    {L"NO", L"Norsk (bokm\u00E5l)", L"Norwegisch", 2068, 1252},
    {L"BS", L"Bosansky", L"Bosnisch", kNone, 1250},
};

// The one key of the code-page table that no other table knows.
constexpr std::wstring_view kCodePageOnlyCode = L"UK";
constexpr int kCodePageOnlyPage = 1252;
// The second locale id the reverse table maps to Serbian.
constexpr int kSerbianCyrillic = 3098;

// A translated row holds a German source text for the translation; the others are returned as they
// stand.
struct RegionRow {
    const wchar_t* code;
    const wchar_t* name;
    bool translated;
};

// Several codes differ from the ISO ones, such as OES and GRE, so a code cannot be derived from
// the country standard.
constexpr RegionRow kRegions[] = {
    {L"DEU", L"Deutschland", true},
    {L"INT", L"International", true},
    {L"XXX", L"Nicht spezifiziert", true},
    {L"OES", L"\u00D6sterreich", true},
    {L"NED", L"Niederlande", true},
    {L"FRA", L"Frankreich", true},
    {L"ITA", L"Italien", true},
    {L"ENU", L"England", true},
    {L"RUS", L"Russland", true},
    {L"POL", L"Polen", true},
    {L"BEL", L"Belgien", true},
    {L"HUN", L"Ungarn", true},
    {L"TUR", L"T\u00FCrkei", true},
    {L"GRE", L"Griechenland", true},
    {L"CHE", L"Schweiz", true},
    {L"CHD", L"Schweiz (deutsch)", true},
    {L"CHF", L"Schweiz (franz\u00F6sisch)", true},
    {L"ESP", L"Spanien", true},
    {L"ISL", L"Island", true},
    {L"CRO", L"Kroatien", true},
    {L"ROM", L"Rum\u00E4nien", true},
    {L"LAT", L"Lettland", true},
    {L"LTU", L"Litauen", true},
    {L"USA", L"USA", true},
    {L"GBR", L"Gro\u00DFbritannien", true},
    {L"POR", L"Portugal", true},
    {L"LUX", L"Luxemburg", true},
    {L"CZE", L"Tschechien", true},
    {L"BIH", L"Bosnien und Herzegowina", true},
    {L"BGR", L"Bulgarien", true},
    {L"MDA", L"Moldawien", true},
    {L"SRB", L"Serbien", true},
    {L"UKR", L"Ukraine", true},
    {L"BLR", L"Wei\u00DFrussland", true},
    {L"KAZ", L"Kasachstan", true},
    {L"SLO", L"Slowenien", true},
    {L"SLK", L"Slowakei", true},
    {L"AUS", L"Australien", true},
    {L"CHN", L"China", true},
    {L"AME", L"Americas", false},
    {L"APA", L"Asia / Pacific", false},
    {L"MEA", L"Middle East", false},
    {L"EUR", L"Europe", false},
    {L"GLB", L"Global", false},
    {L"UKD", L"United Kingdom", false},
};

struct RegionOfLocale {
    unsigned short lcid;
    const wchar_t* code;
};

// A locale missing here gives "INT", even if its country has a row above: 1034, Spanish, yields
// INT although ESP exists.
constexpr RegionOfLocale kRegionsOfLocales[] = {
    {1031, L"DEU"}, {1029, L"CZE"}, {1036, L"FRA"}, {1038, L"HUN"}, {1040, L"ITA"},
    {1043, L"NED"}, {1045, L"POL"}, {1049, L"RUS"}, {1055, L"TUR"},
};

const LanguageRow* FindLanguage(const CString& code) {
    CString upper(code);
    upper.MakeUpper();
    for (const LanguageRow& row : kLanguages) {
        if (upper == row.code) return &row;
    }
    return nullptr;
}

CString TranslatedGermanName(const LanguageRow& row) { return tresk::TranslateLibraryText(row.germanName); }

// With the German text unchanged by translation, EN gives "English (Englisch)" and DE just
// "Deutsch", because equal names are not doubled.
CString DisplayName(const LanguageRow& row) {
    const CString translated = TranslatedGermanName(row);
    if (translated == row.nativeName) return CString(row.nativeName);
    CString display;
    display.Format(L"%s (%s)", row.nativeName, translated);
    return display;
}

CString CodeOfNativeName(const CString& name) {
    for (const LanguageRow& row : kLanguages) {
        if (name == row.nativeName) return CString(row.code);
    }
    return CString();
}

}  // namespace

// A result of -1 does not prove a code unknown: "de" gives 1031, but UA is in the table and still
// gives -1.
int GetLCID(const CString& code) {
    const LanguageRow* row = FindLanguage(code);
    return row ? row->lcid : kNone;
}

int GetLanguageCodepage(const CString& code) {
    // A known language answers here even if its page is kNone; the extra code is tried only when
    // no row was found. "uk" has no row and gives 1252.
    if (const LanguageRow* row = FindLanguage(code)) return row->codePage;
    CString upper(code);
    return upper.MakeUpper() == kCodePageOnlyCode.data() ? kCodePageOnlyPage : kNone;
}

CString GetLanguageAbbr(unsigned short lcid) {
    if (lcid == kSerbianCyrillic) return CString(L"SR");
    for (const LanguageRow& row : kLanguages) {
        // Rows without a locale id cannot match: their -1 is compared as int with a value from 0
        // to 65535.
        if (row.lcid == lcid) return CString(row.code);
    }
    return CString();
}

CString GetLanguageAbbr(const CString& name, int displayForm) {
    if (!displayForm) return CodeOfNativeName(name);
    // A display name is matched whole first: a native name that holds a
    // blank ("Norsk (bokmål)") is lost when the text is cut.
    for (const LanguageRow& row : kLanguages) {
        // Compares with the translation of the moment. "English (Anglais)" read while the names
        // are German misses here and is found by the cut below, as "English".
        if (name == DisplayName(row)) return CString(row.code);
    }
    const int blank = name.Find(L' ');
    return CodeOfNativeName(blank < 0 ? name : name.Left(blank));
}

// Without displayForm the result is the translated name, whereas GetLanguageAbbr without it
// expects the native one, so that result cannot in general be turned back into a code.
CString GetLanguageName(const CString& code, int displayForm) {
    const LanguageRow* row = FindLanguage(code);
    if (!row) return CString();
    return displayForm ? DisplayName(*row) : TranslatedGermanName(*row);
}

CString GetRegionAbbr(unsigned short lcid) {
    for (const RegionOfLocale& row : kRegionsOfLocales) {
        if (row.lcid == lcid) return CString(row.code);
    }
    return CString(L"INT");
}

CString GetRegionName(const CString& code) {
    CString upper(code);
    upper.MakeUpper();
    for (const RegionRow& row : kRegions) {
        if (upper != row.code) continue;
        return row.translated ? tresk::TranslateLibraryText(row.name) : CString(row.name);
    }
    // An unknown code comes back in upper case, so "abc" yields "ABC" rather than an empty name.
    return upper;
}

unsigned short GetSystemLCID() { return tresk::regions::LocaleIdOfName(tresk::regions::MessagesLocaleName()); }

}  // namespace LocalizedNames

CString tresk::regions::SystemLanguageCode() {
    const CString code = LocalizedNames::GetLanguageAbbr(LocalizedNames::GetSystemLCID());
    if (!code.IsEmpty()) return code;
    const std::string_view name = MessagesLocaleName();
    // The name is cut at the first of the three characters and asked again: "de_AT.UTF-8" becomes
    // "de". Without any of them find_first_of returns npos, the largest value, and min keeps the
    // whole name. The result can still be empty.
    return LocalizedNames::GetLanguageAbbr(LocaleIdOfName(name.substr(0, std::min(name.find_first_of("_.@"), name.size()))));
}
