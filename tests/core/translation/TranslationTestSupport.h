// Helpers for the translation tests: modules with translation files held in
// memory, and a scoped system language.
#pragma once

#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include <tresk/core/translation/TranslationModule.h>

namespace tresk::testing {

struct Pair {
    const wchar_t* source;
    const wchar_t* target;
};

// Adds a translation file of `language` holding `pairs` to `module`.
inline CTranslationFile* AddFile(CTranslationModule& module, const wchar_t* language,
                                 std::initializer_list<Pair> pairs = {}) {
    static int counter = 0;
    CString path;
    path.Format(L"/translations/%d/wordbook.%s", ++counter, language);
    CTranslationFile* file = module.AddTranslationFile(path);
    for (const Pair& pair : pairs) file->SetTranslation(pair.source, pair.target);
    return file;
}

inline HINSTANCE FakeHandle(std::uintptr_t value) { return reinterpret_cast<HINSTANCE>(value); }

// Sets the locale variables that decide the system language for the scope.
class ScopedSystemLanguage {
public:
    explicit ScopedSystemLanguage(const char* locale) {
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* value = std::getenv(variable);
            m_saved[m_count++] = {variable, value ? std::optional<std::string>(value) : std::nullopt};
            unsetenv(variable);
        }
        if (locale) setenv("LC_ALL", locale, 1);
    }
    ~ScopedSystemLanguage() {
        for (int i = 0; i < m_count; ++i) {
            if (m_saved[i].second) setenv(m_saved[i].first, m_saved[i].second->c_str(), 1);
            else unsetenv(m_saved[i].first);
        }
    }
    ScopedSystemLanguage(const ScopedSystemLanguage&) = delete;
    ScopedSystemLanguage& operator=(const ScopedSystemLanguage&) = delete;

private:
    std::pair<const char*, std::optional<std::string>> m_saved[3];
    int m_count = 0;
};

}  // namespace tresk::testing
