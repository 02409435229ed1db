// CSwitchButton: a flat button with two states, on and off; a click
// released over it switches it, and it looks pressed while it is on.
#pragma once

#include <tresk/controls/buttons/DesktopButton.h>
#include <tresk/platform/base/Export.h>

class TRESK_API CSwitchButton : public CDesktopButton {
public:
    CSwitchButton() = default;

    // Sets the state and with it the colours (the defaults, with the
    // pressed look while on); with redraw the button is drawn again.
    void SetSwitchStatus(bool on, bool redraw);
    tColorsGroup GetColors() const override;

    // Set: a click does not switch the button.
    bool m_bSwitchLock = false;
    bool m_bSwitchStatus = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
