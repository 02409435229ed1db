// The start-up picture window.
#include <tresk/dialogs/splash/DynSplashWnd.h>

#include <algorithm>
#include <memory>

#include <tresk/dialogs/splash/PictureLayout.h>
#include <tresk/platform/system/Clock.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/Gdi.h>
#include <tresk/platform/ui/window/Timers.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowMessages.h>
#include <tresk/platform/ui/window/WindowStyles.h>

namespace {

// Keeps one heap-allocated splash window that ends its own life. Callers get it from GetInstance,
// set picture and text, then call Show, which reads the layout, creates and centres the window and
// notes the time. A hide request ends in HideNow at once or through OnTimer, and the keys lead
// there too. HideNow deletes the object, so a pointer from GetInstance is dead after hiding and
// must be fetched again.
constexpr UINT kCadSplashWait = 1500;

// The process's one instance; what is left of it goes at unload.
struct Instance {
    CDynSplashWnd* window = nullptr;
    ~Instance() {
        // Only an object without a window is deleted at unload; one whose window still exists is
        // left alone.
        if (window && !window->m_hWnd) delete window;
    }
};

Instance& TheInstance() {
    static Instance instance;
    return instance;
}

BOOL CALLBACK MatchCadSplash(HWND hWnd, LPARAM lParam) {
    wchar_t name[64] = {};
    ::GetClassNameW(hWnd, name, 64);
    if (std::wstring_view(name) != CDynSplashWnd::kCadSplashClass) return TRUE;
    *reinterpret_cast<bool*>(lParam) = true;
    // FALSE stops at the first match and makes EnumWindows return FALSE too, so the caller goes by
    // the flag instead.
    return FALSE;
}

bool CadSplashIsUp() {
    bool found = false;
    ::EnumWindows(MatchCadSplash, reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDynSplashWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDynSplashWnd* CDynSplashWnd::GetInstance() {
    Instance& instance = TheInstance();
    if (!instance.window) instance.window = new CDynSplashWnd();
    return instance.window;
}

CDynSplashWnd::CDynSplashWnd() {
    m_textFont.CreateFont(13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Arial");
}

CDynSplashWnd::~CDynSplashWnd() {
    Instance& instance = TheInstance();
    if (instance.window == this) instance.window = nullptr;
    if (m_hWnd) DestroyWindow();
}

void CDynSplashWnd::SetImageFile(const CString& file) { m_strImageFile = file; }

void CDynSplashWnd::SetText(const CString& text) {
    m_strText = text;
    if (!m_hWnd) return;
    Invalidate(TRUE);
    UpdateWindow();
}

void CDynSplashWnd::SetMinShowTime(DWORD milliseconds) { m_dwMinShowTime = milliseconds; }

void CDynSplashWnd::ReadLayout() {
    const std::unique_ptr<CNode> layout = tresk::dialogs::ReadPictureLayout(m_strImageFile);
    if (!layout) return;
    tresk::dialogs::ReadLayoutNumber(*layout, L"DrawBorder", m_nDrawBorder);
    tresk::dialogs::ReadLayoutColor(*layout, L"TextColor", m_textColor);
    tresk::dialogs::ReadLayoutRect(*layout, L"TextAreaRect", m_textArea);
}

void CDynSplashWnd::Show(int show, CWnd* pParent) {
    if (!show) {
        if (!m_hWnd) return;
        // Unsigned subtraction stays right when the tick count wraps. A hide request 1000 ms after
        // showing, with a minimum of 3000, leaves 2000 ms.
        const DWORD shown = ::GetTickCount() - m_dwShowTime;
        const DWORD remaining = shown < m_dwMinShowTime ? m_dwMinShowTime - shown : 0;
        if (CadSplashIsUp()) m_nHold = 1;
        if (remaining == 0 && !m_nHold) {
            HideNow();
            return;
        }
        SetTimer(kHideTimer, remaining, nullptr);
        return;
    }
    if (m_hWnd && IsWindowVisible()) return;
    CWnd* parent = pParent ? pParent : AfxGetMainWnd();
    if (!parent || !parent->m_hWnd) return;
    // Must come before creation, because the border setting decides the window style.
    ReadLayout();
    if (!m_hWnd) {
        const DWORD style = WS_POPUP | (m_nDrawBorder > 0 ? WS_BORDER : 0);
        if (!CreateEx(0, AfxRegisterWndClass(0), L"DynSplashWnd", style, CRect(400, 300, 800, 600), parent, 0)) return;
    }
    tresk::dialogs::LoadPictureFile(m_strImageFile, m_image);
    const int width = m_image.IsNull() ? 0 : m_image.GetWidth();
    const int height = m_image.IsNull() ? 0 : m_image.GetHeight();
    m_pictureRect = RECT{0, 0, width, height};
    CRect client;
    parent->GetClientRect(&client);
    // Centred in the parent's client coordinates first: a 400 by 300 picture in a 1000 by 800 area
    // gets left 300, top 250, right 700, bottom 550. A border then adds a pixel on each side, and
    // the result becomes screen coordinates, which a popup needs.
    CRect place(client.CenterPoint().x - width / 2, client.CenterPoint().y - height / 2, 0, 0);
    place.right = place.left + width;
    place.bottom = place.top + height;
    if (m_nDrawBorder > 0) place.InflateRect(1, 1);
    parent->ClientToScreen(&place);
    MoveWindow(&place, TRUE);
    ShowWindow(SW_SHOW);
    UpdateWindow();
    // Taken after the first paint, so the minimum time counts from when the picture could be seen.
    m_dwShowTime = ::GetTickCount();
    parent->UpdateWindow();
    SetFocus();
}

void CDynSplashWnd::HideNow() {
    if (m_hWnd) DestroyWindow();
    // No member may be touched after this, which is why the callers return straight away.
    delete this;
}

BOOL CDynSplashWnd::PreTranslateMessage(MSG* pMsg) {
    // WM_CHAR carries character codes, which for Escape and Space equal the key codes. This path
    // skips the minimum time and the hold.
    if (pMsg->message == WM_CHAR && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_SPACE)) {
        HideNow();
        return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

void CDynSplashWnd::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kHideTimer) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    KillTimer(kHideTimer);
    // The hold is used up by one extra wait, and the next tick hides without looking for the other
    // splash again. With 2000 ms left, that makes 3500 ms after the request.
    if (m_nHold) {
        m_nHold = 0;
        SetTimer(kHideTimer, kCadSplashWait, nullptr);
        return;
    }
    HideNow();
}

void CDynSplashWnd::OnPaint() {
    CPaintDC dc(this);
    if (!m_image.IsNull()) m_image.Draw(dc.m_hDC, m_pictureRect);
    const CRect area(m_textArea);
    if (m_strText.IsEmpty() || area.IsRectEmpty()) return;
    CFont* previous = dc.SelectObject(&m_textFont);
    dc.SetBkMode(TRANSPARENT);
    const CSize size = dc.GetTextExtent(m_strText);
    const int x = (area.left + area.right) / 2 - size.cx / 2;
    const int y = (area.top + area.bottom) / 2 - size.cy / 2;
    COLORREF color = m_textColor;
    // Zero means no fixed colour, so the text cannot be forced to black by the layout; the picture
    // must already be drawn for the sample.
    if (color == 0) {
        // Black or white, by the lightness of the picture where the text starts.
        const COLORREF under = dc.GetPixel(x, y);
        const int r = GetRValue(under), g = GetGValue(under), b = GetBValue(under);
        // Half the sum of the strongest and weakest channel, scaled to 0 to 1: RGB 200, 100, 50
        // gives 250 / 510 = 0.49, hence white text.
        const double lightness = (std::max({r, g, b}) + std::min({r, g, b})) / 510.0;
        if (lightness < 0.65) m_textColor = color = RGB(255, 255, 255);
    }
    dc.SetTextColor(color);
    dc.TextOut(x, y, m_strText);
    if (previous) dc.SelectObject(previous);
}

void CDynSplashWnd::OnDestroy() {
    m_image.Destroy();
    if (CWnd* parent = GetParent()) parent->UpdateWindow();
    CWnd::OnDestroy();
}
