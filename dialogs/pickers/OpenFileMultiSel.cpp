// COpenFileMultiSel: the answer of the open-file dialog split into the
// folder and the names, never read beyond the name buffer.
#include <tresk/dialogs/pickers/OpenFileMultiSel.h>

#include <algorithm>
#include <new>

namespace {

// The text at `start` up to its NUL or the buffer's end.
CString TextAt(const wchar_t* buffer, int start, int size) {
    const wchar_t* begin = buffer + start;
    // The search stops at the buffer's end, so a text without a NUL is cut there and not read past
    // it.
    const wchar_t* end = std::find(begin, buffer + size, L'\0');
    return CString(begin, static_cast<int>(end - begin));
}

// Stops at the first copy that cannot be made. The copies before it stay in the caller's array,
// its own slot is null, and later slots are untouched.
int CopyStrings(CString* const* from, int count, CString** to) {
    for (int i = 0; i < count; ++i) {
        to[i] = new (std::nothrow) CString(from[i] ? *from[i] : CString());
        if (!to[i]) return 0;
    }
    return 1;
}

}  // namespace

// Both flags are forced whatever the caller passes: OFN_EXPLORER makes the system separate the
// names with NULs, the form that CountFiles and SplitNames read.
COpenFileMultiSel::COpenFileMultiSel(const wchar_t* lpszDefExt, const wchar_t* lpszFileName, DWORD dwFlags,
                                     const wchar_t* lpszFilter, CWnd* pParentWnd)
    : CFileDialog(TRUE, lpszDefExt, lpszFileName, dwFlags | OFN_EXPLORER | OFN_ALLOWMULTISELECT, lpszFilter,
                  pParentWnd),
      m_bResult(0), m_pFolder(nullptr), m_apFileNames{}, m_apPathAndFile{}, m_szNames{}, m_nFiles(0) {}

COpenFileMultiSel::~COpenFileMultiSel() { DropNames(); }

void COpenFileMultiSel::SetAttribute(const wchar_t* filter, const wchar_t* initialFolder, const wchar_t* title) {
    m_ofn.lpstrFilter = filter;
    m_ofn.lpstrInitialDir = initialFolder;
    m_ofn.lpstrTitle = title;
}

void COpenFileMultiSel::DropNames() {
    delete m_pFolder;
    m_pFolder = nullptr;
    for (int i = 0; i < kMaxFiles; ++i) {
        delete m_apFileNames[i];
        delete m_apPathAndFile[i];
        m_apFileNames[i] = nullptr;
        m_apPathAndFile[i] = nullptr;
    }
    m_nFiles = 0;
    m_bResult = 0;
}

// Every NUL that ends a text and is not followed by a second one ends a
// name; one file alone is its full path.
int COpenFileMultiSel::CountFiles() const {
    int count = 0;
    // Stops one short of the end because each step also looks at the next character. "/d", "a" and
    // "b" with their NULs count 2: the NULs after "/d" and "a" are each followed by a text, the
    // one after "b" by a second NUL. A lone full path counts 0 and is raised to 1 below.
    for (int i = 0; i < kNameBufferSize - 1; ++i) {
        if (m_szNames[i] != L'\0') continue;
        if (m_szNames[i + 1] == L'\0') break;
        ++count;
    }
    return std::max(count, 1);
}

// Expects a count of at most kMaxFiles and empty slots. On failure the strings made so far remain,
// and the caller drops them.
bool COpenFileMultiSel::Allocate(int count) {
    m_pFolder = new (std::nothrow) CString;
    if (!m_pFolder) return false;
    for (int i = 0; i < count; ++i) {
        m_apFileNames[i] = new (std::nothrow) CString;
        m_apPathAndFile[i] = new (std::nothrow) CString;
        if (!m_apFileNames[i] || !m_apPathAndFile[i]) return false;
    }
    return true;
}

void COpenFileMultiSel::SplitNames() {
    const CString first = TextAt(m_szNames, 0, kNameBufferSize);
    // A single file comes as one full path: "/d/a.txt" has its last slash at 2 and gives the
    // folder "/d/" and the name "a.txt".
    if (m_nFiles == 1 && first.ReverseFind(L'/') >= 0) {
        const int slash = first.ReverseFind(L'/');
        *m_pFolder = first.Left(slash + 1);
        *m_apFileNames[0] = first.Mid(slash + 1);
    } else {
        *m_pFolder = first;
        // The root folder already ends in a slash and must not get a second one.
        if (m_pFolder->IsEmpty() || m_pFolder->Right(1) != L"/") *m_pFolder += L'/';
        // The names follow the folder's NUL: after "/d", of length 2, the first name starts at 3.
        int start = first.GetLength() + 1;
        for (int i = 0; i < m_nFiles && start < kNameBufferSize && m_szNames[start] != L'\0'; ++i) {
            *m_apFileNames[i] = TextAt(m_szNames, start, kNameBufferSize);
            start += m_apFileNames[i]->GetLength() + 1;
        }
    }
    for (int i = 0; i < m_nFiles; ++i) *m_apPathAndFile[i] = *m_pFolder + *m_apFileNames[i];
}

INT_PTR COpenFileMultiSel::DoModal() {
    DropNames();
    // Names left from an earlier selection would otherwise be counted behind the new ones.
    std::fill(std::begin(m_szNames), std::end(m_szNames), L'\0');
    m_ofn.lpstrFile = m_szNames;
    m_ofn.nMaxFile = kNameBufferSize;
    const INT_PTR result = CFileDialog::DoModal();
    // A selection too large for the buffer is its own failure, not a Cancel.
    if (CommDlgExtendedError() == FNERR_BUFFERTOOSMALL) return kBufferTooSmall;
    if (result != IDOK) return result;
    m_nFiles = CountFiles();
    // Checked before any slot is used, since the arrays hold kMaxFiles entries. The count stays,
    // so GetNrOfFiles tells how many files were chosen although no names are held.
    if (m_nFiles > kMaxFiles) return kTooManyFiles;
    if (!Allocate(m_nFiles)) {
        // DropNames also resets the count, so it is saved and put back for GetNrOfFiles.
        const int count = m_nFiles;
        DropNames();
        m_nFiles = count;
        return kOutOfMemory;
    }
    SplitNames();
    m_bResult = 1;
    return IDOK;
}

CString COpenFileMultiSel::GetPathName() const { return m_pFolder ? *m_pFolder : CString(); }

CString COpenFileMultiSel::GetFileName(int index) const {
    // The count can exceed the arrays after kTooManyFiles, and the slots are null after any
    // failure, so both are checked.
    if (index < 0 || index >= std::min<int>(m_nFiles, kMaxFiles) || !m_apFileNames[index]) return CString();
    return *m_apFileNames[index];
}

CString COpenFileMultiSel::GetPathAndFile(int index) const {
    if (index < 0 || index >= std::min<int>(m_nFiles, kMaxFiles) || !m_apPathAndFile[index]) return CString();
    return *m_apPathAndFile[index];
}

int COpenFileMultiSel::CopyFileNames(CString** names) const {
    // Without a successful DoModal the caller's array is left untouched and the result is still 1.
    return m_bResult ? CopyStrings(m_apFileNames, m_nFiles, names) : 1;
}

int COpenFileMultiSel::CopyPathAndFile(CString** paths) const {
    return m_bResult ? CopyStrings(m_apPathAndFile, m_nFiles, paths) : 1;
}
