// CToolTipCtrlSub's tool records.
#include <tresk/controls/tooltips/ToolTipCtrlSub.h>

#include <tresk/platform/ui/window/WindowFunctions.h>

namespace {

// Fills zeroed tool records and sends them to the control as add or delete messages. The control
// finds a tool by its window and id together, so removing a window tool rebuilds the same pair
// that adding it used: the parent and the window's own handle.
TTTOOLINFOW ToolRecord(UINT flags, HWND window, UINT_PTR id, HINSTANCE instance, const wchar_t* text) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = flags;
    tool.hwnd = window;
    tool.uId = id;
    tool.hinst = instance;
    tool.lpszText = const_cast<wchar_t*>(text);
    return tool;
}

}  // namespace

BOOL CToolTipCtrlSub::AddRectTool(CWnd* wnd, const wchar_t* text, RECT* rect, UINT id, HINSTANCE instance) {
    TTTOOLINFOW tool = ToolRecord(TTF_SUBCLASS, wnd ? wnd->GetSafeHwnd() : nullptr, id, instance, text);
    // Without a rectangle the zeroed record stands, which is an empty area.
    if (rect) tool.rect = *rect;
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)));
}

BOOL CToolTipCtrlSub::AddWindowTool(CWnd* wnd, const wchar_t* text, HINSTANCE instance) {
    if (!wnd || !wnd->GetSafeHwnd()) return FALSE;
    TTTOOLINFOW tool = ToolRecord(TTF_IDISHWND | TTF_SUBCLASS, ::GetParent(wnd->m_hWnd),
                                  reinterpret_cast<UINT_PTR>(wnd->m_hWnd), instance, text);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)));
}

// Call it while the window still exists under the parent it had when added; another parent makes
// another key.
LRESULT CToolTipCtrlSub::SubWindowTool(CWnd* wnd, HINSTANCE instance) {
    if (!wnd || !wnd->GetSafeHwnd()) return 0;
    TTTOOLINFOW tool = ToolRecord(TTF_IDISHWND | TTF_SUBCLASS, ::GetParent(wnd->m_hWnd),
                                  reinterpret_cast<UINT_PTR>(wnd->m_hWnd), instance, nullptr);
    return SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}
