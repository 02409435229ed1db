// CClrEdit: its colours and the shared background brush.
#include <tresk/controls/lists/ClrEdit.h>

#include <tresk/platform/ui/gdi/DrawingTools.h>
#include <tresk/platform/ui/window/WindowMessages.h>

namespace {

// The brush of the background colour set last on any CClrEdit; none before.
CBrush& SharedBrush() {
    // Allocated once and never deleted, so the brush outlives every control that may still answer
    // with it.
    static auto* brush = new CBrush;
    return *brush;
}

}  // namespace

void CClrEdit::SetForegroundColor(COLORREF color) {
    m_textColor = color;
    m_bColorsSet = TRUE;
}

void CClrEdit::SetBackgroundColor(COLORREF color) {
    CBrush& brush = SharedBrush();
    // The old brush must go first: a CBrush holds one GDI object, and creating over it would leak
    // the handle.
    brush.DeleteObject();
    brush.CreateSolidBrush(color);
    m_backgroundColor = color;
    m_bColorsSet = TRUE;
}

void CClrEdit::SetColor(COLORREF text, COLORREF background, COLORREF) {
    SetForegroundColor(text);
    SetBackgroundColor(background);
}

BOOL CClrEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (!m_bColorsSet) return FALSE;
    // Other messages go to the base class; only these two carry a device context in wParam.
    if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORSTATIC) {
        return CEdit::OnChildNotify(message, wParam, lParam, pResult);
    }
    const auto dc = reinterpret_cast<HDC>(wParam);
    ::SetTextColor(dc, m_textColor);
    ::SetBkColor(dc, m_backgroundColor);
    // The brush fills the parts of the control that no text covers, while SetBkColor colours the
    // cells behind the characters.
    if (pResult) *pResult = reinterpret_cast<LRESULT>(static_cast<HBRUSH>(SharedBrush()));
    return TRUE;
}
