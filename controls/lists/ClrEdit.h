// CClrEdit: an edit control with its own text and background colours,
// answered when its parent passes the control's colour messages back to it.
// All CClrEdit objects share one background brush, of the background
// colour most recently set on any of them.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/controls/Edit.h>

class TRESK_API CClrEdit : public CEdit {
public:
    CClrEdit() = default;

    void SetForegroundColor(COLORREF color);
    // Replaces the shared brush by one of the colour.
    void SetBackgroundColor(COLORREF color);
    // The third colour is not used.
    void SetColor(COLORREF text, COLORREF background, COLORREF unused);

protected:
    // Until a colour is set every message is left to the parent; then
    // WM_CTLCOLOREDIT and WM_CTLCOLORSTATIC set the context's colours and
    // answer the shared brush.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    BOOL m_bColorsSet = FALSE;
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_backgroundColor = RGB(255, 255, 255);
};
