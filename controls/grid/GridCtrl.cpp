// CGridCtrl: cell storage, layout, hit-testing, painting, clicks and the
// printed page header.
#include <tresk/controls/grid/GridCtrl.h>

#include <numeric>

#include <tresk/core/translation/TranslationManager.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/DrawingTools.h>
#include <tresk/platform/ui/gdi/Font.h>
#include <tresk/platform/ui/gdi/SystemColors.h>

namespace {

constexpr COLORREF kGridLines = RGB(208, 215, 229);

// The window text of the nearest ancestor that has one; empty for none.
CString TitleOfAncestors(const CWnd& window) {
    // Starts at the parent, so the grid's own window text is never taken.
    for (CWnd* ancestor = window.GetParent(); ancestor; ancestor = ancestor->GetParent()) {
        CString text;
        ancestor->GetWindowText(text);
        if (!text.IsEmpty()) return text;
    }
    return CString();
}

}  // namespace

CGridCtrl::CGridCtrl(int rows, int columns) { Resize(rows, columns); }

CGridCtrl::~CGridCtrl() = default;

BEGIN_MESSAGE_MAP(CGridCtrl, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

BOOL CGridCtrl::Create(const RECT& rect, CWnd* parent, UINT id, DWORD style) {
    return CWnd::Create(nullptr, L"", style, rect, parent, id);
}

// Cells lie row by row in one vector, so a new column count moves them: going from 3 to 4 columns,
// cell (1,0) goes from index 3 to 4. That is why they are carried over one by one. Cells inside
// both sizes keep their type, text and state.
void CGridCtrl::Resize(int rows, int columns) {
    std::vector<std::unique_ptr<CGridCell>> cells(static_cast<size_t>(rows) * static_cast<size_t>(columns));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto& cell = cells[static_cast<size_t>(row) * columns + column];
            // Contains and CellAt still have to work with the old size here, which is why the
            // members change only after the loops.
            if (Contains(row, column)) {
                cell = std::move(CellAt(row, column));
            } else {
                cell = std::make_unique<CGridCell>();
                cell->SetGrid(this);
            }
        }
    }
    // Cells outside the new size are destroyed here, so pointers to them from GetCell become
    // invalid.
    m_cells = std::move(cells);
    // Rows and columns that stay keep their sizes; only added ones get the default.
    m_rowHeights.resize(static_cast<size_t>(rows), kDefaultRowHeight);
    m_columnWidths.resize(static_cast<size_t>(columns), kDefaultColumnWidth);
}

BOOL CGridCtrl::SetRowCount(int rows) {
    // 0 is allowed and leaves a grid without cells.
    if (rows < 0) return FALSE;
    Resize(rows, GetColumnCount());
    return TRUE;
}

BOOL CGridCtrl::SetColumnCount(int columns) {
    if (columns < 0) return FALSE;
    Resize(GetRowCount(), columns);
    return TRUE;
}

BOOL CGridCtrl::SetRowHeight(int row, int height) {
    // A height of 0 is allowed; such a row takes no space and no point hits it. The value is only
    // stored, without asking for a repaint.
    if (row < 0 || row >= GetRowCount() || height < 0) return FALSE;
    m_rowHeights[static_cast<size_t>(row)] = height;
    return TRUE;
}

BOOL CGridCtrl::SetColumnWidth(int column, int width) {
    if (column < 0 || column >= GetColumnCount() || width < 0) return FALSE;
    m_columnWidths[static_cast<size_t>(column)] = width;
    return TRUE;
}

int CGridCtrl::GetRowHeight(int row) const {
    return row >= 0 && row < GetRowCount() ? m_rowHeights[static_cast<size_t>(row)] : 0;
}

int CGridCtrl::GetColumnWidth(int column) const {
    return column >= 0 && column < GetColumnCount() ? m_columnWidths[static_cast<size_t>(column)] : 0;
}

bool CGridCtrl::Contains(int row, int column) const {
    return row >= 0 && row < GetRowCount() && column >= 0 && column < GetColumnCount();
}

// Does not check its range, so callers test with Contains or loop within the counts. Gives the
// slot itself, which lets Resize move the cell out and SetCellType replace it.
std::unique_ptr<CGridCell>& CGridCtrl::CellAt(int row, int column) {
    return m_cells[static_cast<size_t>(row) * static_cast<size_t>(GetColumnCount()) + static_cast<size_t>(column)];
}

BOOL CGridCtrl::SetCellType(int row, int column, const CGridCellClass* cellClass) {
    if (!Contains(row, column) || !cellClass) return FALSE;
    std::unique_ptr<CGridCell> cell(cellClass->CreateObject());
    // The old cell is still in place at this point, so a failed creation changes nothing.
    if (!cell) return FALSE;
    auto& current = CellAt(row, column);
    // Text and state flags carry over; the margin and anything a derived type holds start from the
    // new cell's defaults.
    cell->SetText(current->GetText());
    cell->SetState(current->GetState());
    cell->SetGrid(this);
    // Destroys the old cell, so a pointer to it must not be used after this.
    current = std::move(cell);
    if (m_hWnd) Invalidate(TRUE);
    return TRUE;
}

// The grid keeps ownership; the pointer holds until the cell is replaced or cut off by a resize.
// The cast is needed only because CellAt is not const, and nothing is changed through it here.
CGridCell* CGridCtrl::GetCell(int row, int column) const {
    return Contains(row, column) ? const_cast<CGridCtrl*>(this)->CellAt(row, column).get() : nullptr;
}

BOOL CGridCtrl::SetItemText(int row, int column, const wchar_t* text) {
    CGridCell* cell = GetCell(row, column);
    if (!cell) return FALSE;
    cell->SetText(text);
    return TRUE;
}

CString CGridCtrl::GetItemText(int row, int column) const {
    const CGridCell* cell = GetCell(row, column);
    return cell ? cell->GetText() : CString();
}

UINT CGridCtrl::GetItemState(int row, int column) const {
    const CGridCell* cell = GetCell(row, column);
    // Outside the grid this is 0, the same as a cell with no flags set.
    return cell ? cell->GetState() : 0;
}

BOOL CGridCtrl::SetItemState(int row, int column, UINT state) {
    CGridCell* cell = GetCell(row, column);
    if (!cell) return FALSE;
    cell->SetState(state);
    return TRUE;
}

CCellID CGridCtrl::GetCellFromPt(CPoint point) const {
    CCellID cell;
    // The step adds the current row's height before moving to the next row. Each row takes its top
    // edge but not its bottom: with heights 20 and 30, y = 20 belongs to row 1, and y = 50 to
    // none.
    for (int row = 0, top = 0; row < GetRowCount(); top += GetRowHeight(row++)) {
        if (point.y >= top && point.y < top + GetRowHeight(row)) cell.row = row;
    }
    for (int column = 0, left = 0; column < GetColumnCount(); left += GetColumnWidth(column++)) {
        if (point.x >= left && point.x < left + GetColumnWidth(column)) cell.col = column;
    }
    // A point beside the last column may still have found a row; the fresh id keeps callers from
    // getting half a result.
    return cell.IsValid() ? cell : CCellID{};
}

BOOL CGridCtrl::GetCellRect(int row, int column, LPRECT rect) const {
    if (!Contains(row, column) || !rect) return FALSE;
    const auto begin = [](const std::vector<int>& sizes, int index) {
        // Adds up the sizes before the index. With widths 50 and 80, column 1 runs from 50 to 130.
        return std::accumulate(sizes.begin(), sizes.begin() + index, 0);
    };
    rect->left = begin(m_columnWidths, column);
    rect->top = begin(m_rowHeights, row);
    rect->right = rect->left + GetColumnWidth(column);
    rect->bottom = rect->top + GetRowHeight(row);
    return TRUE;
}

void CGridCtrl::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Covers the whole client area, including what lies beyond the last row and column, where no
    // cell draws.
    dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
    dc.SelectObject(GetFont());
    CPen lines(PS_SOLID, 1, kGridLines);
    for (int row = 0; row < GetRowCount(); ++row) {
        for (int column = 0; column < GetColumnCount(); ++column) {
            CRect rect;
            GetCellRect(row, column, &rect);
            // The cell lies inside its lines on the right and at the bottom.
            CRect inner(rect.left, rect.top, rect.right - 1, rect.bottom - 1);
            // The inner rectangle shares its top-left corner with the full one, so a point that
            // OnLButtonDown makes relative to the cell also fits the rectangle a cell remembers
            // from drawing.
            CellAt(row, column)->Draw(&dc, row, column, inner, TRUE);
            const HGDIOBJ old = dc.SelectObject(&lines);
            dc.MoveTo(rect.left, rect.bottom - 1);
            dc.LineTo(rect.right - 1, rect.bottom - 1);
            // LineTo leaves out its end point, so going to top - 1 draws the line up to the top
            // row of pixels. The corner skipped by the line before is drawn as this one's start.
            dc.LineTo(rect.right - 1, rect.top - 1);
            // The pen is put back before the next cell draws and before `lines` is destroyed at
            // the end.
            dc.SelectObject(old);
        }
    }
}

void CGridCtrl::OnLButtonDown(UINT, CPoint point) {
    const CCellID id = GetCellFromPt(point);
    if (id.IsValid()) {
        CRect rect;
        GetCellRect(id.row, id.col, &rect);
        // Cells expect the point relative to their own top-left corner, not to the grid's.
        CellAt(id.row, id.col)->OnClick(CPoint(point.x - rect.left, point.y - rect.top));
    }
    // The message goes on to the default handling whether or not a cell was hit.
    Default();
}

// Draws the nearest ancestor's title in the centre and the application title on the right, both
// bold, and a line along the bottom edge. An empty text is left out; the line is drawn in any
// case.
void CGridCtrl::PrintHeader(CDC* dc, const CRect& drawRect) {
    if (!dc) return;
    const CString rightText = CTranslationManager::GetInstance().GetStringTableText(kApplicationTitleId);
    const CString centreText = TitleOfAncestors(*this);
    LOGFONTW logFont{};
    if (CFont* font = GetFont()) {
        font->GetLogFont(&logFont);
    } else {
        // Used when the grid has no font set. A negative height means the height of the
        // characters, without the internal leading.
        logFont.lfHeight = -12;
        wcscpy(logFont.lfFaceName, L"MS Shell Dlg");
    }
    // Changes only the copied description, so the grid's own font stays as it is.
    logFont.lfWeight = FW_BOLD;
    CFont bold;
    bold.CreateFontIndirect(&logFont);
    CFont* oldFont = dc->SelectObject(&bold);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CRect rect = drawRect;
    if (!centreText.IsEmpty()) dc->DrawText(centreText, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // DrawText takes the rectangle by pointer and may write to it, so the second text starts from
    // the full area again.
    rect = drawRect;
    if (!rightText.IsEmpty()) dc->DrawText(rightText, &rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc->SetBkMode(oldMode);
    // The bold font has to leave the DC before it is deleted, since a selected GDI object must not
    // be.
    dc->SelectObject(oldFont);
    bold.DeleteObject();
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    const HGDIOBJ oldPen = dc->SelectObject(&black);
    dc->MoveTo(drawRect.left, drawRect.bottom);
    dc->LineTo(drawRect.right, drawRect.bottom);
    dc->SelectObject(oldPen);
}
