// CDlgRemarks: edits a rich text (a report's preliminary remarks, say) with a
// library of reusable text modules kept in a text-module file. The user picks
// modules from a list, edits their short description and content, creates,
// deletes and reorders them and inserts a module's content at the caret of
// the text; OK takes the text. The library is saved, after a backup copy, by
// "Speichern", on OK when it changed, and on cancelling when the user agrees.
#pragma once

#include <tresk/core/files/FilePath.h>
#include <tresk/dialogs/base/DialogExt.h>
#include <tresk/dialogs/textmodules/MyRichEditCtrl.h>
#include <tresk/dialogs/textmodules/Remark.h>
#include <tresk/platform/base/Array.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/controls/Edit.h>
#include <tresk/platform/ui/controls/ListBox.h>
#include <tresk/platform/ui/window/MessageMap.h>

class TRESK_API CDlgRemarks : public CDialogExt {
public:
    enum { IDD = 3042 };
    enum {
        kText = 1012,
        kModuleList = 1013,
        kShortDescription = 1014,
        kModuleText = 1015,
        kNew = 1016,
        kSave = 1017,
        kDelete = 1018,
        kInsert = 1019,
        kUp = 1020,
        kDown = 1021,
        kModuleTextLabel = 1022,
        kTextLabel = 1023,
    };

    explicit CDlgRemarks(CWnd* pParent = nullptr);
    ~CDlgRemarks() override;

    // Edits `text` with the modules of `file`: 1 with the edited text in
    // `text` after OK, else 0 with `text` unchanged.
    int Show(const CFilePath& file, CString& text);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnSelChange();
    afx_msg void OnNew();
    afx_msg void OnDelete();
    afx_msg void OnInsert();
    afx_msg void OnUp();
    afx_msg void OnDown();
    afx_msg void OnSave();
    afx_msg void OnShortDescriptionKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    void LoadModules();
    // Takes the editors' changes into the current module, which then
    // becomes the list's selection.
    void KeepEditors();
    void ShowSelection();
    void Move(int step);
    bool SaveModules();
    bool LibraryChanged();
    void EnableEditors(bool enable);

    CListBox m_lstModules;
    CMyRichEditCtrl m_edtText;
    CMyRichEditCtrl m_edtModule;
    CEdit m_edtShortDescription;
    CFilePath m_file;
    CArray<tRemark, const tRemark&> m_aModules;
    CString m_strText;
    CHARFORMAT2 m_defaultFormat{};
    int m_bLibraryChanged = 0;
    int m_nCurrent = -1;
};
