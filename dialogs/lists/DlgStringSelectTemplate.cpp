// The template of the list choice dialog, as the resource compiler writes it
// (German texts, translated when the dialog opens).
#include <vector>

#include <tresk/dialogs/lists/DlgStringSelect.h>
#include <tresk/dialogs/lists/DlgStringSelectTemplate.h>
#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/dialogs/DialogTemplate.h>

namespace {

using tresk::ui::ControlItem;
using tresk::ui::DialogTemplate;

using tresk::ui::kButtonAtom;
using tresk::ui::kListBoxAtom;

// Builds the template of the list choice dialog in memory and registers it under the dialog's IDD
// during static initialisation. The list's id comes from the shared header, which ties this layout
// to the data exchange and the double-click handler.
std::vector<WORD> StringSelectTemplate() {
    DialogTemplate dialog = tresk::ui::ShellDialogTemplate(
        DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 205, 133);
    // All parts keep 7 units to the border: the list and the cancel button end at 198 of 205 (7 +
    // 191 and 148 + 50), the buttons at 126 of 133.
    dialog.items = {
        ControlItem(kListBoxAtom, L"", tresk::dialogs::kStringSelectList,
             LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 7, 7, 191, 100),
        ControlItem(kButtonAtom, L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 96, 112, 50, 14),
        ControlItem(kButtonAtom, L"Abbrechen", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 148, 112, 50, 14),
    };
    return tresk::ui::WriteDialogTemplate(dialog);
}

// Defined ahead of kDialogs, which stores a pointer into this vector; the vector must not change
// afterwards.
const std::vector<WORD> kStringSelectUnits = StringSelectTemplate();
const DialogTemplateResource kDialogs[] = {
    {CDlgStringSelect::IDD, kStringSelectUnits.data(), kStringSelectUnits.size()}};
TRESK_REGISTER_DIALOG_TEMPLATES(kDialogs);

}  // namespace
