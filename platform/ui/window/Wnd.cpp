// CWnd: attaching to windows, the window procedure of subclassed windows,
// message-map dispatch, and the wrappers of the window functions.
#include <tresk/platform/ui/window/Wnd.h>

#include <tresk/platform/system/ModuleState.h>
#include <tresk/platform/ui/gdi/Font.h>
#include <tresk/platform/ui/window/ChildNotify.h>
#include <tresk/platform/ui/window/Hooks.h>
#include <tresk/platform/ui/window/MessageMap.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/Timers.h>
#include <tresk/platform/ui/window/UiThreadState.h>
#include <tresk/platform/ui/window/WindowRecord.h>

using tresk::ui::FindWindowRecord;
using tresk::ui::ThreadState;
using tresk::ui::WindowPointer;

// Ties C++ objects to window handles and turns window messages into virtual calls and message-map
// handlers. The link lives in the window record, whose permanent pointer and procedure are set by
// attaching or subclassing and undone when the window dies. A message enters AfxWndProc, passes
// through WindowProc and OnWndMsg, and falls to DefWindowProc when nobody handles it. The
// per-thread state holds the message being handled, the object being created and the main window;
// Default depends on the first, so it belongs inside a handler. Many of the remaining methods
// forward to the window function of the same name and wrap returned handles with FromHandle.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() : m_hWnd(nullptr), m_pfnSuper(nullptr), m_nModalResult(-1), m_bContinueModal(false) {}

// Virtual calls made from here reach CWnd's own versions, since the derived part is already gone;
// a derived PostNcDestroy that deletes the object is therefore not run again. A temporary CWnd is
// not its window's permanent one, so its end leaves the window alone.
CWnd::~CWnd() {
    const WindowPointer record = FindWindowRecord(m_hWnd);
    if (record && record->permanentWnd == this) DestroyWindow();
    // Asked again because destroying the window normally detaches this object through
    // OnFinalMessage. If the link is still there, it is cut so that the record keeps no dangling
    // pointer.
    if (record && record->permanentWnd == this) record->permanentWnd = nullptr;
    auto& state = ThreadState();
    if (state.creatingWnd == this) state.creatingWnd = nullptr;
    if (state.mainWnd == this) state.mainWnd = nullptr;
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    const WindowPointer record = FindWindowRecord(hWnd);
    return record ? record->permanentWnd : nullptr;
}

// The record owns the temporary object, so callers must not delete the result or keep it beyond
// the window's life. Repeated calls return the same temporary until a permanent CWnd is attached,
// which then takes precedence.
CWnd* CWnd::FromHandle(HWND hWnd) {
    const WindowPointer record = FindWindowRecord(hWnd);
    if (!record) return nullptr;
    if (record->permanentWnd) return record->permanentWnd;
    if (!record->temporaryWnd) {
        record->temporaryWnd = std::make_unique<CWnd>();
        record->temporaryWnd->m_hWnd = hWnd;
    }
    return record->temporaryWnd.get();
}

// Keeps the pairing one to one: fails for a stale handle, for an object that already has a window,
// and for a window that already has a permanent CWnd, even this one.
BOOL CWnd::Attach(HWND hWnd) {
    const WindowPointer record = FindWindowRecord(hWnd);
    if (!record || m_hWnd || record->permanentWnd) return FALSE;
    record->permanentWnd = this;
    m_hWnd = hWnd;
    return TRUE;
}

// Leaves the window alive and its procedure unchanged. The record is touched only if it names this
// object, so detaching a temporary CWnd does not cut off the permanent one.
HWND CWnd::Detach() {
    const HWND hWnd = m_hWnd;
    if (const WindowPointer record = FindWindowRecord(hWnd); record && record->permanentWnd == this) {
        record->permanentWnd = nullptr;
    }
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    const WindowPointer record = FindWindowRecord(hWnd);
    if (!record) return FALSE;
    // An object already holding this handle skips Attach, which would refuse it; that allows
    // Attach first and subclassing later.
    if (m_hWnd != hWnd && !Attach(hWnd)) return FALSE;
    // When AfxWndProc is already installed it must not be saved as m_pfnSuper: DefWindowProc would
    // pass each unhandled message back to AfxWndProc and recurse without end.
    if (record->procedure != &AfxWndProc) {
        m_pfnSuper = record->procedure;
        record->procedure = &AfxWndProc;
    }
    PreSubclassWindow();
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    if (!pParent) return FALSE;
    const HWND control = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return control ? SubclassWindow(control) : FALSE;
}

// Puts back the earlier procedure if one was saved, then detaches. The order matters, because
// Detach clears the handle used to find the record. Returns the handle, or null if there was none.
HWND CWnd::UnsubclassWindow() {
    if (const WindowPointer record = FindWindowRecord(m_hWnd); record && m_pfnSuper) {
        record->procedure = m_pfnSuper;
        m_pfnSuper = nullptr;
    }
    return Detach();
}

// WS_CHILD is forced on, so nID is always used as the control id by the overload below.
BOOL CWnd::Create(const wchar_t* lpszClassName, const wchar_t* lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, void*) {
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

// Turns edges into position and size: a rect of (10, 20, 110, 50) becomes x 10, y 20, width 100,
// height 30. The menu argument carries the id for child windows only; for others nID is dropped
// and no menu is passed.
BOOL CWnd::CreateEx(DWORD dwExStyle, const wchar_t* lpszClassName, const wchar_t* lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, void* lpParam) {
    const HWND parent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    const HMENU idOrMenu = (dwStyle & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)) : nullptr;
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent, idOrMenu, lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, const wchar_t* lpszClassName, const wchar_t* lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, void* lpParam) {
    if (m_hWnd) return FALSE;
    // The initialiser follows the field order of CREATESTRUCT, in which height comes before width
    // and y before x.
    CREATESTRUCT cs{lpParam, AfxGetInstanceHandle(), nIDorHMenu, hWndParent, nHeight, nWidth, y, x,
                    static_cast<LONG>(dwStyle), lpszWindowName, lpszClassName, dwExStyle};
    // PreCreateWindow may rewrite any field, so the creation call below reads from cs and not from
    // the parameters. After a refusal PostNcDestroy may have deleted this object, so no member may
    // be used past that point.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    auto& state = ThreadState();
    // Names this object to the thread while CreateWindowExW runs; this method does not assign
    // m_hWnd itself.
    state.creatingWnd = this;
    const HWND hWnd = CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x,
                                      cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // Cleared only if it still names this object, as messages during creation may have changed it.
    // The test compares pointers without reading a member, so it holds even if the object deleted
    // itself meanwhile.
    if (state.creatingWnd == this) state.creatingWnd = nullptr;
    return hWnd ? TRUE : FALSE;
}

// Supplies a class that reports double clicks when the caller named none. Overrides that return
// FALSE cancel the creation.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS);
    return TRUE;
}

// Hook for derived classes. SubclassWindow calls it once the handle is attached and the procedure
// installed, so an override can already use the window.
void CWnd::PreSubclassWindow() {}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    return ::DestroyWindow(m_hWnd);
}

void CWnd::PostNcDestroy() {}

// Letting go comes first: m_hWnd is then null, so an override of PostNcDestroy that deletes the
// object does not make the destructor destroy the window a second time. Nothing may touch the
// object after PostNcDestroy.
void CWnd::OnFinalMessage() {
    UnsubclassWindow();
    PostNcDestroy();
}

LRESULT AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* window = CWnd::FromHandlePermanent(hWnd);
    // The procedure can stay installed after a plain Detach; such a window then gets default
    // behaviour.
    if (!window) return DefWindowProcW(hWnd, message, wParam, lParam);
    auto& state = ThreadState();
    // Handlers can send further messages, which re-enter this function. Saving and restoring the
    // slot lets the outer handler still call Default for its own message after a nested one
    // returns.
    const MSG saved = state.currentMessage;
    state.currentMessage = MSG{hWnd, message, wParam, lParam, 0, POINT{0, 0}};
    const LRESULT result = window->WindowProc(message, wParam, lParam);
    state.currentMessage = saved;
    // After its last message the window lets go of its CWnd, which may
    // delete itself.
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == window) window->OnFinalMessage();
    return result;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

// A subclassed control continues with the procedure it had before, which keeps its built-in
// behaviour; other windows get the general default.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper) return CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return DefWindowProcW(m_hWnd, message, wParam, lParam);
}

// Returns whether the message was handled and writes pResult only in that case. Commands and
// notifications go through OnCommand and OnNotify and do not reach the general map lookup here.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT result = 0;
    BOOL handled = FALSE;
    if (message == WM_COMMAND) {
        handled = OnCommand(wParam, lParam);
        result = handled ? 1 : 0;
    } else if (message == WM_NOTIFY) {
        // A notification without a header cannot be routed, because OnNotify reads its fields
        // unchecked.
        handled = lParam ? OnNotify(wParam, lParam, &result) : FALSE;
    } else if (const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0)) {
        tresk::ui::MessageCall call{message, wParam, lParam, 0, 0, nullptr, 0};
        // The handler thunk itself reports whether it handled the message. If it declines, the
        // child is not asked, since that branch is reached only when the map has no entry.
        handled = entry->pfn(this, call);
        result = call.result;
    } else if (CWnd* child = FromHandlePermanent(tresk::ui::NotifyingChild(m_hWnd, message, wParam, lParam));
               child && child != this) {
        handled = child->OnChildNotify(message, wParam, lParam, &result);
    }
    if (handled && pResult) *pResult = result;
    return handled;
}

// The low word of wParam is the command id and the high word the notification code: 0x000103E9
// gives id 1001 with code 1.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) {
    // Codes are 16-bit; the negative ones (CBN_ERRSPACE) keep their sign.
    const int code = static_cast<SHORT>(HIWORD(wParam));
    return OnCmdMsg(LOWORD(wParam), code, nullptr, nullptr);
}

// A handler writes its answer through the AFX_NOTIFY, so a local stands in when the caller passes
// no result pointer.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    LRESULT ignored = 0;
    AFX_NOTIFY notify{pResult ? pResult : &ignored, header};
    // Packing WM_NOTIFY into the high word keeps these codes apart from the 16-bit ones of
    // WM_COMMAND. NM_CLICK, which is -2, becomes 0x004EFFFE.
    const int code = MAKELONG(header->code & 0xFFFF, WM_NOTIFY);
    return OnCmdMsg(static_cast<UINT>(header->idFrom), code, &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return FALSE; }

// Rebuilds the raw message from the typed arguments so that the control can see it in
// OnChildNotify.
HBRUSH CWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    // The WM_CTLCOLOR messages are numbered in the order of the CTLCOLOR_ values: CTLCOLOR_STATIC,
    // 6, added to 0x0132 gives WM_CTLCOLORSTATIC, 0x0138.
    const UINT message = WM_CTLCOLORMSGBOX + nCtlColor;
    const auto wParam = reinterpret_cast<WPARAM>(pDC ? pDC->GetSafeHdc() : nullptr);
    const auto lParam = reinterpret_cast<LPARAM>(pWnd ? pWnd->m_hWnd : nullptr);
    LRESULT result = 0;
    // pWnd may be a temporary wrapper, which has no overrides, so the permanent object is looked
    // up by handle.
    CWnd* control = pWnd ? FromHandlePermanent(pWnd->m_hWnd) : nullptr;
    if (control && control != this && control->OnChildNotify(message, wParam, lParam, &result)) {
        return reinterpret_cast<HBRUSH>(result);
    }
    return reinterpret_cast<HBRUSH>(DefWindowProc(message, wParam, lParam));
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

void CWnd::DoDataExchange(CDataExchange*) {}

// TRUE means an object consumed the message and it should not be dispatched. Windows without a
// permanent CWnd are stepped over. If hWndStop is not on the parent chain, the walk goes on to its
// top.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        CWnd* window = FromHandlePermanent(hWnd);
        if (window && window->PreTranslateMessage(pMsg)) return TRUE;
        // Tested after the offer, so hWndStop gets its turn too.
        if (hWnd == hWndStop) break;
    }
    return FALSE;
}

// Uses the message as it arrived, so arguments a handler has changed are not seen. Call it only
// while this object is handling a message; otherwise the slot holds some other message.
LRESULT CWnd::Default() {
    const MSG& message = ThreadState().currentMessage;
    return DefWindowProc(message.message, message.wParam, message.lParam);
}

// The pointer leads to the thread's slot, whose contents change with each nested message; copy the
// MSG to keep it.
const MSG* CWnd::GetCurrentMessage() { return &ThreadState().currentMessage; }

// Text
void CWnd::SetWindowText(const wchar_t* lpszString) { ::SetWindowTextW(m_hWnd, lpszString); }

int CWnd::GetWindowText(wchar_t* lpszStringBuf, int nMaxCount) const {
    return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const {
    const int length = ::GetWindowTextLengthW(m_hWnd);
    // The extra character is room for the terminator; the string is then cut to the number of
    // characters really copied.
    wchar_t* buffer = rString.GetBufferSetLength(length + 1);
    const int copied = ::GetWindowTextW(m_hWnd, buffer, length + 1);
    rString.ReleaseBufferSetLength(copied);
}

int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const { return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT))); }

// Styles and ids
DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }

DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)); }

// Additions win over removals: style 6 with remove 2 and add 1 gives 5, and a bit named in both
// ends up set. FALSE also means that nothing changed, in which case no repositioning takes place.
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    if (!::IsWindow(m_hWnd)) return FALSE;
    const DWORD style = GetStyle();
    const DWORD changed = (style & ~dwRemove) | dwAdd;
    if (changed == style) return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG>(changed));
    // Position, size and order stay as they are; the call only applies the caller's flags, such as
    // SWP_FRAMECHANGED to recompute the frame.
    if (nFlags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    if (!::IsWindow(m_hWnd)) return FALSE;
    const DWORD style = GetExStyle();
    const DWORD changed = (style & ~dwRemove) | dwAdd;
    if (changed == style) return FALSE;
    ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(changed));
    if (nFlags) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

// Returns the previous id.
int CWnd::SetDlgCtrlID(int nID) { return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, nID)); }

BOOL CWnd::SetWindowContextHelpId(DWORD dwContextHelpId) { return ::SetWindowContextHelpId(m_hWnd, dwContextHelpId); }

DWORD CWnd::GetWindowContextHelpId() const { return ::GetWindowContextHelpId(m_hWnd); }

// Relations
CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }

// Returns the former parent. A null argument is passed on as a null parent.
CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
    return FromHandle(::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : nullptr));
}

// Falls back to the parent when the window has no owner, as is usual for child windows.
CWnd* CWnd::GetOwner() const {
    const HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    return FromHandle(owner ? owner : ::GetParent(m_hWnd));
}

void CWnd::SetOwner(CWnd* pOwnerWnd) {
    ::SetWindowLongPtrW(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(pOwnerWnd ? pOwnerWnd->m_hWnd : nullptr));
}

CWnd* CWnd::GetTopLevelParent() const { return FromHandle(::GetAncestor(m_hWnd, GA_ROOT)); }

CWnd* CWnd::GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }

CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }

CWnd* CWnd::GetNextWindow(UINT nFlag) const { return FromHandle(::GetWindow(m_hWnd, nFlag)); }

CWnd* CWnd::GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }

void CWnd::GetDlgItem(int nID, HWND* phWnd) const {
    if (phWnd) *phWnd = ::GetDlgItem(m_hWnd, nID);
}

BOOL CWnd::IsChild(const CWnd* pWnd) const { return pWnd ? ::IsChild(m_hWnd, pWnd->m_hWnd) : FALSE; }

// Places
void CWnd::GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }

void CWnd::GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

// A null rectangle is ignored. Right and bottom are edges, so they are turned into width and
// height.
void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
    if (lpRect) MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

// Without SWP_NOZORDER, a null pWndInsertAfter means HWND_TOP and raises the window.
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }

// A RECT is laid out as two POINTs, so both corners are mapped in one call; a null window stands
// for the screen.
void CWnd::ClientToScreen(LPRECT lpRect) const {
    if (!lpRect) return;
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(lpRect), 2);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }

void CWnd::ScreenToClient(LPRECT lpRect) const {
    if (!lpRect) return;
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(lpRect), 2);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const {
    ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, lpPoint, nCount);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const {
    ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, reinterpret_cast<POINT*>(lpRect), 2);
}

// Works in screen coordinates until the end. With an owner spanning 100 to 500 and a window 200
// wide, x is 300 - 100 = 200.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    CRect window;
    GetWindowRect(&window);
    CRect area;
    HWND center = pAlternateOwner ? pAlternateOwner->m_hWnd : nullptr;
    if (!center) center = (GetStyle() & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    // A hidden or minimised window has no useful place on the screen, so the screen itself is used
    // then.
    if (center && ::IsWindowVisible(center) && !::IsIconic(center)) {
        ::GetWindowRect(center, &area);
    } else {
        area = CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    }
    int x = (area.left + area.right) / 2 - window.Width() / 2;
    int y = (area.top + area.bottom) / 2 - window.Height() / 2;
    // A child window is positioned in its parent's client coordinates, so the screen point must be
    // converted first.
    if (GetStyle() & WS_CHILD) {
        POINT origin{x, y};
        ::ScreenToClient(::GetParent(m_hWnd), &origin);
        x = origin.x;
        y = origin.y;
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// State
BOOL CWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }

BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }

BOOL CWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }

BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }

// Returns the window that had the focus before, or null if there was none.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }

CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }

CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }

CWnd* CWnd::GetCapture() { return FromHandle(::GetCapture()); }

CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }

CWnd* CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }

// The null rectangle stands for the whole client area.
void CWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) { ::InvalidateRect(m_hWnd, lpRect, bErase); }

void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

// Messages
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(::GetDlgItem(m_hWnd, nID), message, wParam, lParam);
}

// Each child gets the message before its own descendants do. With bOnlyPerm, children lacking a
// permanent CWnd get no message, but with bDeep the walk still goes down through them.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
    const WindowPointer record = FindWindowRecord(m_hWnd);
    if (!record) return;
    // Works on a copy, because handlers may create or destroy children and so change the record's
    // list during the loop.
    const std::vector<HWND> children = record->children;
    for (HWND child : children) {
        if (!bOnlyPerm || FromHandlePermanent(child)) ::SendMessageW(child, message, wParam, lParam);
        // The message just sent may have destroyed the child.
        if (bDeep && ::IsWindow(child)) {
            // A temporary CWnd serves here to recurse through children that have no object of
            // their own.
            CWnd* window = FromHandle(child);
            window->SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
        }
    }
}

void CWnd::SetDlgItemText(int nID, const wchar_t* lpszString) { ::SetWindowTextW(::GetDlgItem(m_hWnd, nID), lpszString); }

int CWnd::GetDlgItemText(int nID, CString& rString) const {
    // Emptied first, so a missing control leaves an empty string and not the caller's old text.
    rString.Empty();
    const HWND control = ::GetDlgItem(m_hWnd, nID);
    if (!control) return 0;
    FromHandle(control)->GetWindowText(rString);
    return rString.GetLength();
}

int CWnd::GetDlgItemText(int nID, wchar_t* lpStr, int nMaxCount) const {
    return ::GetWindowTextW(::GetDlgItem(m_hWnd, nID), lpStr, nMaxCount);
}

// The same bits print differently: 0xFFFFFFFF is shown as -1 when signed and as 4294967295 when
// unsigned.
void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
    CString text;
    if (bSigned) {
        text.Format(L"%d", static_cast<int>(nValue));
    } else {
        text.Format(L"%u", nValue);
    }
    SetDlgItemText(nID, text);
}

// Accepts digits with surrounding blanks and, when signed, one leading minus; text such as "12a"
// or "+5" fails. Failure returns 0, so only lpTrans tells it from a real zero.
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
    if (lpTrans) *lpTrans = FALSE;
    CString text;
    if (!::GetDlgItem(m_hWnd, nID)) return 0;
    GetDlgItemText(nID, text);
    text.Trim();
    const wchar_t* cursor = text.GetString();
    bool negative = false;
    if (bSigned && *cursor == L'-') {
        negative = true;
        ++cursor;
    }
    if (*cursor < L'0' || *cursor > L'9') return 0;
    unsigned long long value = 0;
    for (; *cursor >= L'0' && *cursor <= L'9'; ++cursor) {
        value = value * 10 + static_cast<unsigned>(*cursor - L'0');
        // Checked after each digit, which keeps value far below the 64-bit limit however long the
        // text is. The signed bound is 2147483648 to let the lowest negative number through.
        if (value > (bSigned ? 0x80000000ULL : 0xFFFFFFFFULL)) return 0;
    }
    // Rejects trailing characters, and also a positive 2147483648, which the loop let pass for the
    // sake of its negative twin.
    if (*cursor || (bSigned && !negative && value > 0x7FFFFFFFULL)) return 0;
    if (lpTrans) *lpTrans = TRUE;
    // A negative result is returned as its two's-complement bits: "-5" gives 0xFFFFFFFB, which the
    // caller casts back to int.
    return negative ? static_cast<UINT>(-static_cast<long long>(value)) : static_cast<UINT>(value);
}

// Timers
UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

// Modal loop
int CWnd::RunModalLoop(DWORD) {
    // Kept in a local because m_hWnd becomes null once the window is destroyed. The object itself
    // must outlive the loop, which goes on reading its members.
    const HWND hWnd = m_hWnd;
    m_bContinueModal = true;
    while (m_bContinueModal && ::IsWindow(hWnd)) {
        MSG msg;
        // Takes messages for all of the thread's windows, not just this one. The flag is tested
        // before each, so once the loop is ended the rest stay queued for the outer loop.
        while (m_bContinueModal && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The program is ending: the quit message stays for the
                // outer loop.
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                m_bContinueModal = false;
                return -1;
            }
            // The message filter hooks come first, then PreTranslateMessage; a message taken by
            // either is neither translated nor dispatched.
            if (!CallMsgFilterW(&msg, MSGF_DIALOGBOX) && !AfxPreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        // ContinueModal is asked only when the queue has been drained, before the thread goes to
        // sleep.
        if (!m_bContinueModal || !ContinueModal()) break;
        tresk::ui::WaitForWork();
    }
    m_bContinueModal = false;
    return m_nModalResult;
}

// Overrides can end the loop by returning FALSE; RunModalLoop then returns the stored result.
BOOL CWnd::ContinueModal() { return m_bContinueModal ? TRUE : FALSE; }

// Stores the result even when no loop is running. The empty message wakes a loop that is waiting
// for work, so it notices the cleared flag.
void CWnd::EndModalLoop(int nResult) {
    m_nModalResult = nResult;
    if (m_bContinueModal) {
        m_bContinueModal = false;
        ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
    }
}

// Default handlers
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// Like the handlers that follow, this ignores its typed arguments and passes on the raw message
// through Default. A derived handler that calls it with altered values still gets the original
// ones processed.
void CWnd::OnDestroy() { Default(); }
// The object is still attached here; AfxWndProc releases it after this handler has returned.
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }

CWnd* AfxGetMainWnd() { return ThreadState().mainWnd; }

namespace tresk::ui {
// The pointer is not owned, and it applies to the calling thread only. The CWnd destructor clears
// it if that object dies on the same thread.
void SetMainWindow(CWnd* window) { ThreadState().mainWnd = window; }
}  // namespace tresk::ui
