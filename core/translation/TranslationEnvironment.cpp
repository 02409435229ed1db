// The translation layer's view of the system language, region and registry.
#include <tresk/core/translation/TranslationEnvironment.h>

#include <atomic>
#include <cstdlib>

#include <tresk/core/registry/RegUtil.h>

namespace TranslationEnvironment {

namespace {

std::atomic<RegionTokenQuery> regionTokenQuery{nullptr};

// The locale name that decides the language of messages, by the POSIX
// precedence of LC_ALL, LC_MESSAGES and LANG.
const char* MessagesLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return value;
    }
    return "";
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

CString GetSystemLanguage() {
    // "de_CH.UTF-8" and "fr" name a language; "C" and "POSIX" name none.
    const char* name = MessagesLocaleName();
    if (!IsAsciiLetter(name[0]) || !IsAsciiLetter(name[1])) return CString();
    const char next = name[2];
    if (next != '\0' && next != '_' && next != '.' && next != '@') return CString();
    CString code(CStringA(name, 2));
    return code.MakeUpper();
}

bool GetRegionToken(CString& token) {
    const RegionTokenQuery query = regionTokenQuery.load();
    return query && query(token);
}

void SetRegionTokenQuery(RegionTokenQuery query) { regionTokenQuery.store(query); }

CString GetRegistryPrintLanguage() {
    CString language;
    CRegUtil::getPrintLanguage(language, false);
    return language;
}

}  // namespace TranslationEnvironment
