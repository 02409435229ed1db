// The demo of the dialog base: a small settings dialog whose template is a
// resource of this program, derived from the library's dialog base. It is
// translated into English, put where the registry says it was (the hives
// TRESK_USER_REGISTRY names, else the user's own), resized with its controls
// anchored, and saved as a PNG picture before and after the resize; closing
// it stores its place. Runs without a display (on Qt's offscreen platform).
//   tresk-demo-dialog [picture.png]
#include <cstdio>
#include <string>
#include <vector>

#include <tresk/controls/buttons/DesktopButton.h>
#include <tresk/controls/tooltips/KovToolTipCtrl.h>
#include <tresk/core/registry/RegistryUtils.h>
#include <tresk/dialogs/anchoring/WindowResizing.h>
#include <tresk/dialogs/base/DialogEx.h>
#include <tresk/dialogs/base/DialogExt.h>

#include <tresk/core/translation/TranslationManager.h>
#include <tresk/platform/base/CodePage.h>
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
using tresk::ui::kButtonAtom;
using tresk::ui::kEditAtom;
using tresk::ui::kStaticAtom;

// The dialog as a resource compiler would have written it, in German.
std::vector<WORD> SettingsTemplate() {
    DialogTemplate dialog;
    dialog.extended = true;
    dialog.style = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    dialog.cx = 186;
    dialog.cy = 82;
    dialog.title = L"Einstellungen";
    dialog.pointSize = 8;
    dialog.typeface = L"MS Shell Dlg";
    dialog.items = {
        ControlItem(kStaticAtom, L"&Bezeichnung:", kNameLabel, SS_LEFT, 7, 9, 50, 8),
        ControlItem(kEditAtom, L"", kName, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 60, 7, 119, 14),
        ControlItem(kButtonAtom, L"Gro\u00DFe Schrift verwenden", kLarge, WS_TABSTOP | BS_AUTOCHECKBOX, 7, 30, 172, 10),
        ControlItem(kButtonAtom, L"OK", IDOK, WS_TABSTOP | BS_DEFPUSHBUTTON, 75, 61, 50, 14),
        ControlItem(kButtonAtom, L"Abbrechen", IDCANCEL, WS_TABSTOP | BS_PUSHBUTTON, 129, 61, 50, 14),
    };
    return tresk::ui::WriteDialogTemplate(dialog);
}

const std::vector<WORD> kSettingsUnits = SettingsTemplate();
const DialogTemplateResource kDialogs[] = {{kSettingsDialog, kSettingsUnits.data(), kSettingsUnits.size()}};
TRESK_REGISTER_DIALOG_TEMPLATES(kDialogs);

constexpr wchar_t kRegistryKey[] = L"Software\\Tresk\\Demo";
constexpr wchar_t kRegistryValue[] = L"SettingsDialog_WndPos";

class SettingsDialog : public CDialogExt {
public:
    explicit SettingsDialog(CTranslationModule& translation) : CDialogExt(kSettingsDialog), m_translation(translation) {
        SetRegistryPath(kRegistryKey, kRegistryValue);
        EnableResizing();
    }

    BOOL OnInitDialog() override {
        if (!DialogEx::OnInitDialog(this, 0, &m_translation)) return FALSE;
        // Nearer the right side than the left, the edit would only move with
        // it: it stretches instead.
        m_pResizing->SetAligning(static_cast<UINT>(kName), CWindowResizing::eAlignLeft | CWindowResizing::eAlignRight);
        // The library's flat buttons in place of the system's.
        m_ok.SubclassDlgItem(IDOK, this);
        m_cancel.SubclassDlgItem(IDCANCEL, this);
        // A rich tooltip for OK: a title line, then its text.
        m_tips.Create(this, 0);
        m_tips.AddWindowTool(&m_ok, L"OK\nKeeps the settings and closes the dialog.");
        SetDlgItemText(kName, L"DN 25");
        CheckDlgButton(kLarge, BST_CHECKED);
        m_restored = RestorePosition(true, -1, -1);
        return TRUE;
    }

    bool Restored() const { return m_restored; }

private:
    CTranslationModule& m_translation;
    CDesktopButton m_ok;
    CDesktopButton m_cancel;
    kovToolTipCtrl m_tips;
    bool m_restored = false;
};

std::string ResizedPicture(const std::string& picture) {
    const auto dot = picture.rfind('.');
    return dot == std::string::npos ? picture + "-resized" : picture.substr(0, dot) + "-resized" + picture.substr(dot);
}

bool SavePicture(const CWnd& dialog, const std::string& picture) {
    const BOOL saved = tresk::ui::SaveWindowImage(dialog.m_hWnd, CString(tresk::codepage::FromUtf8(picture)));
    std::printf("%s %s\n", saved ? "Picture saved to" : "Could not save the picture to", picture.c_str());
    return saved;
}

void Print(const wchar_t* label, const CString& text) {
    std::printf("  %-8s %s\n", tresk::codepage::ToUtf8(label).c_str(), tresk::codepage::ToUtf8(text.View()).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    CTranslationManager& manager = CTranslationManager::GetInstance();
    CTranslationModule* translation = manager.AddModule(TRESK_THIS_MODULE(), nullptr);
    CTranslationFile* english = translation->AddTranslationFile(L"demo/wordbook.en");
    english->SetTranslation(L"Einstellungen", L"Settings");
    english->SetTranslation(L"&Bezeichnung:", L"&Name:");
    english->SetTranslation(L"Gro\u00DFe Schrift verwenden", L"Use a large font");
    english->SetTranslation(L"Abbrechen", L"Cancel");
    manager.SetLanguage(L"EN");

    // The dialog comes from this program's resources: the dialog base looks
    // in the library's first, then in the program's own.
    SettingsDialog dialog(*translation);
    if (!dialog.Create(kSettingsDialog)) {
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
    CRect place;
    dialog.GetWindowRect(&place);
    std::printf("%s at %d, %d\n", dialog.Restored() ? "Put back where it was" : "Centred", place.left, place.top);

    const std::string picture = argc > 1 ? argv[1] : "demo-dialog.png";
    bool saved = SavePicture(dialog, picture);
    // Wider and higher: the edit stretches, the buttons follow the corner.
    dialog.SetWindowPos(nullptr, place.left + 20, place.top + 10, place.Width() + 160, place.Height() + 60, SWP_NOZORDER);
    saved = SavePicture(dialog, ResizedPicture(picture)) && saved;
    dialog.DestroyWindow();
    CString stored;
    RegistryUtils::QueryStringValue(HKEY_CURRENT_USER, kRegistryKey, kRegistryValue, stored);
    Print(L"stored", stored);
    manager.ResetLanguage();
    manager.RemoveModule(TRESK_THIS_MODULE());
    return saved ? 0 : 1;
}
