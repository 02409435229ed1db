// advMessageBox and advInputBox over CAdvMsgBox.
#include <tresk/dialogs/messages/AdvMessageBox.h>

#include <vector>

#include <tresk/core/translation/TranslationManager.h>
#include <tresk/dialogs/messages/AdvMsgBox.h>
#include <tresk/platform/system/ModuleState.h>
#include <tresk/platform/ui/dialogs/DialogTemplate.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace {

// The box's template in the binary layout: a captioned popup of 100 x 50
// dialog units without controls, menu, class or title; the box lays itself
// out when it starts.
std::vector<WORD> BoxTemplate() {
    tresk::ui::DialogTemplate box;
    box.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    // Only a starting size, replaced in pixels by CAdvMsgBox::layoutWindow and placeControls.
    box.cx = 100;
    box.cy = 50;
    return tresk::ui::WriteDialogTemplate(box);
}

// A disabled window is typically one already blocked by another modal dialog; the box then runs
// without an owner.
CWnd* EnabledOrNone(CWnd* window) { return window && window->IsWindowEnabled() ? window : nullptr; }

// The public functions all end here. A null pointer switches the matching part off: no caller
// buttons, no check box, no input field.
int RunBox(const wchar_t* text, const wchar_t* buttons, UINT type, const wchar_t* caption, const wchar_t* checkText,
           int* pCheck, CString* pInput, CWnd* pParent) {
    // Holds until the function returns, so the caller's module state is back afterwards on every
    // path.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // More than a test: the call also refreshes the font description with which the box measures
    // its texts.
    if (!CAdvMsgBox::BoxFont()) return -1;
    // Has to outlive DoModal, as the box is handed only a pointer into it.
    const std::vector<WORD> units = BoxTemplate();
    CWnd* owner = EnabledOrNone(pParent ? pParent : AfxGetMainWnd());
    CAdvMsgBox box(owner);
    if (!box.InitModalIndirect(reinterpret_cast<const DLGTEMPLATE*>(units.data()), owner)) return -1;
    // Caller captions win over a button set in the type. MB_YESNO | MB_ICONQUESTION, 0x24, becomes
    // 0x20: the icon stays and Init finds no standard set.
    if (buttons && *buttons) type &= ~0x0Fu;
    // Must come before DoModal, because OnInitDialog creates and measures the controls from these
    // values.
    box.Init(text, caption, type, buttons, checkText, pCheck, pInput);
    return static_cast<int>(box.DoModal());
}

}  // namespace

int advMessageBox(const wchar_t* text, const wchar_t* buttons, UINT type, const wchar_t* caption,
                  const wchar_t* checkText, int* pCheck, CWnd* pParent) {
    return RunBox(text, buttons, type, caption, checkText, pCheck, nullptr, pParent);
}

int advMessageBox(const wchar_t* text, const wchar_t* buttons, UINT type, const wchar_t* caption,
                  const wchar_t* checkText, int* pCheck) {
    return RunBox(text, buttons, type, caption, checkText, pCheck, nullptr, nullptr);
}

int advMessageBox(const wchar_t* text, UINT type, const wchar_t* caption) {
    return RunBox(text, nullptr, type, caption, nullptr, nullptr, nullptr, nullptr);
}

int advMessageBox(UINT textId, UINT type, const wchar_t* caption) {
    // Loaded before the box switches to the library's module state.
    const CString text = CTranslationManager::GetInstance().GetStringTableText(textId);
    return advMessageBox(text, type, caption);
}

int advInputBox(const wchar_t* text, UINT type, const wchar_t* caption, CString& value) {
    // The address of the value is what makes the box create an input field.
    return RunBox(text, nullptr, type, caption, nullptr, nullptr, &value, EnabledOrNone(AfxGetMainWnd()));
}

namespace AdvMsgBox {

void SetFont(const CFont* font) { CAdvMsgBox::SetBoxFont(font); }

}  // namespace AdvMsgBox
