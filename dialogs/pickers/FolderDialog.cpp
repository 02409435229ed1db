// CFolderDialog: the browser's events and its result.
#include <tresk/dialogs/pickers/FolderDialog.h>

#include <algorithm>
#include <cwchar>

#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/dialogs/MessageBeep.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowStyles.h>

namespace {

// Copies a folder into a MAX_PATH buffer; false, with the buffer as it was,
// when it does not fit.
bool CopyFolder(wchar_t (&buffer)[MAX_PATH], const wchar_t* folder) {
    // Null counts as an empty folder, so passing it clears the preselection.
    const wchar_t* text = folder ? folder : L"";
    const std::size_t length = std::wcslen(text);
    // The NUL needs a place too: 259 characters fit, 260 do not.
    if (length >= MAX_PATH) return false;
    std::copy_n(text, length + 1, buffer);
    return true;
}

HWND FirstEditChild(HWND browser) {
    // Only direct children are searched, in z-order; an edit field nested deeper is not found.
    for (HWND child = GetWindow(browser, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[16] = {};
        GetClassNameW(child, name, 16);
        if (CString(name).CompareNoCase(L"Edit") == 0) return child;
    }
    return nullptr;
}

}  // namespace

CFolderDialog::CFolderDialog(const wchar_t* lpszTitle, const wchar_t* lpszSelectedFolder, CWnd* pParentWnd,
                             UINT uFlags)
    : CCommonDialog(pParentWnd), m_bi{}, m_szSelectedFolder{}, m_szFolderPath{}, m_hBrowser(nullptr),
      m_strTitle(lpszTitle) {
    m_bi.hwndOwner = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    // The shell writes the chosen folder's display name here and expects room for MAX_PATH
    // characters; the destructor frees it.
    m_bi.pszDisplayName = new wchar_t[MAX_PATH]{};
    // The structure keeps only a pointer, so it points into the member copy, which lives as long
    // as the dialog. A null title stays null instead of becoming an empty text.
    m_bi.lpszTitle = lpszTitle ? m_strTitle.GetString() : nullptr;
    m_bi.ulFlags = uFlags;
    m_bi.lpfn = &CFolderDialog::BrowseCallback;
    // The shell hands this value back with each event, which is how the static callback finds its
    // object.
    m_bi.lParam = reinterpret_cast<LPARAM>(this);
    CopyFolder(m_szSelectedFolder, lpszSelectedFolder);
}

CFolderDialog::~CFolderDialog() { delete[] m_bi.pszDisplayName; }

int CFolderDialog::SetSelectedFolder(const wchar_t* lpszFolder) { return CopyFolder(m_szSelectedFolder, lpszFolder) ? 1 : 0; }

INT_PTR CFolderDialog::DoModal() {
    m_bi.hwndOwner = PreModal();
    // Cleared first, so that after a cancel GetFolderPath does not return the folder of an earlier
    // run.
    m_szFolderPath[0] = L'\0';
    const LPITEMIDLIST chosen = SHBrowseForFolderW(&m_bi);
    PostModal();
    if (!chosen) return -1;
    const BOOL hasPath = SHGetPathFromIDListW(chosen, m_szFolderPath);
    // The item list belongs to the caller and is freed once the path has been taken from it.
    ILFree(chosen);
    return hasPath ? IDOK : IDCANCEL;
}

int CFolderDialog::BrowseCallback(HWND browser, UINT event, LPARAM lParam, LPARAM data) {
    auto* self = reinterpret_cast<CFolderDialog*>(data);
    if (!self) return 0;
    self->m_hBrowser = browser;
    int result = 0;
    switch (event) {
    case BFFM_INITIALIZED: self->OnInitialized(); break;
    case BFFM_SELCHANGED: self->OnSelChanged(reinterpret_cast<LPITEMIDLIST>(lParam)); break;
    // The one event whose handler decides the return value; the others answer 0.
    case BFFM_VALIDATEFAILEDW: result = self->OnValidateFailed(reinterpret_cast<const wchar_t*>(lParam)); break;
    case BFFM_IUNKNOWN: self->OnIUnknown(reinterpret_cast<IUnknown*>(lParam)); break;
    default: break;
    }
    self->m_hBrowser = nullptr;
    return result;
}

void CFolderDialog::OnInitialized() {
    if (m_szSelectedFolder[0]) {
        // TRUE tells the browser that the last argument is a path and not an item list.
        SendMessageW(m_hBrowser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(m_szSelectedFolder));
    }
}

void CFolderDialog::OnSelChanged(LPITEMIDLIST item) {
    wchar_t path[MAX_PATH] = {};
    const bool hasPath = SHGetPathFromIDListW(item, path) != FALSE;
    // The status text takes precedence when both flags are set. An item without a path leaves the
    // status text as it was, while the edit box falls back to the folder to preselect.
    if (m_bi.ulFlags & BIF_STATUSTEXT) {
        if (hasPath) SendMessageW(m_hBrowser, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(path));
    } else if (m_bi.ulFlags & BIF_EDITBOX) {
        if (const HWND edit = FirstEditChild(m_hBrowser)) SetWindowTextW(edit, hasPath ? path : m_szSelectedFolder);
    }
}

int CFolderDialog::OnValidateFailed(const wchar_t*) {
    MessageBeep(MB_ICONHAND);
    return 1;
}

void CFolderDialog::OnIUnknown(IUnknown*) {}
