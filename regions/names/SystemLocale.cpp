// The locale ids of POSIX locale names.
#include <tresk/regions/names/SystemLocale.h>

#include <algorithm>
#include <cstdlib>

namespace tresk::regions {
namespace {

// Turns POSIX locale names into Windows locale ids. MessagesLocaleName picks the environment
// variable that decides, and LocaleIdOfName cuts a name into language, territory and modifier and
// looks these up in kLocales. A row with a matching territory wins over the row with an empty
// territory, which serves as the language's fallback.
struct LocaleRow {
    std::string_view language;
    std::string_view territory;  // empty: the language's main locale
    unsigned short lcid;
};

// The languages of the code tables with their main locale first, and the
// territories whose locale ids the region codes tell apart.
constexpr LocaleRow kLocales[] = {
    {"de", "", 1031},  {"de", "CH", 2055}, {"de", "AT", 3079}, {"de", "LU", 4103}, {"de", "LI", 5127},
    {"en", "", 1033},  {"en", "GB", 2057}, {"en", "AU", 3081}, {"en", "CA", 4105}, {"en", "NZ", 5129},
    {"en", "IE", 6153}, {"it", "", 1040},  {"it", "CH", 2064}, {"hr", "", 1050},  {"nl", "", 1043},
    {"nl", "BE", 2067}, {"fr", "", 1036},  {"fr", "BE", 2060}, {"fr", "CA", 3084}, {"fr", "CH", 4108},
    {"fr", "LU", 5132}, {"da", "", 1030},  {"pl", "", 1045},  {"hu", "", 1038},  {"el", "", 1032},
    {"es", "", 1034},  {"tr", "", 1055},  {"cs", "", 1029},  {"ru", "", 1049},  {"uk", "", 1058},
    {"sq", "", 1052},  {"bg", "", 1026},  {"et", "", 1061},  {"fi", "", 1035},  {"lv", "", 1062},
    {"lt", "", 1063},  {"pt", "", 2070},  {"pt", "BR", 1046}, {"ro", "", 1048},  {"sv", "", 1053},
    {"sv", "FI", 2077}, {"sr", "", 3098},  {"sk", "", 1051},  {"sl", "", 1060},  {"nb", "", 2068},
    {"nn", "", 2068},  {"no", "", 2068},  {"bs", "", 5146},
};

// Serbian in Latin letters has a locale id of its own.
constexpr unsigned short kSerbianLatin = 2074;

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Folds `text` alone, so the second argument must already be in the case that `fold` produces:
// lower for languages and "latin", upper for territories. The size check lets the loop index both
// views and keeps an empty territory from matching "CH".
bool EqualsFolded(std::string_view text, std::string_view lowerCase, char (*fold)(char)) {
    if (text.size() != lowerCase.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (fold(text[i]) != lowerCase[i]) return false;
    }
    return true;
}

}  // namespace

std::string_view MessagesLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset: LC_ALL="" falls through to LC_MESSAGES. The view
        // points into the environment, so use it before the variable is changed.
        if (value && *value) return value;
    }
    return {};
}

unsigned short LocaleIdOfName(std::string_view name) {
    const std::size_t languageEnd = std::min(name.find_first_of("_.@"), name.size());
    const std::string_view language = name.substr(0, languageEnd);
    // Sorts out "C" and "POSIX" by length; "xx" passes and ends with 0 because no row sets `main`.
    if (language.size() < 2 || language.size() > 3) return 0;
    for (const char c : language) {
        if (!IsLetter(c)) return 0;
    }
    std::string_view territory;
    if (languageEnd < name.size() && name[languageEnd] == '_') {
        const std::string_view rest = name.substr(languageEnd + 1);
        territory = rest.substr(0, std::min(rest.find_first_of(".@"), rest.size()));
    }
    const std::size_t at = name.find('@');
    const std::string_view modifier = at == std::string_view::npos ? std::string_view() : name.substr(at + 1);

    unsigned short main = 0;
    for (const LocaleRow& row : kLocales) {
        if (!EqualsFolded(language, row.language, Lower)) continue;
        if (row.territory.empty()) {
            // Only noted, because a territory row may still follow: "de_AT" passes 1031 here and
            // returns 3079, while "de_DE" ends with 1031.
            main = row.lcid;
        } else if (EqualsFolded(territory, row.territory, Upper)) {
            return row.lcid;
        }
    }
    // "sr_RS@latin" has no row for RS, so `main` is 3098 and the modifier turns it into 2074.
    // Other modifiers, as in "de_DE@euro", change nothing.
    if (main == 3098 && EqualsFolded(modifier, "latin", Lower)) return kSerbianLatin;
    return main;
}

}  // namespace tresk::regions
