// DialogEx: initialisation, context-help ids and translation of dialogs.
#include <tresk/dialogs/base/DialogEx.h>

#include <cwchar>

#include <tresk/core/translation/TranslationModule.h>
#include <tresk/dialogs/base/DialogExt.h>
#include <tresk/platform/ui/controls/ControlMessages.h>

namespace {

// A group box: the button style's low four bits are BS_GROUPBOX and the
// class is "Button", spelt so.
bool IsGroupBoxCtrl(HWND window) {
    // Other window classes give these low bits meanings of their own, so a match still needs the
    // class name checked below.
    if ((static_cast<DWORD>(::GetWindowLongW(window, GWL_STYLE)) & 0xF) != BS_GROUPBOX) return false;
    wchar_t className[1024] = {};
    ::GetClassNameW(window, className, 1024);
    return std::wcscmp(className, L"Button") == 0;
}

}  // namespace

namespace DialogEx {

bool OnInitDialog(CDialog* dlg, DWORD helpIdBase, CTranslationModule* translation) {
    // The qualified call runs CDialog's own version instead of the dialog's override, so an
    // override can call this function without recursing.
    if (!dlg || !dlg->CDialog::OnInitDialog()) return false;
    if (helpIdBase != 0) {
        const auto* extended = dynamic_cast<const CDialogExt*>(dlg);
        // With base 1000 and offset 200 the dialog gets 1200, and a group box with control id 5
        // gets 1205.
        SetContextHelpIds(dlg, helpIdBase, extended ? extended->m_nHelpIdOffset : 0);
    }
    if (translation) translation->TranslateWindow(dlg);
    return true;
}

void SetContextHelpIds(CWnd* dlg, DWORD helpIdBase, DWORD offset) {
    if (!dlg) return;
    const DWORD base = helpIdBase + offset;
    dlg->SetWindowContextHelpId(base);
    for (HWND child = ::GetWindow(dlg->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // Group boxes that share a control id share the help id too. The 0 for the others
        // overwrites an id they had before.
        const DWORD id = IsGroupBoxCtrl(child) ? base + static_cast<DWORD>(::GetDlgCtrlID(child)) : 0;
        ::SetWindowContextHelpId(child, id);
    }
}

void SetChildsHelpIDs(CWnd* wnd, DWORD base) {
    if (!wnd) return;
    wnd->SetWindowContextHelpId(base);
    // Unlike the function above, this one numbers every direct child, whatever its class. Children
    // of children are not visited.
    for (HWND child = ::GetWindow(wnd->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        ::SetWindowContextHelpId(child, base + static_cast<DWORD>(::GetDlgCtrlID(child)));
    }
}

}  // namespace DialogEx

void SetChildsHelpIds(CWnd* wnd, int base) { DialogEx::SetChildsHelpIDs(wnd, static_cast<DWORD>(base)); }
