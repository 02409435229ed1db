// CFolderDialog: the folder chooser over the shell's folder browser. The
// browser's events reach overridable operations; by default the folder to
// preselect is selected at the start, and each new selection's path is
// shown in the status text or the edit box the flags ask for.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/dialogs/CommonDialog.h>
#include <tresk/platform/ui/dialogs/FolderBrowser.h>

class TRESK_API CFolderDialog : public CCommonDialog {
public:
    // The default flags: file-system folders only, an edit box, the new
    // style. A folder to preselect of MAX_PATH characters or more is not
    // taken.
    explicit CFolderDialog(const wchar_t* lpszTitle = nullptr, const wchar_t* lpszSelectedFolder = nullptr,
                           CWnd* pParentWnd = nullptr,
                           UINT uFlags = BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE);
    ~CFolderDialog() override;

    // IDOK when a folder was chosen and has a path; IDCANCEL when the chosen
    // folder has none; -1 when the user cancelled.
    INT_PTR DoModal() override;

    CString GetFolderPath() const { return CString(m_szFolderPath); }
    CString GetFolderName() const { return CString(m_bi.pszDisplayName); }
    int GetFolderImage() const { return m_bi.iImage; }
    CString GetSelectedFolder() const { return CString(m_szSelectedFolder); }
    // 1; 0, with the folder unchanged, for one of MAX_PATH characters or more.
    int SetSelectedFolder(const wchar_t* lpszFolder);

    virtual void OnInitialized();
    virtual void OnSelChanged(LPITEMIDLIST item);
    // The user typed a name that is no folder: non-zero keeps the browser
    // open.
    virtual int OnValidateFailed(const wchar_t* typed);
    virtual void OnIUnknown(IUnknown* unknown);

protected:
    BROWSEINFOW m_bi;
    wchar_t m_szSelectedFolder[MAX_PATH];
    wchar_t m_szFolderPath[MAX_PATH];
    // The browser's window while one of its events is handled.
    HWND m_hBrowser;

private:
    static int BrowseCallback(HWND browser, UINT event, LPARAM lParam, LPARAM data);
    CString m_strTitle;
};
