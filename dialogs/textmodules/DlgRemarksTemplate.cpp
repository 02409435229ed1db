// The template of the text-module editor, as the resource compiler writes it
// (German texts, translated when the dialog opens).
#include <vector>

#include <tresk/dialogs/textmodules/DlgRemarks.h>
#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/controls/RichEditCtrl.h>
#include <tresk/platform/ui/dialogs/DialogTemplate.h>

namespace {

using tresk::ui::ControlItem;
using tresk::ui::DialogItemTemplate;
using tresk::ui::DialogTemplate;

using tresk::ui::kButtonAtom;
using tresk::ui::kEditAtom;
using tresk::ui::kStaticAtom;
using tresk::ui::kListBoxAtom;
// Builds the editor's dialog template in memory and registers it under CDlgRemarks::IDD.
// RemarksTemplate describes the frame and its controls, WriteDialogTemplate turns that into 16-bit
// units, and kDialogs points at the units for the registration. Labels that are never addressed by
// id share kNoId, which is 65535 because the cast cuts -1 to 16 bits.
constexpr DWORD kNoId = static_cast<WORD>(-1);

// Makes an ordinary item with class atom 0 and then puts the rich-edit class name in its place,
// since predefined atoms exist only for the basic controls. Styles that both rich-edit fields need
// are added here; `style` brings those of a single field.
DialogItemTemplate RichEdit(DWORD id, DWORD style, short x, short y, short cx, short cy) {
    DialogItemTemplate item = ControlItem(0, L"", id, style | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER |
                                                          WS_TABSTOP, x, y, cx, cy);
    item.className = tresk::ui::TemplateName{RICHEDIT_CLASSW, 0, false};
    return item;
}

std::vector<WORD> RemarksTemplate() {
    DialogTemplate dialog = tresk::ui::ShellDialogTemplate(
        DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 727, 370, L"Vorbemerkungen");
    // The order of the items is the tab order. Positions are in dialog units and share their
    // edges: the list (18 + 324), the module content (49 + 293) and the text (18 + 324) all end at
    // 342, 7 above the button row at 349.
    dialog.items = {
        ControlItem(kListBoxAtom, L"", CDlgRemarks::kModuleList,
                    LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 7, 18, 180, 324),
        ControlItem(kEditAtom, L"", CDlgRemarks::kShortDescription, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 194, 18,
                    250, 14),
        RichEdit(CDlgRemarks::kModuleText, 0, 194, 49, 250, 293),
        RichEdit(CDlgRemarks::kText, ES_WANTRETURN, 512, 18, 208, 324),
        ControlItem(kButtonAtom, L"Neu...", CDlgRemarks::kNew, BS_PUSHBUTTON | WS_TABSTOP, 7, 349, 56, 14),
        ControlItem(kButtonAtom, L"L\u00F6schen", CDlgRemarks::kDelete, BS_PUSHBUTTON | WS_TABSTOP, 67, 349, 56, 14),
        ControlItem(kButtonAtom, L"Speichern", CDlgRemarks::kSave, BS_PUSHBUTTON | WS_TABSTOP, 127, 349, 56, 14),
        ControlItem(kButtonAtom, L"Abbrechen", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 666, 349, 54, 14),
        ControlItem(kButtonAtom, L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 608, 349, 54, 14),
        ControlItem(kButtonAtom, L"^", CDlgRemarks::kUp, BS_PUSHBUTTON | WS_TABSTOP, 464, 140, 20, 14),
        ControlItem(kButtonAtom, L"Einf\u00FCgen >>", CDlgRemarks::kInsert, BS_PUSHBUTTON | WS_TABSTOP, 450, 160, 56,
                    14),
        ControlItem(kButtonAtom, L"v", CDlgRemarks::kDown, BS_PUSHBUTTON | WS_TABSTOP, 464, 180, 20, 14),
        ControlItem(kStaticAtom, L"Textbausteine", kNoId, SS_LEFT, 7, 7, 180, 8),
        ControlItem(kStaticAtom, L"Text", CDlgRemarks::kTextLabel, SS_LEFT, 512, 7, 208, 8),
        ControlItem(kStaticAtom, L"Kurzbeschreibung", kNoId, SS_LEFT, 194, 7, 250, 8),
        ControlItem(kStaticAtom, L"Textbausteininhalt", CDlgRemarks::kModuleTextLabel, SS_LEFT, 194, 38, 250, 8),
    };
    return tresk::ui::WriteDialogTemplate(dialog);
}

// Has to stay defined above kDialogs, which takes its data pointer and size: objects of one source
// file are initialized in the order of their definition. The vector must not change afterwards, or
// that pointer would dangle.
const std::vector<WORD> kRemarksUnits = RemarksTemplate();
const DialogTemplateResource kDialogs[] = {{CDlgRemarks::IDD, kRemarksUnits.data(), kRemarksUnits.size()}};
TRESK_REGISTER_DIALOG_TEMPLATES(kDialogs);

}  // namespace
