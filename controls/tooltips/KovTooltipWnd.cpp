// CKovTooltipWnd's creation, placement, timers, mouse and keyboard handling.
#include <tresk/controls/tooltips/KovTooltipWnd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <tresk/controls/tooltips/TooltipKeyboardHook.h>
#include <tresk/controls/tooltips/TooltipLayout.h>
#include <tresk/platform/system/ModuleState.h>
#include <tresk/platform/system/OpenFileOrAddress.h>
#include <tresk/platform/ui/controls/HtmlView.h>
#include <tresk/platform/ui/controls/Static.h>
#include <tresk/platform/ui/controls/ToolTipCtrl.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/Font.h>
#include <tresk/platform/ui/gdi/Gdi.h>
#include <tresk/platform/ui/gdi/SystemColors.h>
#include <tresk/platform/ui/window/Input.h>
#include <tresk/platform/ui/window/LayeredWindows.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowShape.h>
#include <tresk/platform/ui/window/WindowStyles.h>
#include <tresk/platform/ui/window/WorkArea.h>

using namespace tresk::tooltips;

namespace {

// Creates a layered pop-up beside an anchor point and runs its life from window timers. Create
// stores the record, makes fonts and window, lays it out and starts the fade-in; when that ends,
// the expand and close delays begin. The setters change a field and go through Relayout, which
// measures, places and shapes the window again once it exists. Closing by click, mouse move or
// time-out leads to Hide, whose timer fades the window and then destroys it. PostNcDestroy may
// delete the object at that point, so nothing may touch members after DestroyWindow in the timer
// handler.
constexpr UINT kMouseFlags = 0x47F;
// These need the mouse captured from creation on: a button released outside the window would
// otherwise send its message elsewhere.
constexpr UINT kCaptureFlags = KOVTT_CLOSE_LBUTTONUP | KOVTT_CLOSE_MBUTTONUP | KOVTT_CLOSE_RBUTTONUP;
// From 5 the fade-in goes 55, 105, 155, 205, 255; the sixth tick reaches 305, is cut back to 255
// and ends it.
constexpr int kFadeStep = 50;
constexpr int kMinOpacity = 5;
constexpr int kMaxOpacity = 255;
// The height of the system's cursor: a tooltip in the lower half opens
// above the anchor by it.
constexpr int kCursorHeight = 32;

// The screen scale factor, set once for the process.
double gScaleFactor = 0;

// Measures the screen once and keeps the result: 144 dots per inch give 1.5. A call without a
// window before that returns 1.0 and leaves the cache at 0, so a later call can still measure.
double ScaleFactorOf(HWND window) {
    if (gScaleFactor == 0) {
        if (!window) return 1.0;
        CDC screen;
        screen.CreateCompatibleDC(nullptr);
        const int dpi = screen.GetDeviceCaps(LOGPIXELSX);
        gScaleFactor = dpi > 0 ? dpi / 96.0 : 1.0;
    }
    return gScaleFactor;
}

// Falls back to the main window, then climbs to the topmost parent, so that the pop-up is owned by
// a top-level window and not by a child control. Null when neither window has a handle; Create
// fails then.
CWnd* SafeOwnerOf(CWnd* parent) {
    HWND window = parent ? parent->GetSafeHwnd() : nullptr;
    if (!window) {
        CWnd* main = AfxGetMainWnd();
        window = main ? main->GetSafeHwnd() : nullptr;
    }
    if (!window) return nullptr;
    while (HWND up = ::GetParent(window)) window = up;
    return CWnd::FromHandle(window);
}

}  // namespace

BEGIN_MESSAGE_MAP(CKovTooltipWnd, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
ON_WM_MBUTTONDOWN()
ON_WM_MBUTTONUP()
ON_WM_TIMER()
ON_MESSAGE(WM_NCHITTEST, &CKovTooltipWnd::OnNcHitTest)
ON_WM_MOUSEMOVE()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_WM_SHOWWINDOW()
ON_MESSAGE(WM_PRINT, &CKovTooltipWnd::OnPrint)
ON_MESSAGE(WM_PRINTCLIENT, &CKovTooltipWnd::OnPrintClient)
END_MESSAGE_MAP()

CKovTooltipWnd::CKovTooltipWnd()
    : m_crTransparency(RGB(255, 255, 255)),
      m_crBackground(GetSysColor(COLOR_INFOBK)),
      m_crFrame(GetSysColor(COLOR_INFOTEXT)),
      m_crTitle(GetSysColor(COLOR_INFOTEXT)),
      m_crText(GetSysColor(COLOR_INFOTEXT)) {}

CKovTooltipWnd::~CKovTooltipWnd() {
    // The object is being deleted already: its window must not delete it again.
    m_nFlags &= ~KOVTT_AUTODELETE;
    if (m_hWnd) DestroyWindow();
    // Both fonts belong to the tooltip, whether Create made them or a setter handed them in.
    delete m_pTitleFont;
    delete m_pTextFont;
}

CKovTooltipWnd* CKovTooltipWnd::Launch(const KOVTOOLTIPINFO& info, CWnd* parent) {
    auto* tooltip = new CKovTooltipWnd;
    if (info.pSystemIcon) {
        // The largest of the four metrics, so the icon is as big as a caption button or a small
        // icon, whichever is larger. LoadIconW returns a shared icon, which must not be destroyed
        // here. It is added before Create so that the first layout already has room for it.
        const int size = std::max({GetSystemMetrics(SM_CXSIZE), GetSystemMetrics(SM_CXSMICON),
                                   GetSystemMetrics(SM_CYSIZE), GetSystemMetrics(SM_CYSMICON)});
        if (HICON icon = LoadIconW(nullptr, info.pSystemIcon)) tooltip->SetLeftIconScaled(icon, size, size);
    }
    tooltip->Create(info, parent);
    return tooltip;
}

// The record is copied before anything can fail, so after a FALSE the fields already hold its
// values. Calls that end in Relayout have no effect on screen until CreateEx has set m_hWnd.
BOOL CKovTooltipWnd::Create(const KOVTOOLTIPINFO& info, CWnd* parent) {
    m_strTitle = m_strCreationTitle = info.strTitle;
    const TooltipTexts texts = SplitTooltipText(info.strText);
    m_strText = texts.text;
    m_strExtended = texts.extended;
    m_nFlags = info.nFlags;
    SetAnchorPoint(info.ptAnchor, parent);
    m_pOwner = info.pOwner;
    m_nContentType = KnownContentKind(info.nContentType);
    m_strURL = info.strURL;
    m_pDrawCallback = info.pDrawCallback;
    m_pClickCallback = info.pClickCallback;

    HWND measured = m_hWnd ? m_hWnd : (parent ? parent->GetSafeHwnd() : nullptr);
    if (!measured && AfxGetMainWnd()) measured = AfxGetMainWnd()->GetSafeHwnd();
    const double factor = ScaleFactorOf(measured);
    m_nContentWidth = ScaleContentExtent(info.nContentWidth, factor);
    m_nContentHeight = ScaleContentExtent(info.nContentHeight, factor);

    m_nExpandDelay = info.nExpandDelay;
    m_nCloseDelay = info.nCloseDelay;
    if (info.nProgramIcon) SetProgramIcon(info.nProgramIcon);
    // The tail is off by default and the flag can just turn it on; without the flag an earlier
    // ToogleTailMode stays in force.
    if (m_nFlags & KOVTT_TAIL) m_bNoTail = 0;

    CWnd* owner = SafeOwnerOf(parent);
    if (!owner) return FALSE;
    // A font set before creation is kept. Otherwise the stock font is copied through its
    // description, because the member is deleted later. The title font is derived from the text
    // font, so this block must come first.
    if (!m_pTextFont) {
        LOGFONTW description{};
        CFont* stock = CFont::FromHandle(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
        if (!stock || !stock->GetLogFont(&description)) return FALSE;
        auto font = std::make_unique<CFont>();
        if (!font->CreateFontIndirect(&description)) return FALSE;
        m_pTextFont = font.release();
    }
    if (!m_pTitleFont) {
        LOGFONTW description{};
        m_pTextFont->GetLogFont(&description);
        description.lfWeight = FW_BOLD;
        auto font = std::make_unique<CFont>();
        if (!font->CreateFontIndirect(&description)) return FALSE;
        m_pTitleFont = font.release();
    }
    // WS_EX_LAYERED is what lets ApplyOpacity work. The 10 x 10 rectangle is a placeholder that
    // UpdateTooltipRegion replaces before the window is shown.
    const DWORD exStyle = WS_EX_TOOLWINDOW | WS_EX_LAYERED | ((m_nFlags & KOVTT_TOPMOST) ? WS_EX_TOPMOST : 0);
    if (!CreateEx(exStyle, nullptr, m_strTitle, WS_POPUP, CRect(0, 0, 10, 10), owner, 0)) return FALSE;

    UpdateTooltipRegion();
    if (m_nExpandDelay && (!m_strExtended.IsEmpty() || !m_strURL.IsEmpty())) SetTimer(kExpandTimer, m_nExpandDelay, nullptr);
    // The image is read here and nowhere else. Its 200 x 200 area replaces the scaled size from
    // the record; the size enters the layout when the tooltip is expanded, so no new layout
    // follows here.
    if (m_nContentType == KOVTT_CONTENT_IMAGE && !m_strURL.IsEmpty() && m_image.Load(m_strURL) >= 0) {
        m_nContentWidth = 200;
        m_nContentHeight = 200;
    }
    // Set before ShowWindow, so that the window appears almost invisible and does not flash at
    // full strength.
    m_nOpacity = kMinOpacity;
    ApplyOpacity();
    SetTimer(kFadeInTimer, 20, nullptr);
    if (m_nFlags & kMouseFlags) RememberCursor();
    if (m_nFlags & KOVTT_CLOSE_MOUSEMOVE) SetTimer(kMouseTimer, 100, nullptr);
    if (m_nFlags & kCaptureFlags) SetCapture();
    if (m_nFlags & KOVTT_CLOSE_KEYPRESS) {
        // The flag records that OnDestroy has a hook to remove for this window handle.
        InstallTooltipHook(m_hWnd);
        m_bKeyboardHook = true;
    }
    // Shown without activation, so the keyboard focus stays where the user was typing.
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

// Starts the fade from full opacity even if the fade-in was still running. The window is destroyed
// by a later timer tick and not in this call, so callers may go on using the object until they
// return to the message loop.
void CKovTooltipWnd::Hide() {
    if (!m_hWnd) return;
    if (::GetCapture() == m_hWnd) ReleaseCapture();
    m_nOpacity = kMaxOpacity;
    ApplyOpacity();
    SetTimer(kFadeOutTimer, 25, nullptr);
}

void CKovTooltipWnd::Expand() {
    m_bExpanded = true;
    Relayout();
}

// The point is in the parent's client coordinates when the parent has a window, else in screen
// coordinates. It is converted anew at each layout, so the parent object must live as long as the
// tooltip can be laid out.
void CKovTooltipWnd::SetAnchorPoint(CPoint point, CWnd* parent) {
    m_ptAnchor = point;
    m_pAnchorParent = parent;
    Relayout();
}

void CKovTooltipWnd::SetTitle(const CString& title) {
    m_strTitle = title;
    // DrawTitleRow reads the title back from the window text, so this must come before the new
    // layout.
    if (m_hWnd) SetWindowText(title);
    Relayout();
}

// The text is taken whole: unlike in Create it is not split, and the extended text stays as it
// was.
void CKovTooltipWnd::SetContent(const CString& text) {
    m_strText = text;
    Relayout();
}

// No layout or loading follows. A link is read at the click and an HTML address is compared at the
// next expanded drawing, but an image loaded by Create stays.
void CKovTooltipWnd::SetURL(const CString& url) { m_strURL = url; }

// Icons added earlier keep the mask made with the background colour of that time.
void CKovTooltipWnd::SetBackgroundColor(COLORREF color) {
    m_crBackground = color;
    Relayout();
}
void CKovTooltipWnd::SetForegroundColor(COLORREF color) {
    m_crFrame = color;
    Relayout();
}
void CKovTooltipWnd::SetTitleColor(COLORREF color) {
    m_crTitle = color;
    Relayout();
}
void CKovTooltipWnd::SetTextColor(COLORREF color) {
    m_crText = color;
    Relayout();
}
void CKovTooltipWnd::SetTransparencyColor(COLORREF color) {
    m_crTransparency = color;
    Relayout();
}

void CKovTooltipWnd::SetTitleFont(CFont* font) {
    // The comparison keeps a font that is set again from being deleted while still in use. Title
    // and text need separate fonts made with new, since the destructor deletes both pointers.
    if (font != m_pTitleFont) delete m_pTitleFont;
    m_pTitleFont = font;
    Relayout();
}

void CKovTooltipWnd::SetTextFont(CFont* font) {
    if (font != m_pTextFont) delete m_pTextFont;
    m_pTextFont = font;
    Relayout();
}

// Before the window exists the delay is just stored; OnTimer starts it when the fade-in ends. Zero
// stops a running timer.
void CKovTooltipWnd::SetTimeoutClose(UINT ms) {
    m_nCloseDelay = ms;
    if (!m_hWnd) return;
    if (ms) {
        SetTimer(kCloseTimer, ms, nullptr);
    } else {
        KillTimer(kCloseTimer);
    }
}

void CKovTooltipWnd::SetTimeoutExpand(UINT ms) {
    m_nExpandDelay = ms;
    if (!m_hWnd) return;
    if (ms) {
        SetTimer(kExpandTimer, ms, nullptr);
    } else {
        KillTimer(kExpandTimer);
    }
}

void CKovTooltipWnd::SetMouseMoveTolerance(int pixels) { m_nTolerance = pixels; }

bool CKovTooltipWnd::ToogleTailMode() {
    m_bNoTail = m_bNoTail ? 0 : 1;
    Relayout();
    return m_bNoTail != 0;
}

// Does nothing without a window, which lets the setters be called before Create.
void CKovTooltipWnd::Relayout() {
    if (m_hWnd) UpdateTooltipRegion();
}

// Keeps the area until UpdateTooltipRegion empties it, so measuring, placing and drawing agree on
// one monitor. An empty rectangle means it must be looked up.
RECT CKovTooltipWnd::WorkArea() {
    if (m_rcWorkArea.right <= m_rcWorkArea.left || m_rcWorkArea.bottom <= m_rcWorkArea.top) {
        POINT anchor = m_ptAnchor;
        if (m_pAnchorParent && m_pAnchorParent->GetSafeHwnd()) ::ClientToScreen(m_pAnchorParent->m_hWnd, &anchor);
        m_rcWorkArea = tresk::ui::WorkAreaNearest(anchor);
    }
    return m_rcWorkArea;
}

// Runs the drawing code with drawing switched off, so that the measured size matches what is
// painted. The sizes do not depend on the window's present extent, and DrawBody subtracts its top,
// so 0 serves here.
CSize CKovTooltipWnd::MeasureWindow() {
    CClientDC dc(this);
    const CSize header = DrawTitleRow(&dc, false);
    const CSize body = DrawBody(&dc, 0, false);
    return TooltipWindowSize(header, body, !m_bNoTail, WorkArea());
}

void CKovTooltipWnd::UpdateTooltipRegion() {
    // Emptied first, since the anchor may have moved to another monitor since the last layout.
    m_rcWorkArea = RECT{0, 0, 0, 0};
    POINT anchor = m_ptAnchor;
    if (m_pAnchorParent && m_pAnchorParent->GetSafeHwnd()) ::ClientToScreen(m_pAnchorParent->m_hWnd, &anchor);
    const RECT work = WorkArea();
    const CSize size = MeasureWindow();
    const TooltipPlacement placement = PlaceTooltip(anchor, size, !m_bNoTail, work, kCursorHeight);
    m_nQuadrant = placement.quadrant;
    m_rcBody = placement.body;
    // Without a tail both iterators are the end, which leaves the list empty; DrawNonClient draws
    // a tail when it finds three points.
    m_tail.assign(placement.tail ? placement.triangle.begin() : placement.triangle.end(), placement.triangle.end());
    MoveWindow(placement.origin.x, placement.origin.y, size.cx, size.cy, TRUE);
    // Round corners win over the gradient's smaller rounding; with neither flag the body is
    // square.
    const int radius = (m_nFlags & KOVTT_ROUND_CORNERS) ? 5 : (m_nFlags & KOVTT_GRADIENT) ? 3 : 0;
    tresk::ui::SetWindowShape(m_hWnd, m_rcBody, radius, placement.tail ? placement.triangle.data() : nullptr);
    Invalidate(FALSE);
}

// Leaves out the strip taken by the tail, using the quadrant of the last layout, so it must follow
// UpdateTooltipRegion.
CRect CKovTooltipWnd::InnerClientRect() const {
    CRect window;
    GetClientRect(&window);
    return TooltipClientArea(window.Size(), m_nQuadrant, !m_bNoTail);
}

void CKovTooltipWnd::ApplyOpacity() {
    // The cast loses nothing because OnTimer holds the opacity within 5 to 255.
    if (m_hWnd) SetLayeredWindowAttributes(m_hWnd, 0, static_cast<BYTE>(m_nOpacity), LWA_ALPHA);
}

void CKovTooltipWnd::RememberCursor() { GetCursorPos(&m_ptCursor); }

// Posted and not called, so the mouse handler finishes before OnClose starts the fade.
void CKovTooltipWnd::PostClose() { PostMessage(WM_CLOSE); }

void CKovTooltipWnd::OnTimer(UINT_PTR nIDEvent) {
    switch (nIDEvent) {
    case kCloseTimer:
        // Window timers repeat, so a single-shot one must be stopped when it fires.
        KillTimer(kCloseTimer);
        Hide();
        break;
    case kExpandTimer:
        KillTimer(kExpandTimer);
        Expand();
        break;
    case kFadeInTimer:
        m_nOpacity += kFadeStep;
        // Without KOVTT_FADE_IN the first tick goes straight to full opacity.
        if (m_nOpacity > kMaxOpacity || !(m_nFlags & KOVTT_FADE_IN)) {
            m_nOpacity = kMaxOpacity;
            KillTimer(kFadeInTimer);
            // Setting a running timer again restarts it, so the expand delay counts from full
            // opacity and not from creation.
            SetTimeoutExpand(m_nExpandDelay);
            if (m_nCloseDelay) SetTimer(kCloseTimer, m_nCloseDelay, nullptr);
        }
        ApplyOpacity();
        break;
    case kFadeOutTimer:
        // A fade-in still running would push the opacity back up between the steps down.
        KillTimer(kFadeInTimer);
        m_nOpacity -= kFadeStep;
        if (m_nOpacity < kMinOpacity || !(m_nFlags & KOVTT_FADE_OUT)) {
            m_nOpacity = kMinOpacity;
            KillTimer(kFadeOutTimer);
            ApplyOpacity();
            // This can end in delete this through PostNcDestroy, hence the return without another
            // look at a member.
            DestroyWindow();
            return;
        }
        ApplyOpacity();
        break;
    // Polling notices the cursor moving outside the window, where no mouse messages arrive without
    // capture.
    case kMouseTimer: {
        POINT cursor;
        GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        MouseMoved(cursor);
        break;
    }
    default: CWnd::OnTimer(nIDEvent); break;
    }
}

void CKovTooltipWnd::OnLButtonDown(UINT, CPoint point) {
    ICON_DATA* icon = nullptr;
    if (GetIconAtPoint(point, icon)) {
        // The pressed bit is set before MouseMoved, whose hover update reads it to tell a pressed
        // icon from one merely under the cursor.
        icon->nState |= 0x200;
        SetCapture();
        MouseMoved(point);
        return;
    }
    const CRect client = InnerClientRect();
    // Dragging starts in the top strip, one caption button high. It is ruled out when movement
    // closes the tooltip, and with a tail it needs its own flag, because the tail would leave its
    // anchor.
    if (point.y < client.top + GetSystemMetrics(SM_CYSIZE) && point.y >= 0 && !(m_nFlags & KOVTT_CLOSE_MOUSEMOVE) &&
        (m_bNoTail || (m_nFlags & KOVTT_DRAG_WITH_TAIL))) {
        m_bDragging = true;
        m_ptDrag = point;
        SetCapture();
    }
    if (m_pClickCallback) m_pClickCallback();
    if (m_nFlags & KOVTT_CLOSE_LBUTTONDOWN) PostClose();
}

void CKovTooltipWnd::OnLButtonUp(UINT, CPoint point) {
    if (::GetCapture() == m_hWnd) ReleaseCapture();
    m_bDragging = false;
    ICON_DATA* icon = nullptr;
    if (GetIconAtPoint(point, icon)) {
        icon->nState &= ~0x200;
        // The pointer leads into m_icons, which a handler can make reallocate by adding an icon,
        // so it is not used after the call.
        if (icon->pClickHandler) icon->pClickHandler(this, icon);
        return;
    }
    CRect client;
    GetClientRect(&client);
    // For a link this replaces the close-on-release flag: a release inside opens and fades, one
    // outside, possible under capture, does nothing.
    if (m_nContentType == KOVTT_CONTENT_LINK && !m_strURL.IsEmpty()) {
        if (client.PtInRect(point)) {
            OpenLink();
            Hide();
        }
        return;
    }
    if (m_nFlags & KOVTT_CLOSE_LBUTTONUP) PostClose();
}

void CKovTooltipWnd::OpenLink() {
    // Only web, mail and file addresses go to the desktop's opener: anything
    // else handed to it might be run.
    if (!IsOpenableLink(m_strURL)) return;
    tresk::processes::OpenFileOrAddress(m_strURL.View(), {}, {});
}

void CKovTooltipWnd::OnMButtonDown(UINT, CPoint) {
    if (m_nFlags & KOVTT_CLOSE_MBUTTONDOWN) PostClose();
}
void CKovTooltipWnd::OnMButtonUp(UINT, CPoint) {
    if (m_nFlags & KOVTT_CLOSE_MBUTTONUP) PostClose();
}
void CKovTooltipWnd::OnRButtonDown(UINT, CPoint) {
    if (m_nFlags & KOVTT_CLOSE_RBUTTONDOWN) PostClose();
}
void CKovTooltipWnd::OnRButtonUp(UINT, CPoint) {
    if (m_nFlags & KOVTT_CLOSE_RBUTTONUP) PostClose();
}

void CKovTooltipWnd::OnMouseMove(UINT, CPoint point) { MouseMoved(point); }

void CKovTooltipWnd::MouseMoved(CPoint point) {
    if (m_bDragging && ::GetCapture() == m_hWnd) {
        // With a tolerance of 3, a press at x = 30 and a cursor now at 37 move the window 7 to the
        // right, after which the cursor reads 30 again.
        const int dx = point.x - m_ptDrag.x;
        const int dy = point.y - m_ptDrag.y;
        if (std::abs(dx) > m_nTolerance || std::abs(dy) > m_nTolerance) {
            CRect window;
            GetWindowRect(&window);
            // The drag point stays where it was in the window, so the window
            // follows the cursor.
            MoveWindow(window.left + dx, window.top + dy, window.Width(), window.Height(), TRUE);
        }
    } else if (m_nFlags & KOVTT_CLOSE_MOUSEMOVE) {
        POINT screen = point;
        ClientToScreen(&screen);
        // Movement counts at full opacity alone: the fade-in is not cut short, and a fade-out that
        // has begun to dim is not restarted.
        if (m_nOpacity >= kMaxOpacity &&
            (std::abs(screen.x - m_ptCursor.x) > m_nTolerance || std::abs(screen.y - m_ptCursor.y) > m_nTolerance)) {
            Hide();
        }
        if (m_hWnd) SetTimer(kMouseTimer, 100, nullptr);
    }
    if (m_hWnd) UpdateIconHover(point);
}

// An icon with a handler gets 0x1000 under the cursor, 0x1200 if it was also pressed, and 0x4000
// elsewhere. Others just lose the pressed bit. The window is repainted when some state changed.
void CKovTooltipWnd::UpdateIconHover(CPoint point) {
    ICON_DATA* hit = nullptr;
    GetIconAtPoint(point, hit);
    bool changed = false;
    for (ICON_DATA& icon : m_icons) {
        const int before = icon.nState;
        icon.nState &= ~0x200;
        if (icon.pClickHandler) icon.nState = &icon == hit ? ((before & 0x200) ? 0x1200 : 0x1000) : 0x4000;
        changed = changed || before != icon.nState;
    }
    if (changed) Invalidate(FALSE);
}

// The base class is not called, since default handling would destroy the window at once and skip
// the fade.
void CKovTooltipWnd::OnClose() { Hide(); }

void CKovTooltipWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
    if (m_nFlags & kMouseFlags) RememberCursor();
    CWnd::OnShowWindow(bShow, nStatus);
}

// Makes the whole window client area, so presses on frame and tail also reach the client mouse
// handlers.
LRESULT CKovTooltipWnd::OnNcHitTest(WPARAM, LPARAM) { return HTCLIENT; }

// Runs while m_hWnd is still valid, which removing the hook by its handle relies on.
void CKovTooltipWnd::OnDestroy() {
    m_image.Destroy();
    if (m_pHtmlView && m_pHtmlView->GetSafeHwnd()) m_pHtmlView->DestroyWindow();
    if (m_bKeyboardHook) {
        RemoveTooltipHook(m_hWnd);
        m_bKeyboardHook = false;
    }
    CWnd::OnDestroy();
}

// The owner is told first because the object may be gone after the last line. m_pOwner is a plain
// pointer, so the owner must outlive the window or the call fails on a dead object.
void CKovTooltipWnd::PostNcDestroy() {
    if (m_pOwner && m_pOwner->GetSafeHwnd()) m_pOwner->PostMessage(TTM_DELTOOLW, 0, 0);
    if (m_nFlags & KOVTT_AUTODELETE) delete this;
}
