// The library's texts through gpLibTranslation.
#include <tresk/core/LibraryTranslation.h>

#include <tresk/core/App.h>
#include <tresk/core/TranslationModule.h>
#include <tresk/platform/base/CodePage.h>

namespace tresk {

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
