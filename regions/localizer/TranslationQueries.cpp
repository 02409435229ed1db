// What the translation layer asks of the regions: the system's language and
// the current region's token, installed when the library loads.
#include <tresk/core/translation/TranslationEnvironment.h>
#include <tresk/regions/localizer/Localizer.h>
#include <tresk/regions/localizer/LocalizerAccess.h>
#include <tresk/regions/names/SystemLocale.h>

namespace {

CString SystemLanguage() { return tresk::regions::SystemLanguageCode(); }

bool CurrentRegionToken(CString& token) {
    // The localiser is not made for the question: without one no region is known.
    const CLocalizer* localizer = tresk::regions::ExistingLocalizer();
    if (!localizer || !localizer->GetMyRegionsNode()) return false;
    token = localizer->GetMyRegionsToken();
    return true;
}

const bool installed = [] {
    TranslationEnvironment::SetSystemLanguageQuery(&SystemLanguage);
    TranslationEnvironment::SetRegionTokenQuery(&CurrentRegionToken);
    return true;
}();

}  // namespace
