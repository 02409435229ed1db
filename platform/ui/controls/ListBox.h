// CListBox: single- and multiple-selection list boxes of the system's
// "ListBox" class. Sorted boxes compare without regard to case; searches
// find the first item after a start index, round the list.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/window/OwnerDraw.h>
#include <tresk/platform/ui/window/Wnd.h>

class TRESK_API CListBox : public CWnd {
public:
    using CWnd::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int AddString(const wchar_t* lpszItem);
    int InsertString(int nIndex, const wchar_t* lpszItem);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    int GetSel(int nIndex) const;
    int SetSel(int nIndex, BOOL bSelect = TRUE);
    int GetSelCount() const;
    int GetSelItems(int nMaxItems, int* rgIndex) const;
    int GetTextLen(int nIndex) const;
    void GetText(int nIndex, CString& rString) const;
    int FindString(int nStartAfter, const wchar_t* lpszItem) const;
    int FindStringExact(int nIndexStart, const wchar_t* lpszFind) const;
    int SelectString(int nStartAfter, const wchar_t* lpszItem);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);

    // Owner-drawn boxes (LBS_OWNERDRAWFIXED, LBS_OWNERDRAWVARIABLE): the
    // parent passes the drawing, measuring and comparing of their items back
    // to these. They do nothing here.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
