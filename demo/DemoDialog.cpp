// The demo of the window layer: a small settings dialog whose template is a
// resource of this program, translated into English and saved as a PNG
// picture. Runs without a display (on Qt's offscreen platform).
//   tresk-demo-dialog [picture.png]
#include <cstdio>
#include <vector>

#include <tresk/core/translation/TranslationManager.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/ModuleState.h>
#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/dialogs/Dialog.h>
#include <tresk/platform/ui/dialogs/DialogTemplate.h>
#include <tresk/platform/ui/gdi/WindowImage.h>

namespace {

constexpr UINT kSettingsDialog = 100;
constexpr int kNameLabel = 1001;
constexpr int kName = 1002;
constexpr int kLarge = 1003;

using tresk::ui::ControlItem;
using tresk::ui::DialogTemplate;

// The dialog as a resource compiler would have written it, in German.
std::vector<WORD> SettingsTemplate() {
    DialogTemplate dialog;
    dialog.extended = true;
    dialog.style = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    dialog.cx = 186;
    dialog.cy = 82;
    dialog.title = L"Einstellungen";
    dialog.pointSize = 8;
    dialog.typeface = L"MS Shell Dlg";
    dialog.items = {
        ControlItem(0x82, L"&Bezeichnung:", kNameLabel, SS_LEFT, 7, 9, 50, 8),
        ControlItem(0x81, L"", kName, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 60, 7, 119, 14),
        ControlItem(0x80, L"Gro\u00DFe Schrift verwenden", kLarge, WS_TABSTOP | BS_AUTOCHECKBOX, 7, 30, 172, 10),
        ControlItem(0x80, L"OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 75, 61, 50, 14),
        ControlItem(0x80, L"Abbrechen", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 129, 61, 50, 14),
    };
    return tresk::ui::WriteDialogTemplate(dialog);
}

const std::vector<WORD> kSettingsUnits = SettingsTemplate();
const DialogTemplateResource kDialogs[] = {{kSettingsDialog, kSettingsUnits.data(), kSettingsUnits.size()}};
TRESK_REGISTER_DIALOG_TEMPLATES(kDialogs);

class SettingsDialog : public CDialog {
public:
    explicit SettingsDialog(CTranslationModule& translation) : CDialog(kSettingsDialog), m_translation(translation) {}

    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_translation.TranslateWindow(this);
        SetDlgItemText(kName, L"DN 25");
        CheckDlgButton(kLarge, BST_CHECKED);
        return TRUE;
    }

private:
    CTranslationModule& m_translation;
};

void Print(const wchar_t* label, const CString& text) {
    std::printf("  %-8s %s\n", tresk::codepage::ToUtf8(label).c_str(), tresk::codepage::ToUtf8(text.View()).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const char* picture = argc > 1 ? argv[1] : "demo-dialog.png";
    CTranslationManager& manager = CTranslationManager::GetInstance();
    CTranslationModule* translation = manager.AddModule(TRESK_THIS_MODULE(), nullptr);
    CTranslationFile* english = translation->AddTranslationFile(L"demo/wordbook.en");
    english->SetTranslation(L"Einstellungen", L"Settings");
    english->SetTranslation(L"&Bezeichnung:", L"&Name:");
    english->SetTranslation(L"Gro\u00DFe Schrift verwenden", L"Use a large font");
    english->SetTranslation(L"Abbrechen", L"Cancel");
    manager.SetLanguage(L"EN");

    // The dialog comes from this program's resources, as the library's own
    // dialogs come from the library's.
    const HINSTANCE saved = AfxGetResourceHandle();
    AfxSetResourceHandle(TRESK_THIS_MODULE());
    SettingsDialog dialog(*translation);
    const BOOL created = dialog.Create(kSettingsDialog);
    AfxSetResourceHandle(saved);
    if (!created) {
        std::printf("The dialog could not be made.\n");
        return 1;
    }
    dialog.ShowWindow(SW_SHOW);
    std::printf("The dialog, translated into English:\n");
    for (const int id : {kNameLabel, kLarge, IDOK, IDCANCEL}) {
        CString text;
        dialog.GetDlgItemText(id, text);
        Print(L"control", text);
    }
    CString caption;
    dialog.GetWindowText(caption);
    Print(L"caption", caption);

    CString path(tresk::codepage::FromUtf8(picture));
    const BOOL saved_picture = tresk::ui::SaveWindowImage(dialog.m_hWnd, path);
    std::printf("%s %s\n", saved_picture ? "Picture saved to" : "Could not save the picture to", picture);
    dialog.DestroyWindow();
    manager.ResetLanguage();
    manager.RemoveModule(TRESK_THIS_MODULE());
    return saved_picture ? 0 : 1;
}
