// CToolTipCtrlSub: a plain tooltip control with shortcuts for registering
// and removing subclassed tools.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/controls/ToolTipCtrl.h>

class TRESK_API CToolTipCtrlSub : public CToolTipCtrl {
public:
    // The area `rect` of `wnd` with the id.
    BOOL AddRectTool(CWnd* wnd, const wchar_t* text, RECT* rect, UINT id, HINSTANCE instance = nullptr);
    // The window `wnd`, owned by its parent.
    BOOL AddWindowTool(CWnd* wnd, const wchar_t* text, HINSTANCE instance = nullptr);
    LRESULT SubWindowTool(CWnd* wnd, HINSTANCE instance = nullptr);
};
