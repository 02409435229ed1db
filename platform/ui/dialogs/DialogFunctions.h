// The system's dialog manager: dialogs made from templates (from a module's
// resources or in memory), modal dialog loops, the dialog keys (Tab, arrows,
// Enter, Escape), default buttons, dialog units, and the dialog-item
// helpers.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/dialogs/DialogTemplate.h>
#include <tresk/platform/ui/window/WindowTypes.h>

inline constexpr int IDC_STATIC = -1;

// Modeless dialogs; null when the template cannot be read, a control cannot
// be made (unless DS_NOFAILCREATE), or the window is refused.
TRESK_API HWND CreateDialogIndirectParamW(HINSTANCE instance, const DLGTEMPLATE* dialogTemplate, HWND parent,
                                          DLGPROC procedure, LPARAM initParam);
// `templateName` is an integer resource of `instance`'s dialog templates.
TRESK_API HWND CreateDialogParamW(HINSTANCE instance, const wchar_t* templateName, HWND parent, DLGPROC procedure,
                                  LPARAM initParam);
// Modal dialogs: the owner is disabled while the dialog runs; the result is
// EndDialog's, -1 when the dialog could not be made.
TRESK_API INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const DLGTEMPLATE* dialogTemplate, HWND parent,
                                          DLGPROC procedure, LPARAM initParam);
TRESK_API INT_PTR DialogBoxParamW(HINSTANCE instance, const wchar_t* templateName, HWND parent, DLGPROC procedure,
                                  LPARAM initParam);
TRESK_API BOOL EndDialog(HWND dialog, INT_PTR result);

TRESK_API LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Handles the dialog keys of a message for `dialog` and its controls and
// dispatches the others; FALSE for a message of another window.
TRESK_API BOOL IsDialogMessageW(HWND dialog, MSG* msg);

TRESK_API HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
TRESK_API HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Dialog units to pixels with the dialog's font.
TRESK_API BOOL MapDialogRect(HWND dialog, RECT* rect);

TRESK_API LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
TRESK_API BOOL SetDlgItemTextW(HWND dialog, int id, const wchar_t* text);
TRESK_API UINT GetDlgItemTextW(HWND dialog, int id, wchar_t* buffer, int maxCount);
TRESK_API BOOL CheckDlgButton(HWND dialog, int id, UINT check);
TRESK_API UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `checkId` and unchecks the other buttons from `firstId` to `lastId`.
TRESK_API BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);

namespace tresk::ui {

// Used by CDialog: makes the dialog of a read template.
HWND CreateDialogFromTemplate(const DialogTemplate& dialogTemplate, HINSTANCE instance, HWND parent,
                              DLGPROC procedure, LPARAM initParam);
// The template of a dialog id as the framework finds it (the current module
// state's resource handle, then its resource chain), with its module.
[[nodiscard]] bool FindDialogResource(UINT id, DialogTemplate& dialogTemplate, HINSTANCE& module);
// Runs a dialog modally with its owner disabled, then destroys it; the
// result is EndDialog's, -1 when the dialog went away before.
INT_PTR RunModalDialog(HWND dialog, HWND owner);
// Whether the window is a dialog made by the dialog manager.
bool IsDialogWindow(HWND hWnd);

}  // namespace tresk::ui
