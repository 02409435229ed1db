// CGridCell: the plain cell's drawing, text place, extent and click.
#include <tresk/controls/grid/GridCell.h>

#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/SystemColors.h>

namespace {

// The caller owns the new cell; the grid puts it into a unique_ptr.
CGridCell* CreatePlainCell() { return new CGridCell; }

const CGridCellClass kPlainCellClass{"CGridCell", CreatePlainCell};

}  // namespace

CGridCell::~CGridCell() = default;

const CGridCellClass* CGridCell::GetThisClass() { return &kPlainCellClass; }

// GetThisClass is static, so a derived cell type must override this too, or its cells report the
// plain record.
const CGridCellClass* CGridCell::GetRuntimeClass() const { return GetThisClass(); }

BOOL CGridCell::Draw(CDC* dc, int, int, CRect rect, BOOL eraseBackground) {
    if (!dc) return FALSE;
    if (eraseBackground) dc->FillSolidRect(&rect, GetSysColor(COLOR_WINDOW));
    CRect textRect = rect;
    // The call is virtual, so a derived cell can move the text aside. With no text place the
    // background alone counts as drawn.
    if (!GetTextRect(&textRect)) return TRUE;
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX shows '&' as it is.
    dc->DrawText(m_text, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
    return TRUE;
}

BOOL CGridCell::GetTextRect(LPRECT rect) {
    if (!rect) return FALSE;
    const int margin = static_cast<int>(m_margin);
    rect->left += margin;
    rect->right -= margin;
    // In a cell 4 wide with margin 3 the edges would cross at 3 and 1; the right one becomes 3, an
    // empty rectangle.
    if (rect->right < rect->left) rect->right = rect->left;
    return TRUE;
}

CSize CGridCell::GetCellExtent(CDC* dc) {
    const int margin = static_cast<int>(m_margin);
    // A blank stands in for empty text so that the cell keeps a line's height.
    CSize extent = dc ? dc->GetTextExtent(m_text.IsEmpty() ? CString(L" ") : m_text) : CSize(0, 0);
    extent.cx += 2 * margin;
    extent.cy += 2 * margin;
    return extent;
}

void CGridCell::OnClick(CPoint) {}
