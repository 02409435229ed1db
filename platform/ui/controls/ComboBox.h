// CComboBox: simple, drop-down and drop-down-list combo boxes of the system's
// "ComboBox" class.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/controls/ComboBoxInfo.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/window/OwnerDraw.h>
#include <tresk/platform/ui/window/Wnd.h>

class TRESK_API CComboBox : public CWnd {
public:
    using CWnd::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int AddString(const wchar_t* lpszString);
    int InsertString(int nIndex, const wchar_t* lpszString);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    int GetLBTextLen(int nIndex) const;
    void GetLBText(int nIndex, CString& rString) const;
    int FindString(int nStartAfter, const wchar_t* lpszString) const;
    int FindStringExact(int nIndexStart, const wchar_t* lpszFind) const;
    int SelectString(int nStartAfter, const wchar_t* lpszString);
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    BOOL LimitText(int nMaxChars);
    DWORD GetEditSel() const;
    BOOL SetEditSel(int nStartChar, int nEndChar);
    void ShowDropDown(BOOL bShowIt = TRUE);
    BOOL GetDroppedState() const;
    BOOL GetComboBoxInfo(PCOMBOBOXINFO pcbi) const;
    // The rectangle of the box with its dropped list, in screen coordinates.
    void GetDroppedControlRect(LPRECT lprect) const;
    // The height of the selection field (index -1) or of the list's items.
    int GetItemHeight(int nIndex) const;
    // The width of the dropped list: at least the box's own width.
    int GetDroppedWidth() const;
    int SetDroppedWidth(UINT nWidth);

    // Owner-drawn boxes (CBS_OWNERDRAWFIXED, CBS_OWNERDRAWVARIABLE): the
    // parent passes the drawing, measuring and comparing of their items back
    // to these. They do nothing here.
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
