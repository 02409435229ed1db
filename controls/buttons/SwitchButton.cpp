// CSwitchButton's state and colours.
#include <tresk/controls/buttons/SwitchButton.h>

#include <tresk/controls/imaging/ColorUtils.h>
#include <tresk/platform/ui/window/Input.h>

namespace {

// Turns a click into an on or off state and the state into colours. A release over the button
// flips m_bSwitchStatus, and SetSwitchStatus then passes the colours GetColors derives from it to
// the base class.
CDesktopButton::tColorPair Brightened(const CDesktopButton::tColorPair& pair, float factor) {
    return CDesktopButton::tColorPair{ColorUtils::CalcGradientColor(pair.first, factor),
                                      ColorUtils::CalcGradientColor(pair.second, factor)};
}

}  // namespace

void CSwitchButton::SetSwitchStatus(bool on, bool redraw) {
    m_bSwitchStatus = on;
    // The state has to be set first, since GetColors reads it.
    SetColors(GetColors());
    if (redraw && m_hWnd) Invalidate(TRUE);
}

CDesktopButton::tColorsGroup CSwitchButton::GetColors() const {
    tColorsGroup colors = tresk::controls::DefaultButtonColors();
    if (m_bSwitchStatus) {
        const tColorPair pressed = colors[ePressedFace];
        colors[eNormalFace] = pressed;
        colors[ePressedFace] = Brightened(pressed, 1.2f);
        colors[eHotFace] = Brightened(pressed, 1.1f);
    }
    return colors;
}

LRESULT CSwitchButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_LBUTTONUP && !m_bSwitchLock) {
        POINT cursor{};
        CRect window;
        GetCursorPos(&cursor);
        GetWindowRect(&window);
        // Runs before the base class gets the message, which therefore handles the release with
        // the new state already set.
        if (window.PtInRect(cursor)) SetSwitchStatus(!m_bSwitchStatus, false);
    }
    return CDesktopButton::WindowProc(message, wParam, lParam);
}
