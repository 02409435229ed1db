// CDblListBox: an owner-drawn list box of multi-line items ("\n" breaks a
// line), each with an optional image before its text, in alternately
// shaded rows. The box owns the images; image i belongs to item i.
#pragma once

#include <memory>
#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/controls/ListBox.h>
#include <tresk/platform/ui/gdi/Image.h>

class TRESK_API CDblListBox : public CListBox {
public:
    CDblListBox();
    ~CDblListBox() override;

    // The image read from the file (kept, also when it did not load) and
    // the text; returns the item's index.
    int AddStringAndImage(const wchar_t* text, const wchar_t* imageFile);
    // Takes over the image (null: none); returns the item's index.
    int AddStringAndImage(const wchar_t* text, CImage* image);
    int InsertStringAndImage(int index, const wchar_t* text, CImage* image);
    // Deletes the item's image and then the item; returns index.
    int DeleteString(UINT index);
    void ResetContent();
    // The lines of every item; 0 counts each item's own lines.
    void SetFixedHight(int lines);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int m_lines = 0;
    COLORREF m_selectedBackground;
    COLORREF m_selectionFrame;
    COLORREF m_oddEnabled;
    COLORREF m_evenEnabled;
    COLORREF m_oddDisabled;
    COLORREF m_evenDisabled;
    std::vector<std::unique_ptr<CImage>> m_images;

private:
    const CImage* ImageOf(int item) const;
    void EraseBackground(HDC hdc);
};
