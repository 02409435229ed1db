// CClrListBox: an owner-drawn list box whose items carry their own
// background and text colours, text format flags and caller data. The
// colour kSystemColor stands for the system's window and window-text
// colours and follows their changes.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/controls/ListBox.h>
#include <tresk/platform/ui/window/MessageMap.h>

class TRESK_API CClrListBox : public CListBox {
public:
    static constexpr DWORD kSystemColor = 17000000;

    CClrListBox();
    ~CClrListBox() override;

    // Inserts the text at index with a record of the values; -1 when index
    // is negative or beyond the item count, or the list refuses the text or
    // the record; else the index.
    int InsertItem(const wchar_t* text, int index, DWORD background, DWORD textColor, UINT format1, UINT format2,
                   int value, DWORD data);
    int AddItem(const wchar_t* text, DWORD background, DWORD textColor, UINT format1, UINT format2, int value,
                DWORD data);
    // Store the value in the item's record (-1: the selection) and redraw;
    // 0 when the index names no item with a record, else 1.
    int SetBackground(DWORD color, int index);
    int SetForeground(DWORD color, int index);
    int SetData(DWORD data, int index);
    // Deletes the item and its record; 0 when the index names no item, the
    // deletion fails or the item had no record (it is gone all the same).
    int RemoveAt(int index);
    void ResetContent();

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

    // The height measuring adds 6 to; 0 measures an "M".
    int m_itemHeight = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    struct tItemRecord {
        COLORREF background;
        COLORREF text;
        UINT format1;
        UINT format2;
        int value;
        DWORD data;
    };
    // The list whose items this manages: the object itself.
    CListBox* m_pList;

private:
    // The item the index names (-1: the selection); -1 for none.
    int Resolve(int index) const;
    tItemRecord* RecordOf(int item) const;
    int Store(int index, void (*store)(tItemRecord&, DWORD), DWORD value);
};
