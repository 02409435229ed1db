// The demo's host module: it registers itself with the translation manager,
// pushes a language and shows its texts the way a host program's dialogs do.
#include <cstdio>

#include <tresk/core/App.h>
#include <tresk/core/Formatting.h>
#include <tresk/core/TranslationManager.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/Module.h>

namespace {

void Print(const CString& text) { std::printf("%s\n", tresk::codepage::ToUtf8(text.View()).c_str()); }

void ShowTexts(CTranslationModule& module) {
    const wchar_t* texts[] = {L"@Einheitengruppe@L\xE4nge", L"@Dialog@\xD6" L"ffnen", L"Abbrechen",
                              L"\x2248Hinweis", L"@Wert"};
    for (const wchar_t* text : texts) Print(sformat(L"  %-24s -> %s", text, module.TranslateText(text)));
    Print(sformat(L"  narrow code page 1252  -> %s", module.TranslateText("Gr\xF6\xDF" "e")));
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
    Print(sformat(L"The host registered its module; its language is %s.", host->GetLanguage()));

    manager.SetLanguage(L"fr");
    Print(sformat(L"Language %s pushed; the host module uses %s (no French texts are installed):",
                  manager.GetActualLanguage(), host->GetLanguage()));
    ShowTexts(*host);

    manager.ResetLanguage();
    Print(sformat(L"Language popped; the stack is %s.", manager.GetActualLanguage().IsEmpty() ? L"empty" : L"not empty"));
    manager.RemoveModule(TRESK_THIS_MODULE());
    return 0;
}
