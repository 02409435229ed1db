// The template of the list choice dialog, as the resource compiler writes it
// (German texts, translated when the dialog opens).
#include <vector>

#include <tresk/dialogs/lists/DlgStringSelect.h>
#include <tresk/dialogs/lists/DlgStringSelectTemplate.h>
#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/dialogs/DialogTemplate.h>

namespace {

using tresk::ui::DialogItemTemplate;
using tresk::ui::DialogTemplate;
using tresk::ui::TemplateName;

constexpr WORD kButtonClass = 0x80;
constexpr WORD kListBoxClass = 0x83;

DialogItemTemplate Item(WORD atom, const wchar_t* title, DWORD id, DWORD style, short x, short y, short cx, short cy) {
    DialogItemTemplate item;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.id = id;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.className = TemplateName{L"", atom, true};
    item.title = TemplateName{title, 0, false};
    return item;
}

std::vector<WORD> StringSelectTemplate() {
    DialogTemplate dialog;
    dialog.extended = true;
    dialog.style = DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME;
    dialog.cx = 205;
    dialog.cy = 133;
    dialog.pointSize = 8;
    dialog.typeface = L"MS Shell Dlg";
    dialog.items = {
        Item(kListBoxClass, L"", tresk::dialogs::kStringSelectList,
             LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 7, 7, 191, 100),
        Item(kButtonClass, L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 96, 112, 50, 14),
        Item(kButtonClass, L"Abbrechen", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 148, 112, 50, 14),
    };
    return tresk::ui::WriteDialogTemplate(dialog);
}

const std::vector<WORD> kStringSelectUnits = StringSelectTemplate();
const DialogTemplateResource kDialogs[] = {
    {CDlgStringSelect::IDD, kStringSelectUnits.data(), kStringSelectUnits.size()}};
TRESK_REGISTER_DIALOG_TEMPLATES(kDialogs);

}  // namespace
