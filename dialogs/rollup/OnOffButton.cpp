// COnOffButton: pressing, releasing and painting.
#include <tresk/dialogs/rollup/OnOffButton.h>

#include <algorithm>

#include <tresk/dialogs/rollup/DialogSounds.h>
#include <tresk/dialogs/rollup/FrameDrawing.h>
#include <tresk/dialogs/rollup/RollupBitmaps.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/SystemColors.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowMessages.h>

namespace {

// Runs a two-state button whose state changes at different moments: on at the press, off at the
// release. The press decides which case applies and leaves it in m_bReleaseTurnsOff for the
// release, which then posts the command to the parent. Painting reads the state afresh, so a
// change of state only has to invalidate the window.
constexpr COLORREF kDefaultOnColour = 0xFFAAAA;

}  // namespace

BEGIN_MESSAGE_MAP(COnOffButton, CButton)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_PAINT()
END_MESSAGE_MAP()

COnOffButton::COnOffButton()
    : m_bMouseDown(0), m_bOn(FALSE), m_bReleaseTurnsOff(0), m_bSound(0), m_crOn(kDefaultOnColour), m_nItemState(0),
      m_nBitmapId(0) {}

COnOffButton::~COnOffButton() = default;

void COnOffButton::SetOn(BOOL on) {
    m_bOn = on ? TRUE : FALSE;
    // The state may be set before the window exists; the first paint then shows it.
    if (m_hWnd) Invalidate();
}

void COnOffButton::OnLButtonDown(UINT, CPoint) {
    m_bMouseDown = 1;
    if (!m_bOn) {
        m_bOn = TRUE;
        // An earlier switch-off leaves this flag at 1; without the reset, the release of this
        // press would turn the button off again.
        m_bReleaseTurnsOff = 0;
        if (m_bSound) tresk::dialogs::PlayDialogSound(L"on.wav");
        Invalidate();
    } else {
        m_bReleaseTurnsOff = 1;
    }
    // The button's own press gives it the focus; its release would click it
    // a second time, so it is not passed on.
    SetFocus();
    // With the capture the release arrives here even when the cursor has left the button;
    // OnLButtonUp does not look at the position.
    SetCapture();
}

void COnOffButton::OnLButtonUp(UINT, CPoint) {
    m_bMouseDown = 0;
    if (m_bReleaseTurnsOff) {
        m_bOn = FALSE;
        if (m_bSound) tresk::dialogs::PlayDialogSound(L"off.wav");
        Invalidate();
    }
    if (GetCapture() == this) ReleaseCapture();
    if (CWnd* parent = GetParent()) {
        // Posted, not sent, so the parent handles it after this handler has returned and IsOn()
        // gives the new state.
        parent->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0), reinterpret_cast<LPARAM>(m_hWnd));
    }
}

// What the owner-draw notice of this drawing would say: pressed while the
// mouse is down on it, disabled, focused.
UINT COnOffButton::CurrentItemState() const {
    UINT state = 0;
    if (m_bMouseDown) state |= ODS_SELECTED;
    if (!IsWindowEnabled()) state |= ODS_DISABLED;
    if (GetFocus() == this) state |= ODS_FOCUS;
    return state;
}

void COnOffButton::OnPaint() {
    CPaintDC dc(this);
    m_nItemState = CurrentItemState();
    CRect client;
    GetClientRect(&client);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    // True for pressed alone: 0x0001 passes, while 0x0011, pressed with the focus, does not.
    if ((m_nItemState & (ODS_SELECTED | ODS_DISABLED | ODS_FOCUS)) == ODS_SELECTED) {
        // The device's default pen and brush: a black frame, filled white.
        dc.FillSolidRect(&client, RGB(255, 255, 255));
        tresk::dialogs::Draw3dRect(dc, client, RGB(0, 0, 0), RGB(0, 0, 0));
    }
    const COLORREF background = m_bOn ? m_crOn : GetSysColor(COLOR_BTNFACE);
    if (!m_nBitmapId) {
        CRect face = client;
        face.DeflateRect(1, 1);
        dc.FillSolidRect(&face, background);
        if (m_bOn) {
            tresk::dialogs::DrawSunken(dc, face, light);
        } else {
            tresk::dialogs::DrawRaised(dc, face, light);
        }
    } else {
        dc.FillSolidRect(&client, background);
        const CSize size = tresk::dialogs::RollupBitmapSize(m_nBitmapId);
        const int shift = m_bOn ? 3 : 2;
        // Centred, then shifted one pixel further while on, as the text is. A 15-pixel bitmap in a
        // 30-pixel client gives 6.5, cut to 6, so x is 8 when off and 9 when on.
        const int x = std::max(0, static_cast<int>((client.Width() - size.cx - 2) * 0.5)) + shift;
        const int y = std::max(0, static_cast<int>((client.Height() - size.cy - 2) * 0.5)) + shift;
        tresk::dialogs::DrawRollupBitmap(dc, m_nBitmapId, x, y, std::min<int>(size.cx, client.Width() - 2),
                                         std::min<int>(size.cy, client.Height() - 2), background);
        // The frame comes after the bitmap, so the bitmap cannot cover it.
        if (m_bOn) {
            tresk::dialogs::DrawSunken(dc, client, light);
        } else {
            tresk::dialogs::DrawRaised(dc, client, light);
        }
    }
    CWnd* parent = GetParent();
    CFont* previous = parent && parent->GetFont() ? dc.SelectObject(parent->GetFont()) : nullptr;
    CString text;
    GetWindowText(text);
    CRect textPlace = client;
    if (m_bOn) textPlace.OffsetRect(1, 1);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    dc.DrawText(text, &textPlace, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The parent's font is only borrowed; it must be out of the device context before that is
    // released.
    if (previous) dc.SelectObject(previous);
}
