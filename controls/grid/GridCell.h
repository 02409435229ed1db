// CGridCell: one cell of the library's grid (CGridCtrl): its text, its
// state flags and the hooks the grid calls to draw it, to place its text,
// to measure it and to pass it a click. Cell types derive from it and are
// named by their class record (CGridCellClass), from which the grid makes
// the cells of that type.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/window/PointSizeRect.h>

class CDC;
class CGridCell;
class CGridCtrl;

// The cell's state flag that keeps the user from changing it.
inline constexpr UINT GVIS_READONLY = 0x0008;

// The class record of a cell type: its name and how to make a cell of it.
struct CGridCellClass {
    const char* m_lpszClassName;
    CGridCell* (*m_pfnCreateObject)();
    CGridCell* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
};

class TRESK_API CGridCell {
public:
    CGridCell() = default;
    virtual ~CGridCell();
    CGridCell(const CGridCell&) = delete;
    CGridCell& operator=(const CGridCell&) = delete;

    static const CGridCellClass* GetThisClass();
    virtual const CGridCellClass* GetRuntimeClass() const;

    void SetText(const wchar_t* text) { m_text = text ? text : L""; }
    const CString& GetText() const { return m_text; }
    void SetState(UINT state) { m_state = state; }
    UINT GetState() const { return m_state; }
    void SetGrid(CGridCtrl* grid) { m_pGrid = grid; }
    CGridCtrl* GetGrid() const { return m_pGrid; }
    // The space between the cell's edges and what it draws.
    UINT GetMargin() const { return m_margin; }
    void SetMargin(UINT margin) { m_margin = margin; }

    // Draws the cell into `rect` (the grid's client coordinates): the
    // background, then the text into the text rectangle. TRUE when drawn.
    virtual BOOL Draw(CDC* dc, int row, int col, CRect rect, BOOL eraseBackground = TRUE);
    // Narrows the cell rectangle to where its text goes; FALSE for none.
    virtual BOOL GetTextRect(LPRECT rect);
    // The size the cell needs for its contents.
    virtual CSize GetCellExtent(CDC* dc);
    // A click at the point, relative to the cell's top-left corner.
    virtual void OnClick(CPoint pointCellRelative);

private:
    CString m_text;
    UINT m_state = 0;
    UINT m_margin = 3;
    CGridCtrl* m_pGrid = nullptr;
};
