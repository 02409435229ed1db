// The library's texts through gpLibTranslation.
#include <tresk/core/translation/LibraryTranslation.h>

#include <tresk/core/startup/App.h>
#include <tresk/core/translation/TranslationModule.h>
#include <tresk/platform/base/CodePage.h>

namespace tresk {

// Asks the library's translation module for the text while gpLibTranslation is set, otherwise
// builds the German display text from the key itself. The narrow key has to be widened first, as
// GermanDisplayText works on wide text.
CString TranslateLibraryText(const char* key) {
    if (gpLibTranslation) return gpLibTranslation->TranslateText(key);
    const CString wide(tresk::codepage::ToWide(key, tresk::codepage::kWestern));
    return CTranslationModule::GermanDisplayText(wide);
}

CString TranslateLibraryText(const wchar_t* key) {
    if (gpLibTranslation) return gpLibTranslation->TranslateText(key);
    return CTranslationModule::GermanDisplayText(key);
}

}  // namespace tresk
