// The demo's registry settings: stored below the demo's application key and
// the user's environment key, read back and printed with the hives' places.
#include "DemoRegistry.h"

#include <cstdio>

#include <tresk/core/formatting/Formatting.h>
#include <tresk/core/registry/RegUtil.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/registry/RegistryPlaces.h>

namespace {

// Stores a few settings through CRegUtil, reads them back and compares them with what was written.
// The registry key is set first, because the later calls name only a section below it or ask for
// its path.
void Print(const CString& text) { std::printf("%s\n", tresk::codepage::ToUtf8(text.View()).c_str()); }

}  // namespace

int ShowDemoRegistry() {
    Print(sformat(L"The user's hive is %hs", tresk::registry::UserHivePlace().c_str()));
    Print(sformat(L"The machine's hive is %hs", tresk::registry::MachineHivePlace().c_str()));

    CRegUtil::setRegistryKey(L"Tresk Demo", L"Demo Host");
    // The first write that fails ends the chain, and the later ones are not tried.
    const bool stored = CRegUtil::setAppProfileString(L"Window", L"Title", L"Rohrnetzberechnung") &&
                        CRegUtil::setAppProfileInt(L"Window", L"Width", 640) &&
                        CRegUtil::WriteProfileIntCurUser(3, CRegUtil::getAppRegPath() + L"Recent", L"Count");
    CRegUtil::setLanguage(L"en");
    if (!stored) {
        Print(CString(L"The settings could not be stored."));
        return 1;
    }
    // The fallbacks "(none)" and 0 differ from the stored values, so a value that falls back fails
    // the final comparison.
    const CString title = CRegUtil::getAppProfileString(L"Window", L"Title", L"(none)");
    const unsigned int width = CRegUtil::getAppProfileInt(L"Window", L"Width", 0);
    int count = 0;
    CRegUtil::GetProfileIntCurUser(count, CRegUtil::getAppRegPath() + L"Recent", L"Count");
    CString language;
    CRegUtil::getLanguage(language, false);
    Print(sformat(L"Stored below %s and read back: title \"%s\", width %u, %d recent files, language %s",
                  CRegUtil::getAppRegPath(), title, width, count, language));
    // The language went in as "en" and must come back in capitals.
    return title == L"Rohrnetzberechnung" && width == 640 && count == 3 && language == L"EN" ? 0 : 1;
}
