// The demo's installation has region maps, an edition file and a revision
// file in "Support/" beside the host module; the demo shows what the library
// makes of them.
#include "DemoRegions.h"

#include <cstdio>

#include <tresk/core/formatting/Formatting.h>
#include <tresk/core/startup/ModulePaths.h>
#include <tresk/core/registry/RegUtil.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/Module.h>
#include <tresk/regions/editions/Edition.h>
#include <tresk/regions/localizer/Localizer.h>
#include <tresk/regions/names/LocalizedNames.h>
#include <tresk/regions/revision/Revision.h>

namespace {

void Print(const CString& text) { std::printf("%s\n", tresk::codepage::ToUtf8(text.View()).c_str()); }

}  // namespace

void ShowDemoRegions() {
    const CDirPath folder(GetModuleDirectory(TRESK_THIS_MODULE()));
    CLocalizer& localizer = CLocalizer::instance();
    if (!localizer.init(folder)) {
        Print(CString(L"The demo's region maps could not be read."));
        return;
    }
    Print(sformat(L"Current region: %s (%s); its standard: %s", localizer.GetMyRegionsToken(),
                  localizer.GetMyRegionsName(), localizer.GetLocalizedString(L"Norm")));
    // The region gave the user its languages where the user had none.
    CString display;
    CString print;
    CRegUtil::getLanguage(display, false);
    CRegUtil::getPrintLanguage(print, false);
    const unsigned short system = LocalizedNames::GetSystemLCID();
    Print(sformat(L"System language: %s (locale id %u); display language: %s; print language: %s",
                  LocalizedNames::GetLanguageName(LocalizedNames::GetLanguageAbbr(system), 1), system, display, print));
    const CFilePath editions = folder.AppendSubDir(L"Support/").AppendFile(L"editions.ppd");
    if (Edition::LoadData(editions, L"TreskDemoEdition", nullptr)) {
        Print(sformat(L"Edition: %s, version %s", Edition::GetEditionName(), Edition::GetVersionName()));
    }
    CString report;
    GetRevisionText(folder, folder.AppendSubDir(L"Support/").AppendFile(L"Demo_Revision.prd"), report, L"",
                    L"Tresk demo");
    Print(CString(L"The revision report of the demo's modules:"));
    Print(report);
    CLocalizer::destroy();
}
