// The print preview's toolbar template and the framework's prompts of
// frames and views, in the library's resources.
#include <vector>

#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/dialogs/DialogTemplate.h>
#include <tresk/platform/ui/frames/FrameIds.h>

namespace {

using tresk::ui::ControlItem;

using tresk::ui::kButtonAtom;

// Builds the toolbar's dialog template from a table of buttons while static objects are
// initialized, then registers it together with two prompts.
std::vector<WORD> PreviewToolbarTemplate() {
    struct Button {
        const wchar_t* text;
        UINT id;
        short x;
        short width;
    };
    // Positions and widths are in dialog units: buttons of 44 with gaps of 2, so the second starts
    // at 2 + 44 + 2 = 48 and the last ends at 322, within the width of 330.
    const Button buttons[] = {
        {L"&Print...", AFX_ID_PREVIEW_PRINT, 2, 44},   {L"&Next Page", AFX_ID_PREVIEW_NEXT, 48, 44},
        {L"Pre&v Page", AFX_ID_PREVIEW_PREV, 94, 44}, {L"&Two Page", AFX_ID_PREVIEW_NUMPAGE, 140, 44},
        {L"Zoom &In", AFX_ID_PREVIEW_ZOOMIN, 186, 44}, {L"Zoom &Out", AFX_ID_PREVIEW_ZOOMOUT, 232, 44},
        {L"&Close", AFX_ID_PREVIEW_CLOSE, 278, 44},
    };
    tresk::ui::DialogTemplate dialog;
    // DS_SETFONT makes the point size and typeface below part of the template.
    dialog.style = DS_SETFONT | WS_CHILD;
    dialog.cx = 330;
    dialog.cy = 16;
    dialog.pointSize = 8;
    dialog.typeface = L"MS Shell Dlg";
    for (const Button& button : buttons) {
        dialog.items.push_back(ControlItem(kButtonAtom, button.text, button.id, BS_PUSHBUTTON | WS_TABSTOP,
                                           button.x, 2, button.width, 12));
    }
    return tresk::ui::WriteDialogTemplate(dialog);
}

const std::vector<WORD> kToolbarUnits = PreviewToolbarTemplate();
// The entry points into kToolbarUnits, so that vector has to be defined above it and stay
// unchanged afterwards.
const DialogTemplateResource kDialogs[] = {{AFX_IDD_PREVIEW_TOOLBAR, kToolbarUnits.data(), kToolbarUnits.size()}};
TRESK_REGISTER_DIALOG_TEMPLATES(kDialogs);

const StringResource kPrompts[] = {
    {AFX_IDS_IDLEMESSAGE, L"Ready"},
    {AFX_IDP_COMMAND_FAILURE, L"Command failed."},
};
TRESK_REGISTER_STRING_TABLE(kPrompts);

}  // namespace
