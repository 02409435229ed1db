// The template of the "please wait" window, as the resource compiler writes
// it (German texts, translated when the window is made).
#include <vector>

#include <tresk/dialogs/waiting/WaitMessage.h>
#include <tresk/dialogs/waiting/WaitMessageIds.h>
#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/dialogs/DialogTemplate.h>

namespace {

using tresk::ui::ControlItem;
using tresk::ui::DialogTemplate;

using tresk::ui::kStaticAtom;

// Builds the template that CWaitMessage::Create loads and registers it during static
// initialisation. Its message text is what the user sees, translated, when the caller has set none
// before creating the window. Without WS_SYSMENU the caption offers no close button.
std::vector<WORD> WaitMessageTemplate() {
    DialogTemplate dialog = tresk::ui::ShellDialogTemplate(
        DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION, 197, 66, L"Bitte warten...");
    tresk::ui::DialogItemTemplate progress =
        ControlItem(0, L"", tresk::dialogs::kWaitProgress, 0, 7, 48, 183, 10);
    // Progress bars have no predefined class atom, so the name replaces the 0 passed above.
    progress.className = tresk::ui::TemplateName{L"msctls_progress32", 0, false};
    dialog.items = {
        ControlItem(kStaticAtom, L"Das Programm ist besch\u00E4ftigt...", tresk::dialogs::kWaitText, SS_LEFT, 7, 10,
                    178, 35),
        progress,
    };
    return tresk::ui::WriteDialogTemplate(dialog);
}

// kDialogs points into this vector, so it has to be initialised first and stay unchanged.
const std::vector<WORD> kWaitMessageUnits = WaitMessageTemplate();
const DialogTemplateResource kDialogs[] = {{CWaitMessage::IDD, kWaitMessageUnits.data(), kWaitMessageUnits.size()}};
TRESK_REGISTER_DIALOG_TEMPLATES(kDialogs);

}  // namespace
