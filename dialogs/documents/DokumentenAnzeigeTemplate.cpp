// The template of the document viewer, as the resource compiler writes it
// (German texts, translated when the dialog opens).
#include <vector>

#include <tresk/dialogs/documents/DokumentenAnzeige.h>
#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/dialogs/DialogTemplate.h>

namespace {

using tresk::ui::ControlItem;
using tresk::ui::DialogTemplate;

using tresk::ui::kButtonAtom;
using tresk::ui::kListBoxAtom;

// Builds the viewer's dialog template in memory and registers it under the dialog's IDD while the
// program's static objects are set up. The control ids come from the dialog class, so its message
// map and data exchange meet the same controls.
std::vector<WORD> DocumentViewerTemplate() {
    DialogTemplate dialog = tresk::ui::ShellDialogTemplate(
        DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 303, 218,
        L"Normen und Informationsbl\u00E4tter");
    // The list and the closing button both end at 296 (7 + 289 and 236 + 60), 7 units short of the
    // width of 303. The closing button carries IDCANCEL and so needs no message map entry.
    dialog.items = {
        ControlItem(kListBoxAtom, L"", kovDokumentenAnzeige::kDocumentList,
                    LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 7, 7, 289, 182),
        ControlItem(kButtonAtom, L"Lesen...", kovDokumentenAnzeige::kReadButton, BS_DEFPUSHBUTTON | WS_TABSTOP, 7,
                    197, 60, 14),
        ControlItem(kButtonAtom, L"Importieren...", kovDokumentenAnzeige::kImportButton, BS_PUSHBUTTON | WS_TABSTOP,
                    71, 197, 60, 14),
        ControlItem(kButtonAtom, L"Schlie\u00DFen", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 236, 197, 60, 14),
    };
    return tresk::ui::WriteDialogTemplate(dialog);
}

// Must stand before kDialogs, which takes this vector's address and size; statics of one file are
// initialised in order.
const std::vector<WORD> kDocumentViewerUnits = DocumentViewerTemplate();
const DialogTemplateResource kDialogs[] = {
    {kovDokumentenAnzeige::IDD, kDocumentViewerUnits.data(), kDocumentViewerUnits.size()}};
TRESK_REGISTER_DIALOG_TEMPLATES(kDialogs);

}  // namespace
