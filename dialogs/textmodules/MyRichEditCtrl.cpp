// The rich-edit control that takes every key.
#include <tresk/dialogs/textmodules/MyRichEditCtrl.h>

#include <tresk/platform/ui/window/WindowMessages.h>

LRESULT CMyRichEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
    return CRichEditCtrl::WindowProc(message, wParam, lParam);
}
