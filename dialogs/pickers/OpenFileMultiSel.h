// COpenFileMultiSel: the open-file dialog with multiple selection. It splits
// the system's answer into the common folder (ending in '/') and the chosen
// names and full paths, up to 200 files in a selection of at most 4,096
// characters with its separators.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/dialogs/FileDialog.h>

class TRESK_API COpenFileMultiSel : public CFileDialog {
public:
    enum { kMaxFiles = 200, kNameBufferSize = 4096 };
    // DoModal's own results.
    enum { kBufferTooSmall = -2, kOutOfMemory = -3, kTooManyFiles = -4 };

    explicit COpenFileMultiSel(const wchar_t* lpszDefExt = nullptr, const wchar_t* lpszFileName = nullptr,
                               DWORD dwFlags = OFN_EXPLORER | OFN_ALLOWMULTISELECT, const wchar_t* lpszFilter = nullptr,
                               CWnd* pParentWnd = nullptr);
    ~COpenFileMultiSel() override;

    // The filter (in the structure's form, pairs ended by NULs), the
    // initial folder and the title; the texts must outlive DoModal.
    void SetAttribute(const wchar_t* filter, const wchar_t* initialFolder, const wchar_t* title);
    // IDOK with the names held; another result of the dialog (IDCANCEL)
    // unchanged; kBufferTooSmall, kOutOfMemory or kTooManyFiles, with no
    // names held.
    INT_PTR DoModal() override;

    DWORD GetNrOfFiles() const { return static_cast<DWORD>(m_nFiles); }
    // The folder of the chosen files; empty when none are held.
    CString GetPathName() const;
    // Name (or full path) number `index`, from 0; empty when there is none.
    CString GetFileName(int index) const;
    CString GetPathAndFile(int index) const;
    // The held strings themselves, still owned by the dialog.
    CString** GetFileNames() { return m_apFileNames; }
    CString** GetPathAndFile() { return m_apPathAndFile; }
    // Copies of the held names (full paths) into the caller's array, which
    // owns them afterwards: 1, or 0 when a copy cannot be made.
    int CopyFileNames(CString** names) const;
    int CopyPathAndFile(CString** paths) const;

protected:
    int m_bResult;
    CString* m_pFolder;
    CString* m_apFileNames[kMaxFiles];
    CString* m_apPathAndFile[kMaxFiles];
    wchar_t m_szNames[kNameBufferSize];
    int m_nFiles;

private:
    void DropNames();
    int CountFiles() const;
    bool Allocate(int count);
    void SplitNames();
};
