// WndUtil: screen-resolution scaling, text extents, group-box contents,
// moving controls and fitting dialogs, the window searches, and the list
// selection helpers of the library's and the hosts' dialogs. All of it runs
// on the interface thread.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedArrays.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/window/PointSizeRect.h>
#include <tresk/platform/ui/window/WindowTypes.h>

class CComboBox;
class CDC;
class CDialog;
class CFont;
class CListBox;
class CListCtrl;
class CTreeCtrl;
class CWnd;

namespace WndUtil {

// The screen's pixels per inch over 96, measured once.
TRESK_API double GetDPIMult();
// `value` times GetDPIMult(), truncated towards zero.
TRESK_API int ConsiderDPI(int value);

// The room a text needs in a control: its measured extent (the widest line
// of a text with line feeds), widened to an estimate of the average
// character width times the characters when the measure falls below nine
// tenths of it, plus one average character. (0, 0) without a device
// context. `font` (may be null) is selected for the measuring.
TRESK_API CSize GetTextExtend(CDC* dc, CFont* font, const CString& text);
// The widest line and the highest single line; (0, 0) for no lines.
TRESK_API CSize GetTextExtend(CDC* dc, CFont* font, const CStringArray& lines);
// The window's text in its own font; (0, 0) without a window or text.
TRESK_API CSize GetTextExtend(CWnd* wnd);
TRESK_API CSize GetTextExtend(CWnd* dlg, UINT id);

// The direct children of `dlg` whose window rectangles lie wholly within
// the group box's (the group box among them) are shown or hidden, enabled
// or disabled.
TRESK_API void ShowGroupBoxContents(CWnd* dlg, int groupId, int show);
TRESK_API void EnableGroupBoxContents(CWnd* dlg, int groupId, int enable);
// Hides the group box with its contents and, when `nextId` lies below the
// group's top, moves every child from `nextId`'s top down up by the
// difference and makes the dialog that much shorter.
TRESK_API void CutoutGroupBox(CDialog* dlg, int groupId, int nextId);
TRESK_API void MoveWindow(CWnd* dlg, UINT id, int x, int y, int cx, int cy);
TRESK_API void MoveWindow(CWnd* dlg, UINT id, const RECT* rect);
// The dialog's window gets its client width and the bottom of control `id`
// plus 5 as its size.
TRESK_API void ResizeDialog(CDialog* dlg, int id);
TRESK_API void SetFont(CWnd* dlg, int id, CFont* font);

// The width the dropped list needs for the widest item in the box's font,
// with the list's edges and scroll bar; 0 without a window.
TRESK_API int getCBDropWidth(CComboBox& cb);
TRESK_API void setCBDropWidth(CComboBox& cb);
// Gives the dropped list room for up to `maxItems` items, keeping its
// top-left corner, and the width `width` when it is at least 1. Nothing
// for a box without a window or a parent.
TRESK_API void setCBDropHeight(CComboBox& cb, int maxItems, int width);

// The first descendant of `parent` whose class name starts with
// `className` (case-sensitive); null for a null or empty name or none.
TRESK_API HWND FindWindowByClassName(HWND parent, const wchar_t* className);

}  // namespace WndUtil

// The first descendant of `parent` with a window text that starts with
// `title` without regard to case, else the first top-level window whose
// text does; null when none.
TRESK_API HWND FindWindowW(HWND parent, const wchar_t* title);

// The index of the first item with the item data; -1 when none.
TRESK_API int getItemIndexFromComboBoxWithItemData(CComboBox* cb, DWORD_PTR data);
// Selects the first item with the data and returns its index; otherwise
// clears the box and returns -1.
TRESK_API int selectItemInComboBoxWithItemData(CComboBox* cb, DWORD_PTR data);
TRESK_API int selectItemInComboBoxWithItemDataPtr(CComboBox* cb, void* data);
// Selects the item that begins with the text, clearing the box when none
// does; the selection then, -1 without a box.
TRESK_API int selectItemInComboBoxWithItemText(CComboBox* cb, CString text);
// Selects the first item with the data; -1 (the selection left) when none.
TRESK_API int selectItemInListBoxWithItemData(CListBox* lb, DWORD_PTR data);
TRESK_API int selectItemInListBoxWithItemDataPtr(CListBox* lb, void* data);
// Selects and focuses the first item with the data; -1 when none.
TRESK_API int selectItemInListCtrlWithItemData(CListCtrl* lc, DWORD_PTR data);

// The item after `item`: its first child when `intoChildren` and it has
// one, else the next sibling of the item or of its nearest ancestor below
// the tree's first root item; null at the end.
TRESK_API HTREEITEM GetNextTreeItem(CTreeCtrl* tree, HTREEITEM item, bool intoChildren);
// The item before `item`: the previous sibling, or with `intoChildren` its
// last descendant whatever is expanded; the parent (null at the top) when
// there is no previous sibling.
TRESK_API HTREEITEM GetPrevTreeItem(CTreeCtrl* tree, HTREEITEM item, bool intoChildren);
// Selects the next item after the selected one, in the tree's order and
// round from the top, whose text holds `pattern`: a case-insensitive
// regular expression, or the plain text when it is no valid expression.
// Without a selection the search runs once from the top to the end.
TRESK_API void SearchTreeForward(CTreeCtrl& tree, const CString& pattern);
