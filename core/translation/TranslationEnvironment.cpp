// The translation layer's view of the system language, region and registry.
#include <tresk/core/translation/TranslationEnvironment.h>

#include <atomic>

#include <tresk/core/registry/RegUtil.h>

namespace TranslationEnvironment {

namespace {

// Answers questions about language and region through functions installed at run time, so a query
// gives an empty text or false until its setter has run. The print language comes straight from
// the registry helper instead.
std::atomic<RegionTokenQuery> regionTokenQuery{nullptr};
std::atomic<SystemLanguageQuery> systemLanguageQuery{nullptr};

}  // namespace

CString GetSystemLanguage() {
    // Loaded once into a local, so a setter on another thread cannot turn it null between test and
    // call.
    const SystemLanguageQuery query = systemLanguageQuery.load();
    return query ? query() : CString();
}

void SetSystemLanguageQuery(SystemLanguageQuery query) { systemLanguageQuery.store(query); }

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
