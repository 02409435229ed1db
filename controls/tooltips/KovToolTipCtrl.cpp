// kovToolTipCtrl: choosing the tool under the cursor, preparing its rich
// tooltip, raising it after the initial delay and forgetting it when it has
// closed.
#include <tresk/controls/tooltips/KovToolTipCtrl.h>

#include <tresk/controls/tooltips/KovTooltipWnd.h>
#include <tresk/platform/system/ModuleState.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/gdi/Font.h>
#include <tresk/platform/ui/gdi/SystemColors.h>
#include <tresk/platform/ui/window/Input.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowMessages.h>
#include <tresk/platform/ui/window/WindowStyles.h>

namespace {

// Area tools are numbered upward from here. Their ids share the field that holds a window handle
// for window tools, and IsWindow on that field tells the two kinds apart.
constexpr UINT_PTR kFirstAreaToolId = 100;
// The size of the system's cursor: a tooltip opens below and to the right of
// its tip by a third of its width and two thirds of its height.
constexpr int kCursorSize = 32;

// The window's rectangle in its parent's client coordinates, the form in which rcTool is stored;
// without a parent it stays in screen coordinates.
RECT WindowRectInParent(HWND window) {
    RECT rect{};
    ::GetWindowRect(window, &rect);
    if (HWND parent = ::GetParent(window)) {
        POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
        ::ScreenToClient(parent, &corners[0]);
        ::ScreenToClient(parent, &corners[1]);
        rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    }
    return rect;
}

// The right and bottom edges are outside, so a point on the border between two adjoining tools
// belongs to one of them.
bool Contains(const RECT& rect, POINT point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

KOVTOOLTIPINFOEX DescriptionOfText(const wchar_t* text) {
    KOVTOOLTIPINFOEX info;
    info.strText = text ? text : L"";
    info.nContentType = KOVTT_CONTENT_NONE;
    info.nExpandDelay = 0;
    return info;
}

// Null when no face name was set or the font can't be made; PrepareTooltip then sets no font on
// the tooltip.
std::unique_ptr<CFont> FontOf(const LOGFONTW& description) {
    if (!description.lfFaceName[0]) return nullptr;
    auto font = std::make_unique<CFont>();
    if (!font->CreateFontIndirect(&description)) return nullptr;
    return font;
}

}  // namespace

// TTM_WINDOWFROMPOINT is the common control asking which window is under the mouse, and the answer
// decides whether it shows a tip of its own. TTM_DELTOOLW has two uses here: a delete request when
// it has parameters, and the rich tooltip's closing notice when both are zero.
BEGIN_MESSAGE_MAP(kovToolTipCtrl, CToolTipCtrl)
ON_MESSAGE(TTM_WINDOWFROMPOINT, &kovToolTipCtrl::OnWindowFromPoint)
ON_MESSAGE(TTM_DELTOOLW, &kovToolTipCtrl::OnDeleteTool)
ON_WM_TIMER()
END_MESSAGE_MAP()

kovToolTipCtrl::kovToolTipCtrl()
    : m_crBackground(GetSysColor(COLOR_WINDOW)),
      m_crFrame(GetSysColor(COLOR_WINDOWTEXT)),
      m_crTitle(GetSysColor(COLOR_WINDOWTEXT)),
      m_crText(GetSysColor(COLOR_WINDOWTEXT)),
      m_crTransparency(RGB(255, 255, 255)) {}

// The rich tooltip names this control as its owner, so it is freed while the control's window
// still exists. A closing notice arriving meanwhile finds m_pTooltip already null and is ignored.
kovToolTipCtrl::~kovToolTipCtrl() {
    RemoveAllTooltips();
    m_pTooltip.reset();
    if (m_hWnd) DestroyWindow();
}

// The flags are not window styles, so the base gets 0. They are merged into a description when its
// tool is registered, so tools added before this call don't get them.
BOOL kovToolTipCtrl::Create(CWnd* pParentWnd, DWORD flags) {
    m_dwDefaultFlags = flags;
    return CToolTipCtrl::Create(pParentWnd, 0);
}

void kovToolTipCtrl::Activate(int activate) { SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(activate)); }

BOOL kovToolTipCtrl::AddTool(UINT flags, HWND window, UINT_PTR id, const RECT* rect, HINSTANCE instance,
                            const wchar_t* text) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = flags;
    tool.hwnd = window;
    tool.uId = id;
    if (rect) tool.rect = *rect;
    tool.hinst = instance;
    tool.lpszText = const_cast<wchar_t*>(text);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)));
}

// A plain tip is known to the common control alone and gets no entry in m_tools, so
// SetWindowToolText and SetRect can't find it. Null text counts as plain.
BOOL kovToolTipCtrl::AddWindowTool(CWnd* wnd, const wchar_t* text, HINSTANCE instance) {
    if (!wnd || !wnd->GetSafeHwnd()) return FALSE;
    if (!text || !wcschr(text, L'\n')) {
        return AddTool(TTF_IDISHWND | TTF_SUBCLASS, ::GetParent(wnd->m_hWnd),
                       reinterpret_cast<UINT_PTR>(wnd->m_hWnd), nullptr, AfxGetResourceHandle(), text);
    }
    KOVTOOLTIPINFOEX info = DescriptionOfText(text);
    info.nFlags |= m_dwDefaultFlags;
    return AddWindowToolEx(wnd, info, instance);
}

// Registers the window with the common control under a blank text and keeps a copy of the
// description for the rich tooltip. The caller's info gets the rectangle written into it, but
// later changes to it have no effect on the tool.
BOOL kovToolTipCtrl::AddWindowToolEx(CWnd* wnd, KOVTOOLTIPINFOEX& info, HINSTANCE instance) {
    if (!wnd || !wnd->GetSafeHwnd()) return FALSE;
    info.rcTool = WindowRectInParent(wnd->m_hWnd);
    const HWND owner = ::GetParent(wnd->m_hWnd);
    const auto id = reinterpret_cast<UINT_PTR>(wnd->m_hWnd);
    // Registration comes first, so a refused tool leaves no description behind.
    if (!AddTool(TTF_IDISHWND | TTF_SUBCLASS, owner, id, nullptr, instance, L" ")) return FALSE;
    auto stored = std::make_unique<KOVTOOLTIPINFOEX>(info);
    stored->hWndTool = owner;
    stored->uToolId = id;
    stored->nFlags |= m_dwDefaultFlags;
    m_tools.push_back(std::move(stored));
    return TRUE;
}

BOOL kovToolTipCtrl::AddRectTool(RECT* rect, const wchar_t* text, HINSTANCE instance) {
    KOVTOOLTIPINFOEX info = DescriptionOfText(text);
    info.nFlags |= m_dwDefaultFlags;
    if (rect) info.rcTool = *rect;
    return AddRectToolEx(rect, info, instance);
}

// The tool belongs to the control's parent, and the rectangle is in that parent's client
// coordinates. Without `rect`, the description keeps the rcTool the caller put in `info`.
BOOL kovToolTipCtrl::AddRectToolEx(RECT* rect, KOVTOOLTIPINFOEX& info, HINSTANCE instance) {
    const HWND owner = ::GetParent(m_hWnd);
    // With three descriptions already stored the new area tool gets id 103.
    const UINT_PTR id = m_tools.size() + kFirstAreaToolId;
    if (!AddTool(TTF_SUBCLASS, owner, id, rect, instance, L" ")) return FALSE;
    auto stored = std::make_unique<KOVTOOLTIPINFOEX>(info);
    if (rect) stored->rcTool = *rect;
    stored->hWndTool = owner;
    stored->uToolId = id;
    stored->nFlags |= m_dwDefaultFlags;
    m_tools.push_back(std::move(stored));
    return TRUE;
}

// Changes the stored description; a tooltip already prepared keeps its own copy in m_current. The
// result is FALSE when the window has no description.
BOOL kovToolTipCtrl::SetWindowToolText(CWnd* wnd, const wchar_t* title, const wchar_t* text) {
    const auto id = reinterpret_cast<UINT_PTR>(wnd ? wnd->GetSafeHwnd() : nullptr);
    for (auto& tool : m_tools) {
        if (tool->uToolId != id) continue;
        if (title) tool->strTitle = title;
        if (text) tool->strText = text;
        return TRUE;
    }
    return FALSE;
}

// The text serves as the key: the first tool whose whole text equals it gets the rectangle. The
// common control's own rectangle for the tool is left alone.
BOOL kovToolTipCtrl::SetRect(const wchar_t* text, RECT* rect) {
    if (!text || !rect) return FALSE;
    for (auto& tool : m_tools) {
        if (tool->strText != text) continue;
        tool->rcTool = *rect;
        return TRUE;
    }
    return FALSE;
}

// Brings the stored rectangles of window tools up to date after their windows have moved, in the
// descriptions and in the common control alike. Area tools are passed over, as their ids are not
// window handles.
void kovToolTipCtrl::AdjustToolRects(int activate) {
    Activate(activate);
    for (auto& tool : m_tools) {
        TTTOOLINFOW info{};
        info.cbSize = sizeof info;
        info.hwnd = tool->hWndTool;
        info.uId = tool->uToolId;
        if (!SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info))) continue;
        const auto window = reinterpret_cast<HWND>(tool->uToolId);
        if (!::IsWindow(window)) continue;
        tool->rcTool = WindowRectInParent(window);
        info.rect = tool->rcTool;
        SendMessage(TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
    }
}

// The message passes through OnDeleteTool, which drops the description before the common control
// drops the tool. The tool is identified by parent and handle together, so the window must still
// have the parent it was registered under.
LRESULT kovToolTipCtrl::SubWindowTool(CWnd* wnd, HINSTANCE instance) {
    if (!wnd || !wnd->GetSafeHwnd()) return 0;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = ::GetParent(wnd->m_hWnd);
    tool.uId = reinterpret_cast<UINT_PTR>(wnd->m_hWnd);
    tool.hinst = instance;
    return SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// A tooltip on screen or waiting for the timer works from m_current, a copy, and is not affected.
void kovToolTipCtrl::RemoveAllTooltips() {
    m_tools.clear();
    m_nCurrentTool = -1;
}

void kovToolTipCtrl::SetControlHasMultipleTooltips(const bool& multiple) { m_bMultipleTooltips = multiple; }

void kovToolTipCtrl::SetTooltipColors(const sTooltipColors& colors) {
    m_crBackground = colors.background;
    m_crFrame = colors.frame;
    m_crTitle = colors.title;
    m_crText = colors.text;
    m_crTransparency = colors.transparency;
}

void kovToolTipCtrl::SetTitleFont(const LOGFONTW& font) { m_titleFont = font; }

void kovToolTipCtrl::SetTextFont(const LOGFONTW& font) { m_textFont = font; }

void kovToolTipCtrl::initialiseStandardKovToolTipInfoEx(KOVTOOLTIPINFOEX* info, CWnd* parent, CWnd* notifyWnd,
                                                         const int& notifyMsg, const bool& dropShadow,
                                                         const bool& roundCorners) {
    if (!info || !parent) return;
    // 0x1040 is topmost plus close on mouse move, and 0x3040 adds the drop shadow. The assignment
    // replaces the default flags, so closing on a left click is no longer among them.
    info->nFlags = (dropShadow ? 0x3040 : 0x1040) | (roundCorners ? KOVTT_ROUND_CORNERS : 0);
    info->pToolParent = parent;
    info->nContentType = KOVTT_CONTENT_IMAGE;
    info->nExpandDelay = 1;
    // Window and message are set or cleared together, because OnWindowFromPoint asks the host only
    // when both are non-zero.
    info->hNotifyWnd = notifyWnd ? notifyWnd->GetSafeHwnd() : nullptr;
    info->nNotifyMsg = notifyWnd ? static_cast<UINT>(notifyMsg) : 0;
}

// For a window tool the live window rectangle is used instead of the stored rcTool, so a window
// that has moved is still judged correctly.
bool kovToolTipCtrl::CursorOnTool(const KOVTOOLTIPINFOEX& tool, POINT cursor) const {
    const auto window = reinterpret_cast<HWND>(tool.uToolId);
    if (::IsWindow(window)) {
        RECT rect{};
        ::GetWindowRect(window, &rect);
        return Contains(rect, cursor);
    }
    // An area tool: the cursor in the client coordinates of the control's
    // parent lies in its rectangle.
    POINT inParent = cursor;
    if (HWND parent = ::GetParent(m_hWnd)) ::ScreenToClient(parent, &inParent);
    return Contains(tool.rcTool, inParent);
}

// Returns the tool's index, -1 when the window has a description but no tooltip should come up, or
// -2 when no tool matches and the common control should act by itself. A match by window handle
// settles the search before any rectangle is looked at.
int kovToolTipCtrl::FindTool(POINT cursor, HWND window, HWND parent) const {
    for (size_t i = 0; i < m_tools.size(); ++i) {
        if (m_tools[i]->uToolId != reinterpret_cast<UINT_PTR>(window)) continue;
        // A window tool without a parent raises no rich tooltip.
        if (!parent) return -1;
        RECT rect{};
        ::GetWindowRect(window, &rect);
        return Contains(rect, cursor) ? static_cast<int>(i) : -1;
    }
    POINT inParent = cursor;
    if (HWND controlParent = ::GetParent(m_hWnd)) ::ScreenToClient(controlParent, &inParent);
    // Where rectangles overlap, the tool registered first wins. Window tools take part as well,
    // through the rcTool stored for them. The exclusion flags count in this pass and not in the
    // search by handle.
    for (size_t i = 0; i < m_tools.size(); ++i) {
        const KOVTOOLTIPINFOEX& tool = *m_tools[i];
        if (tool.bExcluded || tool.bExcludedByHost) continue;
        if (Contains(tool.rcTool, inParent)) return static_cast<int>(i);
    }
    return -2;
}

// Runs while the mouse moves over the tools. Returning 0 tells the common control that there is no
// window at the point, which keeps its own blank tip from appearing; Default() lets it carry on as
// usual.
LRESULT kovToolTipCtrl::OnWindowFromPoint(WPARAM, LPARAM lParam) {
    const auto* point = reinterpret_cast<const POINT*>(lParam);
    if (!point) return 0;
    const HWND window = ::WindowFromPoint(*point);
    if (!window) return 0;
    // No tooltip while a focused button is held down.
    if (::GetFocus() == window && (::SendMessageW(window, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) &&
        (::SendMessageW(window, BM_GETSTATE, 0, 0) & BST_PUSHED)) {
        return 0;
    }
    const HWND parent = ::GetParent(window);
    POINT cursor;
    GetCursorPos(&cursor);
    if (m_tools.empty()) return Default();
    const int index = FindTool(cursor, window, parent);
    if (index == -1) return 0;
    if (index == -2) return Default();
    // The tool is already current, so its tooltip is neither rebuilt nor its delay restarted. A
    // control with multiple tooltips goes on, so that the host can give other texts for another
    // spot on the same window.
    if (index == m_nCurrentTool && !m_bMultipleTooltips) return 0;
    // The host gets a copy, so what it changes applies to this tooltip and leaves the registered
    // description as it was.
    KOVTOOLTIPINFOEX copy = *m_tools[static_cast<size_t>(index)];
    // A zero answer from the host means no tooltip this time.
    if (copy.hNotifyWnd && copy.nNotifyMsg &&
        !::SendMessageW(copy.hNotifyWnd, copy.nNotifyMsg, reinterpret_cast<WPARAM>(&copy), 0)) {
        return 0;
    }
    // Unchanged texts leave the present tooltip or its running timer alone. After ForgetCurrent
    // both last texts are empty, so a tool whose title and text are both empty raises nothing.
    if (copy.strTitle == m_strLastTitle && copy.strText == m_strLastText) return 0;
    PrepareTooltip(index, copy, cursor, parent ? parent : ::GetParent(m_hWnd));
    return 0;
}

// Makes the tooltip object and starts the delay; its window is created later, in OnTimer.
// Everything OnTimer needs is put into m_current, so the tool's description may be removed in
// between.
void kovToolTipCtrl::PrepareTooltip(int index, const KOVTOOLTIPINFOEX& copy, POINT cursor, HWND parent) {
    // Everything but the click callback.
    auto clickCallback = m_current.pClickCallback;
    m_current = copy;
    m_current.pClickCallback = clickCallback;
    m_strLastTitle = copy.strTitle;
    m_strLastText = copy.strText;
    m_nCurrentTool = index;

    POINT anchor = cursor;
    ::ScreenToClient(parent, &anchor);
    // The offsets are 32 / 3 = 10 and 64 / 3 = 21, so a cursor at (100, 100) in the parent puts
    // the anchor at (110, 121).
    m_current.ptAnchor = CPoint(anchor.x + kCursorSize / 3, anchor.y + 2 * kCursorSize / 3);
    const UINT delay = static_cast<UINT>(GetDelayTime(TTDT_INITIAL));

    // Assigning the new object destroys the previous tooltip. With the shown flag cleared, a late
    // closing notice from that one can't free its successor.
    m_pTooltip = std::make_unique<CKovTooltipWnd>();
    m_bTooltipShown = false;
    // release() gives up ownership of the font, so this control does not free it.
    if (auto font = FontOf(m_titleFont)) m_pTooltip->SetTitleFont(font.release());
    if (auto font = FontOf(m_textFont)) m_pTooltip->SetTextFont(font.release());
    m_pTooltip->SetTitleColor(m_crTitle);
    m_pTooltip->SetTextColor(m_crText);
    m_pTooltip->SetBackgroundColor(m_crBackground);
    m_pTooltip->SetForegroundColor(m_crFrame);
    m_pTooltip->SetTransparencyColor(m_crTransparency);
    // The control frees its tooltips itself (on the closing notice), so they
    // never delete themselves.
    m_current.nFlags &= ~KOVTT_AUTODELETE;
    // Makes the closing notice come to OnDeleteTool here, in place of any owner set in the
    // description.
    m_current.pOwner = this;
    m_current.pToolParent = CWnd::FromHandle(parent);
    // Setting a timer that is already running restarts it, so moving to another tool begins the
    // full delay again.
    SetTimer(kShowTimer, delay, nullptr);
}

// Clears what OnWindowFromPoint compares against, so the same tool can raise its tooltip again.
// m_current is left as it is, and OnDeleteTool still reads the tool's id from it afterwards.
void kovToolTipCtrl::ForgetCurrent() {
    m_nCurrentTool = -1;
    m_strLastTitle.Empty();
    m_strLastText.Empty();
}

// The delay has passed, so the cursor is looked up afresh. The tooltip is raised if the cursor is
// still on the tool and no other window covers it there; for an area tool the window found must be
// the control's parent.
void kovToolTipCtrl::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kShowTimer) {
        CToolTipCtrl::OnTimer(nIDEvent);
        return;
    }
    // A window timer repeats until killed, and this one is meant to fire once for each prepared
    // tooltip.
    KillTimer(kShowTimer);
    POINT cursor;
    GetCursorPos(&cursor);
    const HWND under = ::WindowFromPoint(cursor);
    const auto toolWindow = reinterpret_cast<HWND>(m_current.uToolId);
    const bool windowTool = ::IsWindow(toolWindow) && under == toolWindow;
    const bool areaTool = !::IsWindow(toolWindow) && under == ::GetParent(m_hWnd);
    if ((windowTool || areaTool) && m_pTooltip) {
        if (CursorOnTool(m_current, cursor)) {
            // The flag records whether a window was really made; OnDeleteTool accepts a closing
            // notice only when it is set.
            m_bTooltipShown = m_pTooltip->Create(m_current, m_current.pToolParent) != FALSE;
        } else {
            // The cursor has left the tool, so it is forgotten and a return to it starts a new
            // delay.
            ForgetCurrent();
        }
    }
    Default();
}

LRESULT kovToolTipCtrl::OnDeleteTool(WPARAM wParam, LPARAM lParam) {
    if (wParam || lParam) {
        // A real delete request: the common control forgets the tool, and so
        // do we.
        const auto* tool = reinterpret_cast<const TTTOOLINFOW*>(lParam);
        if (tool) {
            for (size_t i = 0; i < m_tools.size(); ++i) {
                // Ids of area tools are unique only together with their window, so both must
                // match, as in the common control.
                if (m_tools[i]->uToolId != tool->uId || m_tools[i]->hWndTool != tool->hwnd) continue;
                m_tools.erase(m_tools.begin() + static_cast<std::ptrdiff_t>(i));
                // Erasing shifts later tools down by one: with tool 3 current, removing tool 1
                // makes it 2. If the current tool itself goes, the index becomes -1 and the next
                // test leaves it so.
                if (m_nCurrentTool == static_cast<int>(i)) ForgetCurrent();
                if (m_nCurrentTool > static_cast<int>(i)) --m_nCurrentTool;
                break;
            }
        }
        return Default();
    }
    // The closing notice of the rich tooltip shown; one of a tooltip the
    // control replaced before is stale.
    if (!m_pTooltip || !m_bTooltipShown || m_pTooltip->GetSafeHwnd()) return 0;
    // The tooltip's window is already gone at this point, so this frees just the object.
    m_pTooltip.reset();
    m_bTooltipShown = false;
    ForgetCurrent();
    const auto toolWindow = reinterpret_cast<HWND>(m_current.uToolId);
    // Repaints a window tool after its tooltip has closed; an area tool has no window of its own
    // to repaint.
    if (::IsWindow(toolWindow)) ::InvalidateRect(toolWindow, nullptr, TRUE);
    return 0;
}
