// CDlgSysInfo: the "Systeminfo" dialog, which lists the modules loaded in
// the process in five sortable columns, keeps its sorting and column widths
// in the registry, writes the list to a text file for printing and starts
// the system's own information program.
#pragma once

#include <tresk/dialogs/base/DialogExt.h>
#include <tresk/dialogs/sysinfo/ModuleList.h>
#include <tresk/platform/base/Array.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/controls/ListCtrl.h>

class TRESK_API CDlgSysInfo : public CDialogExt {
public:
    // The dialog's template in the library's resources.
    enum { IDD = 3038 };

    explicit CDlgSysInfo(CWnd* pParent = nullptr);
    ~CDlgSysInfo() override;

    CListCtrl m_lstModules;
    // The records the list's items point to; unchanged while it shows them.
    CArray<tModuleInfo, const tModuleInfo&> m_aModules;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnPrint();
    afx_msg void OnSystemInfo();

    DECLARE_MESSAGE_MAP()

private:
    CString SettingsKey() const;
    void FillList();
    void LoadSettings();
    void SaveSettings();
    void SortList();
};
