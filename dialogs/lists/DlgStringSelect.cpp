// The list choice dialog.
#include <tresk/dialogs/lists/DlgStringSelect.h>

#include <tresk/core/startup/App.h>
#include <tresk/dialogs/anchoring/WindowResizing.h>
#include <tresk/dialogs/base/DialogEx.h>
#include <tresk/dialogs/lists/DlgStringSelectTemplate.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/dialogs/DataExchange.h>

namespace {

using tresk::dialogs::kStringSelectList;

// The text chosen in the last selection made without a preselection.
CString& LastSelection() {
    // One text serves every selection in the process, whatever list it was made from.
    static CString text;
    return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgStringSelect, CDialogExt)
ON_CONTROL(LBN_DBLCLK, kStringSelectList, &CDlgStringSelect::OnDblClk)
END_MESSAGE_MAP()

CDlgStringSelect::CDlgStringSelect(CWnd* pParent) : CDialogExt(IDD, pParent) { EnableResizing(); }

CDlgStringSelect::~CDlgStringSelect() = default;

int CDlgStringSelect::ShowSelection(const CStringArray& items, const CString& title, const wchar_t* preselect,
                                    int skipSingle, CWnd* pParent) {
    if (items.IsEmpty()) return -1;
    // A single item is returned without a dialog and without being remembered in LastSelection.
    if (items.GetSize() == 1 && skipSingle) return 0;
    CDlgStringSelect dialog(pParent);
    dialog.m_aItems.Copy(items);
    dialog.m_strTitle = title;
    // Null and an empty text both count as no preselection. A given text that matches no item
    // leaves m_nSel at -1, so OnInitDialog picks the start row, yet the choice is still not
    // remembered.
    const bool preselected = preselect && *preselect;
    if (preselected) {
        for (INT_PTR i = 0; i < items.GetSize(); ++i) {
            if (items[i] == preselect) {
                dialog.m_nSel = static_cast<int>(i);
                break;
            }
        }
    }
    // On OK the data exchange has put the list's row into m_nSel, or -1 when no row was selected.
    // The range test keeps the index usable for items below.
    if (dialog.DoModal() != IDOK || dialog.m_nSel < 0 || dialog.m_nSel >= items.GetSize()) {
        return -1;
    }
    if (!preselected) LastSelection() = items[dialog.m_nSel];
    return dialog.m_nSel;
}

void CDlgStringSelect::DoDataExchange(CDataExchange* pDX) {
    CDialogExt::DoDataExchange(pDX);
    DDX_Control(pDX, kStringSelectList, m_list);
    DDX_LBIndex(pDX, kStringSelectList, m_nSel);
}

BOOL CDlgStringSelect::OnInitDialog() {
    if (m_pResizing) m_pResizing->SetAligning(static_cast<UINT>(kStringSelectList), CWindowResizing::eAlignSize);
    DialogEx::OnInitDialog(this, 0, gpLibTranslation);
    SetWindowText(m_strTitle);
    // Row numbers equal item indexes only because the template has no LBS_SORT. A sorting list
    // would make ShowSelection return the wrong index.
    for (INT_PTR i = 0; i < m_aItems.GetSize(); ++i) m_list.AddString(m_aItems[i]);
    int selection = m_nSel;
    if (selection < 0) {
        selection = 0;
        // Searching from the end lets the last duplicate win: for A, B, A and a remembered A, row
        // 2 is selected, whereas a preselected A gives row 0 in ShowSelection.
        for (INT_PTR i = m_aItems.GetSize() - 1; i >= 0; --i) {
            if (m_aItems[i] == LastSelection()) {
                selection = static_cast<int>(i);
                break;
            }
        }
    }
    m_list.SetCurSel(selection);
    return TRUE;
}

// Takes the same way as the OK button, so the selected row is transferred to m_nSel.
void CDlgStringSelect::OnDblClk() { OnOK(); }
