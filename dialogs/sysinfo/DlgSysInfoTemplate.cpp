// The template of the system-information dialog, as the resource compiler
// writes it (German texts, translated when the dialog opens).
#include <vector>

#include <tresk/dialogs/sysinfo/DlgSysInfo.h>
#include <tresk/dialogs/sysinfo/DlgSysInfoTemplate.h>
#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/dialogs/DialogTemplate.h>

namespace {

using tresk::ui::ControlItem;
using tresk::ui::DialogItemTemplate;
using tresk::ui::DialogTemplate;

using tresk::ui::kButtonAtom;

// Builds the dialog's template in memory as a row of WORDs and registers it under CDlgSysInfo::IDD
// while static objects are set up, before any dialog can be opened from it.
DialogItemTemplate ModuleListItem() {
    DialogItemTemplate item;
    item.style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS;
    item.id = tresk::dialogs::kSysInfoList;
    item.x = 7;
    item.y = 7;
    item.cx = 583;
    item.cy = 468;
    item.className = tresk::ui::TemplateName{L"SysListView32", 0, false};
    item.title = tresk::ui::TemplateName{L"", 0, false};
    return item;
}

std::vector<WORD> SysInfoTemplate() {
    // The controls keep a margin of 7 units in the 597 by 503 area: the list ends at 7 + 583 =
    // 590, and the buttons end at 482 + 14 = 496.
    DialogTemplate dialog = tresk::ui::ShellDialogTemplate(
        DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 597, 503, L"Systeminfo");
    dialog.items = {
        ModuleListItem(),
        ControlItem(kButtonAtom, L"&Drucken", tresk::dialogs::kSysInfoPrint, BS_PUSHBUTTON | WS_TABSTOP, 7, 482, 60, 14),
        ControlItem(kButtonAtom, L"Erweiterte &Systeminfo", tresk::dialogs::kSysInfoSystemProgram,
                    BS_PUSHBUTTON | WS_TABSTOP, 72, 482, 100, 14),
        ControlItem(kButtonAtom, L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 530, 482, 60, 14),
    };
    return tresk::ui::WriteDialogTemplate(dialog);
}

// Must stay above kDialogs, which takes its address and size: objects in one file are initialised
// in the order they are written. The vector also owns the memory the entry points to.
const std::vector<WORD> kSysInfoUnits = SysInfoTemplate();
const DialogTemplateResource kDialogs[] = {{CDlgSysInfo::IDD, kSysInfoUnits.data(), kSysInfoUnits.size()}};
TRESK_REGISTER_DIALOG_TEMPLATES(kDialogs);

}  // namespace
