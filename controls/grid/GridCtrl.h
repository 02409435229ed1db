// CGridCtrl: the library's grid of cells in fixed rows and columns. Each
// cell is a CGridCell or a cell type derived from it, made from its class
// record; the grid draws the cells through their hooks, passes clicks to
// the cell under the mouse and prints a page header.
#pragma once

#include <memory>
#include <vector>

#include <tresk/controls/grid/GridCell.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/window/MessageMap.h>
#include <tresk/platform/ui/window/Wnd.h>

// A cell's row and column; -1 for none.
struct CCellID {
    int row = -1;
    int col = -1;
    bool IsValid() const { return row >= 0 && col >= 0; }
};

class TRESK_API CGridCtrl : public CWnd {
public:
    static constexpr int kDefaultRowHeight = 24;
    static constexpr int kDefaultColumnWidth = 80;
    // The string resource of the application's title.
    static constexpr UINT kApplicationTitleId = 57344;

    CGridCtrl(int rows = 0, int columns = 0);
    ~CGridCtrl() override;

    using CWnd::Create;
    BOOL Create(const RECT& rect, CWnd* parent, UINT id, DWORD style = WS_CHILD | WS_VISIBLE);

    BOOL SetRowCount(int rows);
    BOOL SetColumnCount(int columns);
    int GetRowCount() const { return static_cast<int>(m_rowHeights.size()); }
    int GetColumnCount() const { return static_cast<int>(m_columnWidths.size()); }
    BOOL SetRowHeight(int row, int height);
    BOOL SetColumnWidth(int column, int width);
    int GetRowHeight(int row) const;
    int GetColumnWidth(int column) const;

    // Replaces the cell by a new one of the type, keeping text and state;
    // FALSE for a cell outside the grid or a class that makes no cell.
    BOOL SetCellType(int row, int column, const CGridCellClass* cellClass);
    CGridCell* GetCell(int row, int column) const;
    BOOL SetItemText(int row, int column, const wchar_t* text);
    CString GetItemText(int row, int column) const;
    // The cell's state flags (GVIS_READONLY); 0 outside the grid.
    UINT GetItemState(int row, int column) const;
    BOOL SetItemState(int row, int column, UINT state);
    // Whether the user may change cells.
    BOOL IsEditable() const { return m_bEditable; }
    void SetEditable(BOOL editable = TRUE) { m_bEditable = editable; }

    // The cell under a point of the client area; invalid outside the cells.
    CCellID GetCellFromPt(CPoint point) const;
    BOOL GetCellRect(int row, int column, LPRECT rect) const;

    // Prints a page's header into its drawing rectangle: the title of the
    // grid's nearest titled ancestor in the middle, the application's title
    // at the right, both bold, and a line along the rectangle's bottom.
    virtual void PrintHeader(CDC* dc, const CRect& drawRect);

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT flags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    bool Contains(int row, int column) const;
    std::unique_ptr<CGridCell>& CellAt(int row, int column);
    void Resize(int rows, int columns);

    std::vector<int> m_rowHeights;
    std::vector<int> m_columnWidths;
    // Row by row.
    std::vector<std::unique_ptr<CGridCell>> m_cells;
    BOOL m_bEditable = TRUE;
};
