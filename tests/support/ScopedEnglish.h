// Switches the library to English for a test, with translations held in
// memory in the library's own translation module, and back to German after.
#pragma once

#include <initializer_list>

#include <tresk/core/startup/App.h>
#include <tresk/core/translation/TranslationManager.h>
#include <tresk/core/translation/TranslationModule.h>

namespace tresk::testing {

struct Translation {
    const wchar_t* source;
    const wchar_t* target;
};

class ScopedEnglish {
public:
    explicit ScopedEnglish(std::initializer_list<Translation> translations) {
        CTranslationFile* file = gpLibTranslation->AddTranslationFile(L"/units-test/wordbook.en");
        for (const Translation& translation : translations) file->SetTranslation(translation.source, translation.target);
        CTranslationManager::GetInstance().SetLanguage(L"en");
    }
    ~ScopedEnglish() {
        CTranslationManager::GetInstance().ResetLanguage();
        gpLibTranslation->SetLanguage(L"DE");
    }
    ScopedEnglish(const ScopedEnglish&) = delete;
    ScopedEnglish& operator=(const ScopedEnglish&) = delete;
};

}  // namespace tresk::testing
