// CDlgStringSelect: the library's modal dialog that lets the user pick one
// text of a list, shown through ShowSelection.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedArrays.h>
#include <tresk/platform/ui/controls/ListBox.h>
#include <tresk/dialogs/base/DialogExt.h>

// The dialog can be sized; its list grows with it.
class TRESK_API CDlgStringSelect : public CDialogExt {
public:
    // The dialog's template in the library's resources.
    enum { IDD = 2008 };

    explicit CDlgStringSelect(CWnd* pParent = nullptr);
    ~CDlgStringSelect() override;

    // -1 at once for an empty list, 0 at once for one item with `skipSingle`;
    // otherwise the index the user confirmed, -1 when the user cancelled or
    // confirmed nothing. Selected at the start: the item equal to
    // `preselect`, else the one last chosen without a preselection, else the
    // first.
    static int ShowSelection(const CStringArray& items, const CString& title, const wchar_t* preselect,
                             int skipSingle, CWnd* pParent);

    CStringArray m_aItems;
    CString m_strTitle;
    int m_nSel = -1;
    CListBox m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnDblClk();

    DECLARE_MESSAGE_MAP()
};
