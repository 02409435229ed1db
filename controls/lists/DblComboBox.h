// CDblComboBox: an owner-drawn combo box with alternately shaded rows whose
// dropped list grows to show all items, above or below the box, whichever
// shows more.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/controls/ComboBox.h>

class TRESK_API CDblComboBox : public CComboBox {
public:
    CDblComboBox();

    // Selects the first item with the item data and returns its index; when
    // none has it, clears the box (WM_CLEAR) and returns -1.
    int selectData(DWORD data);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override;

    // What measuring multiplies the system's item height by; below 1 under
    // CBS_OWNERDRAWVARIABLE, each item's text is measured instead. Hosts of
    // fixed-height boxes set it to 1 or more; below 1 keeps the system's
    // height there.
    int m_lineFactor = -1;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    COLORREF m_selectedBackground;
    COLORREF m_oddRows;
    COLORREF m_evenRows;

private:
    void PlaceDroppedList();
};

// CWideComboBox: a combo box whose dropped list widens to its widest entry.
class TRESK_API CWideComboBox : public CComboBox {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void WidenDroppedList();
};
