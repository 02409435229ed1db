// CFileDialog: the framework's wrapper of the open-file dialog. The filter
// is given in the framework's form, "Text files|*.txt|All files|*.*||".
#pragma once

#include <string>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/dialogs/CommonDialog.h>
#include <tresk/platform/ui/dialogs/FileDialogs.h>

class TRESK_API CFileDialog : public CCommonDialog {
public:
    // This edition has the open dialog only: a save dialog (FALSE) cannot
    // be shown, and its DoModal gives IDCANCEL.
    explicit CFileDialog(BOOL bOpenFileDialog, const wchar_t* lpszDefExt = nullptr,
                         const wchar_t* lpszFileName = nullptr, DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                         const wchar_t* lpszFilter = nullptr, CWnd* pParentWnd = nullptr);
    ~CFileDialog() override;

    // IDOK when the user chose; IDCANCEL when cancelled or failed
    // (CommDlgExtendedError tells which).
    INT_PTR DoModal() override;
    // The full path of the chosen file.
    CString GetPathName() const;
    OPENFILENAMEW& GetOFN() { return m_ofn; }

    OPENFILENAMEW m_ofn;

protected:
    BOOL m_bOpenFileDialog;

private:
    // The filter with each '|' turned into the NUL the structure wants.
    std::wstring m_filter;
    wchar_t m_szFileName[260];
};
