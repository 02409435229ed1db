// The command-link chooser's empty template, as the resource compiler writes
// it; the dialog makes its controls itself.
#include <vector>

#include <tresk/dialogs/commandlinks/CommandLinkDialog.h>
#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/dialogs/DialogTemplate.h>

namespace {

std::vector<WORD> CommandLinkTemplate() {
    tresk::ui::DialogTemplate dialog;
    dialog.extended = true;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT | DS_FIXEDSYS | DS_3DLOOK;
    dialog.cx = 226;
    dialog.cy = 176;
    dialog.title = L"Dialog";
    dialog.pointSize = 9;
    dialog.typeface = L"MS Shell Dlg";
    return tresk::ui::WriteDialogTemplate(dialog);
}

const std::vector<WORD> kCommandLinkUnits = CommandLinkTemplate();
const DialogTemplateResource kDialogs[] = {
    {CCommandLinkDialog::IDD, kCommandLinkUnits.data(), kCommandLinkUnits.size()}};
TRESK_REGISTER_DIALOG_TEMPLATES(kDialogs);

}  // namespace
