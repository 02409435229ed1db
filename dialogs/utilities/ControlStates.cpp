// Id lists of controls, control widths, enumeration callbacks and modify
// flags.
#include <tresk/dialogs/utilities/ControlStates.h>

#include <cstdarg>
#include <functional>

#include <tresk/dialogs/utilities/IdLists.h>
#include <tresk/dialogs/utilities/WndUtil.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/window/Wnd.h>
#include <tresk/platform/ui/window/MessageQueue.h>

namespace {

// Calls `apply` with each control of the id list that begins with `firstId`
// and continues in `rest`.
void ForEachListed(const CWnd* dlg, UINT firstId, va_list rest, bool signedIds, const std::function<void(HWND)>& apply) {
    // Reads the ids from `rest`, so each caller sets up its argument list just before this call
    // and ends it after.
    for (const HWND control : tresk::dialogs::ListedControls(dlg ? dlg->m_hWnd : nullptr, firstId, rest, signedIds)) {
        apply(control);
    }
}

UINT DialogCode(HWND control) { return static_cast<UINT>(::SendMessageW(control, WM_GETDLGCODE, 0, 0)); }

// The code is a set of bits, so only this one is tested. CMyRichEditCtrl answers with
// DLGC_WANTALLKEYS alone and therefore does not count as an edit field here.
bool IsEditField(HWND control) { return (DialogCode(control) & DLGC_HASSETSEL) != 0; }

}  // namespace

void ShowWindows(const CWnd* dlg, int nCmdShow, UINT firstId, ...) {
    va_list rest;
    va_start(rest, firstId);
    ForEachListed(dlg, firstId, rest, false, [nCmdShow](HWND control) { ::ShowWindow(control, nCmdShow); });
    va_end(rest);
}

// The callback further down has the same name; a call with two arguments, a window handle and an
// LPARAM, picks that one, while an id list picks this one.
void EnableWindows(const CWnd* dlg, int enable, UINT firstId, ...) {
    va_list rest;
    va_start(rest, firstId);
    ForEachListed(dlg, firstId, rest, false, [enable](HWND control) { ::EnableWindow(control, enable); });
    va_end(rest);
}

void SetReadOnly(const CWnd* dlg, int readOnly, int firstId, ...) {
    va_list rest;
    va_start(rest, firstId);
    ForEachListed(dlg, static_cast<UINT>(firstId), rest, true, [readOnly](HWND control) {
        // Controls of other kinds may stand in the list; they are passed over, since the message
        // is meant for edit fields.
        if (IsEditField(control)) ::SendMessageW(control, EM_SETREADONLY, static_cast<WPARAM>(readOnly), 0);
    });
    va_end(rest);
}

void AdjustControlWidths(CWnd* dlg, int firstId, ...) {
    va_list rest;
    va_start(rest, firstId);
    const bool highResolution = WndUtil::GetDPIMult() > 1.0;
    ForEachListed(dlg, static_cast<UINT>(firstId), rest, false, [dlg, highResolution](HWND control) {
        const UINT code = DialogCode(control);
        // Compared for equality, not by bits: push buttons add a bit for being the default button
        // or not, and so keep their width.
        if (code != DLGC_BUTTON && code != (DLGC_BUTTON | DLGC_RADIOBUTTON)) return;
        CWnd* wrapper = CWnd::FromHandle(control);
        CString text;
        wrapper->GetWindowText(text);
        CClientDC dc(wrapper);
        CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(dlg->SendMessage(WM_GETFONT)));
        // A text 60 pixels wide gives 78, or 81 at a high resolution. The dialog's font is used
        // for measuring because a fresh device context does not have it selected.
        const int width = WndUtil::GetTextExtend(&dc, font, text).cx + 18 + (highResolution ? 3 : 0);
        CRect rect;
        wrapper->GetWindowRect(&rect);
        ::SetWindowPos(control, nullptr, 0, 0, width, rect.Height(), SWP_NOMOVE | SWP_NOZORDER);
    });
    va_end(rest);
}

BOOL DisableWindows(HWND hwnd, LPARAM) {
    ::EnableWindow(hwnd, FALSE);
    // FALSE would end the enumeration at this window.
    return TRUE;
}

BOOL EnableWindows(HWND hwnd, LPARAM) {
    ::EnableWindow(hwnd, TRUE);
    return TRUE;
}

int IsCtrlModified(const CWnd* dlg, UINT id) {
    const HWND control = dlg ? ::GetDlgItem(dlg->m_hWnd, static_cast<int>(id)) : nullptr;
    if (!control) return TRUE;
    // The layer's combo boxes keep their edit part's flag themselves, and
    // report the edit part's dialog code; a drop-down list has none.
    if (IsEditField(control)) return static_cast<int>(::SendMessageW(control, EM_GETMODIFY, 0, 0));
    return TRUE;
}

// Does nothing for controls that are not edit fields, so IsCtrlModified goes on returning TRUE for
// them after this call.
void SetNotModified(const CWnd* dlg, UINT id) {
    const HWND control = dlg ? ::GetDlgItem(dlg->m_hWnd, static_cast<int>(id)) : nullptr;
    if (control && IsEditField(control)) ::SendMessageW(control, EM_SETMODIFY, FALSE, 0);
}
