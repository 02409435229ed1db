// CGridCellCheck: the check box's place, its drawing and its click.
#include <tresk/controls/grid/GridCellCheck.h>

#include <algorithm>

#include <tresk/controls/grid/GridCtrl.h>
#include <tresk/controls/lists/ItemDrawing.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/DrawingTools.h>
#include <tresk/platform/ui/gdi/SystemColors.h>
#include <tresk/platform/ui/window/WindowFunctions.h>

namespace {

CGridCell* CreateCheckCell() { return new CGridCellCheck; }

const CGridCellClass kCheckCellClass{"CGridCellCheck", CreateCheckCell};

constexpr COLORREF kEnabledBorder = RGB(51, 51, 51);
constexpr COLORREF kDisabledBorder = RGB(160, 160, 160);
constexpr COLORREF kEnabledMark = RGB(0, 0, 0);
constexpr COLORREF kDisabledMark = RGB(140, 140, 140);

// A square box, framed, with a tick when checked.
void DrawCheckBox(CDC& dc, const CRect& box, bool checked, bool enabled) {
    dc.FillSolidRect(&box, enabled ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE));
    tresk::controls::DrawSolidFrame(dc, box, enabled ? kEnabledBorder : kDisabledBorder);
    if (!checked) return;
    // Made only for a checked box. It must outlive its selection into the DC, hence the
    // SelectObject below before it goes out of scope.
    CPen mark(PS_SOLID, 2, enabled ? kEnabledMark : kDisabledMark);
    const HGDIOBJ old = dc.SelectObject(&mark);
    const int w = box.Width();
    const int h = box.Height();
    // The tick has three points, scaled to the box. For a box of 17 by 17 at 0,0 they are (4,8),
    // (7,11) and (13,4).
    dc.MoveTo(box.left + w / 4, box.top + h / 2);
    dc.LineTo(box.left + w * 5 / 12, box.top + h * 3 / 4 - 1);
    dc.LineTo(box.left + w * 3 / 4 + 1, box.top + h / 4);
    dc.SelectObject(old);
}

}  // namespace

CGridCellCheck::~CGridCellCheck() = default;

const CGridCellClass* CGridCellCheck::GetThisClass() { return &kCheckCellClass; }

const CGridCellClass* CGridCellCheck::GetRuntimeClass() const { return GetThisClass(); }

// Asks the system each time, so the box follows the scroll bar setting; placement, text shift and
// extent all use this one size.
int CGridCellCheck::BoxSize() { return GetSystemMetrics(SM_CXHSCROLL); }

void CGridCellCheck::InvalidateCell() {
    CGridCtrl* grid = GetGrid();
    // m_rect is empty until the first drawing, and the grid may have no window yet; in both cases
    // there is nothing to repaint.
    if (!m_rect.IsRectEmpty() && grid && grid->m_hWnd) grid->InvalidateRect(&m_rect, TRUE);
}

int CGridCellCheck::SetCheck(int checked) {
    const int previous = m_nChecked;
    // Stored as given, without reducing it to 0 or 1, so the next call returns the same number.
    m_nChecked = checked;
    InvalidateCell();
    return previous;
}

int CGridCellCheck::Enable(int enabled) {
    const int previous = m_nEnabled;
    m_nEnabled = enabled;
    InvalidateCell();
    return previous;
}

CRect CGridCellCheck::GetCheckPlacement() const {
    const int size = BoxSize();
    const int margin = static_cast<int>(GetMargin());
    CRect box(m_rect.left + margin, m_rect.top + margin, m_rect.left + margin + size, m_rect.top + margin + size);
    // A cell too low for the box and both margins centres it instead. With size 17 and margin 3
    // that is below 23: a height of 19 puts the box 1 below the top, a height of 13 puts it 2
    // above, sticking out equally at both ends.
    if (m_rect.Height() < size + 2 * margin) {
        box.top = m_rect.top + (m_rect.Height() - size) / 2;
        box.bottom = box.top + size;
    }
    return box;
}

BOOL CGridCellCheck::Draw(CDC* dc, int row, int col, CRect rect, BOOL eraseBackground) {
    // The base class goes first because it erases the background, which would cover the box. It
    // calls this class's GetTextRect, so the text starts to the right of the box.
    const BOOL result = CGridCell::Draw(dc, row, col, rect, eraseBackground);
    // Must be set before GetCheckPlacement, which works from it; clicks and repaints use it later
    // as well.
    m_rect = rect;
    if (dc) DrawCheckBox(*dc, GetCheckPlacement(), m_nChecked > 0, m_nEnabled > 0);
    return result;
}

BOOL CGridCellCheck::GetTextRect(LPRECT rect) {
    if (!CGridCell::GetTextRect(rect)) return FALSE;
    // Comes on top of the margin the base class took. With a box of 17 and margin 3 the text
    // starts at 26, 6 behind the box's edge at 20. In a narrow cell it stops at the right edge and
    // leaves no room for text.
    const int shift = BoxSize() + 2 * static_cast<int>(GetMargin());
    rect->left = std::min<int>(rect->left + shift, rect->right);
    return TRUE;
}

CSize CGridCellCheck::GetCellExtent(CDC* dc) {
    const int needed = BoxSize() + 2 * static_cast<int>(GetMargin());
    CSize extent = CGridCell::GetCellExtent(dc);
    // The same amount by which GetTextRect moves the text, so a cell of this width shows it whole.
    extent.cx += needed;
    extent.cy = std::max<int>(extent.cy, needed);
    return extent;
}

void CGridCellCheck::OnClick(CPoint pointCellRelative) {
    // Back to the grid's client coordinates, in which m_rect and the box are kept.
    const CPoint point(pointCellRelative.x + m_rect.left, pointCellRelative.y + m_rect.top);
    CGridCtrl* grid = GetGrid();
    // Until its first drawing the cell has no box to hit.
    if (!grid || m_rect.IsRectEmpty()) return;
    // The cell does not know its own row and column, so it asks the grid for them to read its
    // state flags.
    const CCellID cell = grid->GetCellFromPt(point);
    if (!cell.IsValid() || !grid->IsEditable() || (grid->GetItemState(cell.row, cell.col) & GVIS_READONLY)) return;
    if (!GetCheckPlacement().PtInRect(point)) return;
    // Any value other than 0 goes to 0, so a cell set to 5 is cleared by the first click.
    m_nChecked = m_nChecked == 0 ? 1 : 0;
    InvalidateCell();
}
