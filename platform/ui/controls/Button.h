// CButton: push buttons, check boxes (two and three states), radio buttons
// and group boxes of the system's "Button" class, on Qt's buttons.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/window/Wnd.h>

class TRESK_API CButton : public CWnd {
public:
    using CWnd::Create;
    BOOL Create(const wchar_t* lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCheck() const;
    void SetCheck(int nCheck);
    UINT GetState() const;
    void SetState(BOOL bHighlight);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE);
};
