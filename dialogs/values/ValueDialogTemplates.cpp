// The templates of the value and text dialogs, as the resource compiler
// writes them (German texts, translated when a dialog opens).
#include <vector>

#include <tresk/dialogs/values/DlgInput.h>
#include <tresk/dialogs/values/DlgInputText.h>
#include <tresk/dialogs/values/ValueDialogIds.h>
#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/dialogs/DialogTemplate.h>

namespace {

using namespace tresk::dialogs;
using tresk::ui::ControlItem;
using tresk::ui::DialogItemTemplate;
using tresk::ui::DialogTemplate;

using tresk::ui::kButtonAtom;
using tresk::ui::kEditAtom;
using tresk::ui::kStaticAtom;
using tresk::ui::kComboBoxAtom;

// Builds four dialog templates in memory and registers them under their classes' ids during static
// initialisation. Small helpers shape the recurring items, and each builder turns one dialog into
// a vector of words that the table at the end refers to by pointer and length. The three value
// dialogs contain the same five control ids: a control that a variant does not show is hidden, not
// left out, so a lookup by id finds it in each of them.
constexpr const wchar_t* kCheckPlaceholder = L"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxXXXXXXXXXXXXXXXXXXXX";
constexpr DWORD kToolBarStyle = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kBorderStyle = DS_SETFONT | WS_POPUP | WS_BORDER | WS_SYSMENU;

DialogTemplate Dialog(DWORD style, DWORD exStyle, short cx, short cy) {
    DialogTemplate dialog = tresk::ui::ShellDialogTemplate(style, cx, cy);
    dialog.exStyle = exStyle;
    return dialog;
}

// Works on a copy of the item. The control is still created with the dialog, so it can be shown
// later.
DialogItemTemplate Hidden(DialogItemTemplate item) {
    item.style &= ~WS_VISIBLE;
    return item;
}

DialogItemTemplate ValueEdit(short x, short y) {
    return ControlItem(kEditAtom, L"", kValueEdit, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, x, y, 35, 12);
}

// The height of a drop-down combo box includes its opened list, hence 84 units against the edit's
// 12.
DialogItemTemplate ValueCombo(short x, short y) {
    return ControlItem(kComboBoxAtom, L"", kValueCombo, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, x, y, 35, 84);
}

DialogItemTemplate Check(short x, short y, short cx, short cy) {
    return ControlItem(kButtonAtom, kCheckPlaceholder, kValueCheck, BS_AUTOCHECKBOX | WS_TABSTOP, x, y, cx, cy);
}

// The edit and the combo box lie on the same spot, and the template hides neither, so it does not
// settle which of them the user sees.
std::vector<WORD> InputTemplate() {
    DialogTemplate dialog = Dialog(kToolBarStyle, WS_EX_TOOLWINDOW, 238, 22);
    dialog.items = {
        ControlItem(kStaticAtom, L"", kValueLabel, SS_LEFT | SS_CENTERIMAGE, 7, 4, 141, 12),
        ValueEdit(151, 4),
        ValueCombo(151, 4),
        Hidden(Check(7, 3, 8, 8)),
        ControlItem(kStaticAtom, L"einh", kValueUnit, SS_LEFT, 189, 4, 14, 12),
        ControlItem(kButtonAtom, L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 207, 3, 26, 14),
    };
    return tresk::ui::WriteDialogTemplate(dialog);
}

// There is no caption and no button here. The check box has a row of its own: the edit ends at 2 +
// 12 = 14, and the box runs from 16 to 26 of the 29 units.
std::vector<WORD> InputCheckTemplate() {
    DialogTemplate dialog = Dialog(kBorderStyle, 0, 207, 29);
    dialog.items = {
        ControlItem(kStaticAtom, L"Das ist ein Dummytext, der kann 1 Zeile lang sein", kValueLabel, SS_LEFT, 7, 4,
                    142, 8),
        ValueEdit(152, 2),
        ValueCombo(152, 2),
        Check(8, 16, 194, 10),
        ControlItem(kStaticAtom, L"einh", kValueUnit, SS_LEFT, 189, 4, 14, 8),
    };
    return tresk::ui::WriteDialogTemplate(dialog);
}

// The right-aligned label ends at 7 + 74 = 81, just before the edit at 85. Escapes for the umlauts
// keep the text independent of the source file's encoding.
std::vector<WORD> InputPasslaengeTemplate() {
    DialogTemplate dialog = Dialog(kBorderStyle, 0, 147, 23);
    dialog.items = {
        ControlItem(kStaticAtom, L"zus\u00E4tzliche Passl\u00E4nge", kValueLabel, SS_RIGHT, 7, 7, 74, 8),
        ValueEdit(85, 5),
        Hidden(ValueCombo(85, 5)),
        Hidden(Check(7, 3, 8, 8)),
        ControlItem(kStaticAtom, L"mm", kValueUnit, SS_LEFT, 125, 6, 12, 8),
    };
    return tresk::ui::WriteDialogTemplate(dialog);
}

// kTextEdit has the same number as kValueLabel, 1004, which causes no clash as long as the two
// never meet in one template. The dialog manager also produces IDOK for Enter and IDCANCEL for
// Esc.
std::vector<WORD> InputTextTemplate() {
    DialogTemplate dialog = Dialog(kToolBarStyle, WS_EX_TOOLWINDOW, 141, 56);
    dialog.items = {
        ControlItem(kStaticAtom, L"", kTextPrompt, SS_LEFT, 8, 7, 129, 10),
        ControlItem(kEditAtom, L"", kTextEdit, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 7, 19, 129, 13),
        ControlItem(kButtonAtom, L"OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 40, 36, 39, 14),
        ControlItem(kButtonAtom, L"Abbrechen", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 81, 36, 55, 14),
    };
    return tresk::ui::WriteDialogTemplate(dialog);
}

// Initialisers run in order of definition within a file, so these vectors must stay above
// kDialogs, which takes their data pointers.
const std::vector<WORD> kInputUnits = InputTemplate();
const std::vector<WORD> kInputCheckUnits = InputCheckTemplate();
const std::vector<WORD> kInputPasslaengeUnits = InputPasslaengeTemplate();
const std::vector<WORD> kInputTextUnits = InputTextTemplate();
const DialogTemplateResource kDialogs[] = {
    {CDlgInput::IDD, kInputUnits.data(), kInputUnits.size()},
    {CDlgInputCheck::IDD, kInputCheckUnits.data(), kInputCheckUnits.size()},
    {CDlgInputPasslaenge::IDD, kInputPasslaengeUnits.data(), kInputPasslaengeUnits.size()},
    {CDlgInputText::IDD, kInputTextUnits.data(), kInputTextUnits.size()},
};
TRESK_REGISTER_DIALOG_TEMPLATES(kDialogs);

}  // namespace
