// Painting the flat group box: band, side lines and bold caption.
#include <tresk/controls/groupbox/KovAdskGroupBox.h>

#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/DrawingTools.h>
#include <tresk/platform/ui/gdi/SystemColors.h>

namespace {

constexpr COLORREF kBandColor = RGB(225, 225, 225);

}  // namespace

int CKovAdskGroupBox::topHeight = 26;
int CKovAdskGroupBox::leftDist = 18;

CKovAdskGroupBox::~CKovAdskGroupBox() = default;

BEGIN_MESSAGE_MAP(CKovAdskGroupBox, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

void CKovAdskGroupBox::OnPaint() {
    m_pWnd = this;
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);

    CPen pen(PS_SOLID, 1, kBandColor);
    CBrush brush(kBandColor);
    const HGDIOBJ oldPen = dc.SelectObject(&pen);
    const HGDIOBJ oldBrush = dc.SelectObject(&brush);
    dc.Rectangle(client.left, client.top, client.right, client.top + topHeight);

    // One closed outline: its top runs on the band's last row and its bottom
    // below the client area, so the two side lines are what shows.
    const CPoint start(client.left + leftDist, client.top + topHeight - 1);
    dc.MoveTo(start);
    dc.LineTo(client.right - 1, start.y);
    dc.LineTo(client.right - 1, client.bottom);
    dc.LineTo(start.x, client.bottom);
    dc.LineTo(start);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);

    CString caption;
    GetWindowText(caption);
    if (caption.IsEmpty()) return;
    CFont font;
    font.CreateFont(-12, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_TT_ALWAYS,
                    DEFAULT_QUALITY, DEFAULT_PITCH, L"Segoe UI");
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    CRect textRect(7, 6, client.right, client.bottom);
    dc.DrawText(caption, &textRect, 0);
    dc.SelectObject(GetFont());
}
