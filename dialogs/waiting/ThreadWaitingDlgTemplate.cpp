// The template of the worker-thread dialog, as the resource compiler writes
// it; the dialog lays its controls out anew for its message.
#include <vector>

#include <tresk/dialogs/waiting/ThreadWaitingDlg.h>
#include <tresk/dialogs/waiting/ThreadWaitingDlgTemplate.h>
#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/dialogs/DialogTemplate.h>

namespace {

using tresk::ui::ControlItem;
using tresk::ui::DialogTemplate;

using tresk::ui::kButtonAtom;
using tresk::ui::kStaticAtom;

// Builds the template of CThreadWaitingDlg and registers it under that class's id during static
// initialisation. The button and the message start empty because OnInitDialog fills in the
// caller's texts.
std::vector<WORD> ThreadWaitingTemplate() {
    DialogTemplate dialog = tresk::ui::ShellDialogTemplate(DS_SETFONT | WS_POPUP | WS_BORDER | WS_SYSMENU, 199, 88);
    // The progress bar's class has no predefined atom, so the item is made with atom 0 and gets
    // its class by name afterwards.
    tresk::ui::DialogItemTemplate progress = ControlItem(0, L"", tresk::dialogs::kThreadWaitingProgress, WS_BORDER, 7, 7, 185, 14);
    progress.className = tresk::ui::TemplateName{L"msctls_progress32", 0, false};
    // The message's id is -1, which the cast turns into 0xFFFFFFFF.
    dialog.items = {
        ControlItem(kButtonAtom, L"", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 41, 67, 107, 14),
        ControlItem(kStaticAtom, L"", static_cast<DWORD>(tresk::dialogs::kThreadWaitingMessage), SS_CENTER, 7, 26, 185,
                    41),
        progress,
    };
    return tresk::ui::WriteDialogTemplate(dialog);
}

// Must be defined before kDialogs, which stores a pointer into it.
const std::vector<WORD> kThreadWaitingUnits = ThreadWaitingTemplate();
const DialogTemplateResource kDialogs[] = {
    {CThreadWaitingDlg::IDD, kThreadWaitingUnits.data(), kThreadWaitingUnits.size()}};
TRESK_REGISTER_DIALOG_TEMPLATES(kDialogs);

}  // namespace
