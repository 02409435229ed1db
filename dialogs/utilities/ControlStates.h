// The states of a dialog's controls by id: lists of ids to show, enable or
// make read-only (each list ends at its first 0), the widths of check boxes
// and radio buttons fitted to their texts, the modify flag of edit fields,
// and the callbacks that enable or disable every window of an enumeration.
//
// In an id list an id that names no control is skipped; a missing id above
// 65535 (read as an unsigned number) ends the list.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

class CWnd;

TRESK_API void ShowWindows(const CWnd* dlg, int nCmdShow, UINT firstId, ...);
TRESK_API void EnableWindows(const CWnd* dlg, int enable, UINT firstId, ...);
// EM_SETREADONLY to the edit fields of the list; ids compare as signed
// numbers here, so a missing negative id is skipped.
TRESK_API void SetReadOnly(const CWnd* dlg, int readOnly, int firstId, ...);
// Check boxes and radio buttons of the list get the width of their text in
// the dialog's font plus the box (18 pixels, 3 more above 96 pixels per
// inch); their left edges stay.
TRESK_API void AdjustControlWidths(CWnd* dlg, int firstId, ...);

// Enumeration callbacks: disable or enable the window and go on.
TRESK_API BOOL DisableWindows(HWND hwnd, LPARAM lParam);
TRESK_API BOOL EnableWindows(HWND hwnd, LPARAM lParam);

// The modify flag of an edit field or of a combo box's edit part; TRUE for
// every other control (a button's command always counts as a change) and
// for a missing one.
TRESK_API int IsCtrlModified(const CWnd* dlg, UINT id);
TRESK_API void SetNotModified(const CWnd* dlg, UINT id);
