// The demo's host module: it registers itself with the translation manager,
// which finds its translation files beside it, and shows its texts in each
// language the way a host program's dialogs do.
#include <cstdio>

#include <tresk/core/startup/App.h>
#include <tresk/core/formatting/Formatting.h>
#include <tresk/core/translation/TranslationManager.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/Module.h>

#include "DemoPartsList.h"
#include "DemoRegions.h"
#include "DemoRegistry.h"
#include "DemoSettings.h"

namespace {

void Print(const CString& text) { std::printf("%s\n", tresk::codepage::ToUtf8(text.View()).c_str()); }

// Shows a text as it is written in the source and as the module translates it.
void Show(CTranslationModule& module, const wchar_t* text) {
    CString shown = module.TranslateText(text);
    shown.Replace(L"\n", L" / ");
    CString source(text);
    source.Replace(L"\n", L"\\n");
    Print(sformat(L"  %-40s -> %s", source, shown));
}

void ShowTexts(CTranslationModule& module) {
    for (const wchar_t* text : {L"@Einheitengruppe@L\xE4nge", L"@Dialog@\xD6" L"ffnen", L"Abbrechen",
                                L"\x2248Hinweis", L"Zeile eins\nZeile zwei", L"Gespeichert:", L"@Wert"}) {
        Show(module, text);
    }
    // Translated texts serve as formats; a translation that would read the
    // arguments differently is never used (the French file's reads a number).
    const wchar_t* missing = L"Die Datei \"%s\" wurde nicht gefunden.";
    Print(sformat(L"  formatted: %s", sformat(module.TranslateText(missing), L"Netz.tre")));
    Print(sformat(L"  narrow code-page-1252 text \"Gr\xF6\xDF" L"e\" -> %s", module.TranslateText("Gr\xF6\xDF" "e")));
}

}  // namespace

extern "C" int TreskDemoRun() {
    if (!gpLibTranslation) {
        std::printf("The library did not start.\n");
        return 1;
    }
    CTranslationManager& manager = CTranslationManager::GetInstance();
    Print(sformat(L"The library registered its own module; its language is %s.", gpLibTranslation->GetLanguage()));

    CTranslationModule* host = manager.AddModule(TRESK_THIS_MODULE(), nullptr);
    CArrayEx<CString, const CString&> languages;
    host->EnumLanguages(languages);
    Print(sformat(L"The host registered its module; its translation files offer %s.",
                  languages.Join(L", ", [](const CString& language) { return language; })));

    Print(CString(L"German, the source language:"));
    ShowTexts(*host);
    for (const wchar_t* language : {L"en", L"fr"}) {
        manager.SetLanguage(language);
        Print(sformat(L"Language %s pushed; the host module uses %s:", manager.GetActualLanguage(), host->GetLanguage()));
        ShowTexts(*host);
    }
    manager.ResetLanguage();
    manager.ResetLanguage();
    Print(sformat(L"Both languages popped; the stack is %s.", manager.GetActualLanguage().IsEmpty() ? L"empty" : L"not empty"));
    manager.RemoveModule(TRESK_THIS_MODULE());
    ShowDemoSettings();
    ShowDemoRegions();
    const int registry = ShowDemoRegistry();
    return ExportDemoPartsList() || registry;
}
