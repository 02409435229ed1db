// CGridCellCheck: a grid cell that shows a check box before its text, with
// a checked and an enabled state. A click on the box of a cell the user may
// change flips it; the enabled state only changes its look.
#pragma once

#include <tresk/controls/grid/GridCell.h>
#include <tresk/platform/base/Export.h>

class TRESK_API CGridCellCheck : public CGridCell {
public:
    CGridCellCheck() = default;
    ~CGridCellCheck() override;

    static const CGridCellClass* GetThisClass();
    const CGridCellClass* GetRuntimeClass() const override;

    // Store the value (above 0 counts as set) and return the previous one;
    // once the cell was drawn its rectangle is repainted.
    int SetCheck(int checked);
    int GetCheck() const { return m_nChecked; }
    int Enable(int enabled);

    BOOL Draw(CDC* dc, int row, int col, CRect rect, BOOL eraseBackground = TRUE) override;
    BOOL GetTextRect(LPRECT rect) override;
    CSize GetCellExtent(CDC* dc) override;
    void OnClick(CPoint pointCellRelative) override;

protected:
    // Where the box goes in the cell rectangle of the last drawing.
    CRect GetCheckPlacement() const;
    static int BoxSize();

    int m_nChecked = 0;
    int m_nEnabled = 1;
    CRect m_rect;

private:
    void InvalidateCell();
};
