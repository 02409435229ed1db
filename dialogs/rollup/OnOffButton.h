// COnOffButton: an owner-drawn toggle button. A press on a button that is
// off switches it on; a press and release on one that is on switches it
// off. Each release tells the parent with WM_COMMAND. It shows its text, or
// one of the library's bitmaps, raised while off and sunken while on.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/controls/Button.h>
#include <tresk/platform/ui/window/MessageMap.h>

class TRESK_API COnOffButton : public CButton {
public:
    COnOffButton();
    ~COnOffButton() override;

    BOOL IsOn() const { return m_bOn; }
    void SetOn(BOOL on);

    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnPaint();

    int m_bMouseDown;
    BOOL m_bOn;
    int m_bReleaseTurnsOff;
    int m_bSound;
    COLORREF m_crOn;
    // The owner-draw state (ODS_SELECTED, ODS_DISABLED, ODS_FOCUS) of the
    // last drawing.
    UINT m_nItemState;
    // One of the library's bitmaps; 0 shows the text.
    UINT m_nBitmapId;

protected:
    DECLARE_MESSAGE_MAP()

private:
    UINT CurrentItemState() const;
};

// Owner-draw item states.
inline constexpr UINT ODS_SELECTED = 0x0001;
inline constexpr UINT ODS_DISABLED = 0x0004;
inline constexpr UINT ODS_FOCUS = 0x0010;
