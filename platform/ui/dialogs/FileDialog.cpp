// CFileDialog: the structure filled from the framework's arguments.
#include <tresk/platform/ui/dialogs/FileDialog.h>

#include <algorithm>
#include <cwchar>

// Fills an OPENFILENAMEW whose pointers lead into the object's own filter and name buffers, so
// these must stay in place while it is used. DoModal passes it to GetOpenFileNameW between
// PreModal and PostModal. The choice lands in the name buffer, where GetPathName reads it.
CFileDialog::CFileDialog(BOOL bOpenFileDialog, const wchar_t* lpszDefExt, const wchar_t* lpszFileName, DWORD dwFlags,
                         const wchar_t* lpszFilter, CWnd* pParentWnd)
    : CCommonDialog(pParentWnd), m_ofn{}, m_bOpenFileDialog(bOpenFileDialog), m_szFileName{} {
    if (lpszFilter) {
        m_filter = lpszFilter;
        std::replace(m_filter.begin(), m_filter.end(), L'|', L'\0');
        m_filter.push_back(L'\0');
    }
    // Copies at most 259 characters; the zeroed buffer supplies the final NUL.
    if (lpszFileName) std::wcsncpy(m_szFileName, lpszFileName, std::size(m_szFileName) - 1);
    m_ofn.lStructSize = sizeof m_ofn;
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.c_str();
    m_ofn.nFilterIndex = m_filter.empty() ? 0 : 1;
    m_ofn.lpstrFile = m_szFileName;
    m_ofn.nMaxFile = static_cast<DWORD>(std::size(m_szFileName));
    m_ofn.lpstrDefExt = lpszDefExt;
    m_ofn.Flags = dwFlags | OFN_EXPLORER;
}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal() {
    if (!m_bOpenFileDialog) {
        tresk::ui::SetCommonDialogError(CDERR_DIALOGFAILURE);
        return IDCANCEL;
    }
    m_ofn.hwndOwner = PreModal();
    const BOOL chosen = GetOpenFileNameW(&m_ofn);
    PostModal();
    return chosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const {
    if (!m_ofn.lpstrFile) return CString();
    // The search is bounded by nMaxFile. After a choice of several files the first NUL ends the
    // folder, so the folder is returned.
    const wchar_t* end = std::find(m_ofn.lpstrFile, m_ofn.lpstrFile + m_ofn.nMaxFile, L'\0');
    return CString(m_ofn.lpstrFile, static_cast<int>(end - m_ofn.lpstrFile));
}
