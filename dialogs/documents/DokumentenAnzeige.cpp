// The document viewer.
#include <tresk/dialogs/documents/DokumentenAnzeige.h>

#include <vector>

#include <tresk/core/startup/App.h>
#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/dialogs/anchoring/WindowResizing.h>
#include <tresk/dialogs/base/DialogEx.h>
#include <tresk/dialogs/documents/DocumentImport.h>
#include <tresk/dialogs/documents/DocumentList.h>
#include <tresk/platform/ui/dialogs/DataExchange.h>
#include <tresk/platform/ui/dialogs/FileDialog.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/dialogs/MessageBox.h>

namespace {

// Lets the user pick one of several document files and open it. showFolder wraps its one folder
// for showFolders, which collects the matching paths and builds the modal viewer only when at
// least two are found. The viewer gets the paths in m_documents before it runs, and OnInitDialog
// fills the list box from them. OnRead follows the pointer kept with the selected row, while
// OnImport copies further files, appends their paths and refills the list.
constexpr DWORD kHelpIdBase = 0x40C0000;
// The open-file dialog's name buffer, its last character the closing NUL.
constexpr DWORD kImportNameBuffer = 26000;

// A function-local static is built at its first use, so the key is ready however early setRegPath
// is called.
CString& RegistryKey() {
    static CString key;
    return key;
}

}  // namespace

// A double click in the list acts like the read button. The list box reports it only because its
// template sets LBS_NOTIFY.
BEGIN_MESSAGE_MAP(kovDokumentenAnzeige, CDialogExt)
    ON_BN_CLICKED(kReadButton, &kovDokumentenAnzeige::OnRead)
    ON_LBN_DBLCLK(kDocumentList, &kovDokumentenAnzeige::OnRead)
    ON_BN_CLICKED(kImportButton, &kovDokumentenAnzeige::OnImport)
END_MESSAGE_MAP()

kovDokumentenAnzeige::kovDokumentenAnzeige(CWnd* pParent, const CDirPath& importFolder, const CString& caption)
    : CDialogExt(IDD, pParent), m_importFolder(importFolder), m_strCaption(caption) {
    EnableResizing();
}

kovDokumentenAnzeige::~kovDokumentenAnzeige() = default;

void kovDokumentenAnzeige::setRegPath(const CDirPath& key) { RegistryKey() = key; }

void kovDokumentenAnzeige::showFolders(const CString& title, const CArray<CDirPath>& folders, const wchar_t* pattern,
                                       CWnd* pParent) {
    // This also protects folders[0] further down, which becomes the import folder.
    if (folders.IsEmpty()) return;
    CWnd* parent = pParent ? pParent : AfxGetMainWnd();
    std::vector<CFilePath> documents = tresk::dialogs::CollectDocuments(folders, pattern);
    if (documents.empty()) {
        const CString text = tresk::TranslateLibraryText(L"Es liegen keine Dokumente vor") + L".";
        ::MessageBoxW(nullptr, text, title, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (documents.size() == 1) {
        showDocument(documents.front());
        return;
    }
    kovDokumentenAnzeige dialog(parent, folders[0], title);
    // The paths must be in the member before DoModal: OnInitDialog runs inside it, and FillList
    // stores the addresses of the member's elements.
    dialog.m_documents = std::move(documents);
    dialog.DoModal();
}

void kovDokumentenAnzeige::showFolder(const CString& title, const CDirPath& folder, const CString& pattern,
                                      CWnd* pParent) {
    CArray<CDirPath> folders;
    folders.Add(folder);
    showFolders(title, folders, pattern, pParent);
}

void kovDokumentenAnzeige::showDocument(const CFilePath& file) { tresk::dialogs::OpenDocument(file); }

void kovDokumentenAnzeige::showTutorials() {
    tresk::dialogs::OpenWebPage(tresk::dialogs::WebSitePage(L"/%s/goto/tutorials/"));
}

void kovDokumentenAnzeige::showWhatsNew() { tresk::dialogs::OpenWebPage(tresk::dialogs::WebSitePage(L"/%s/whats-new/")); }

void kovDokumentenAnzeige::showIdeaChannel() { tresk::dialogs::OpenWebPage(tresk::dialogs::IdeasPortalAddress()); }

void kovDokumentenAnzeige::DoDataExchange(CDataExchange* pDX) {
    CDialogExt::DoDataExchange(pDX);
    DDX_Control(pDX, kDocumentList, m_list);
}

BOOL kovDokumentenAnzeige::OnInitDialog() {
    if (m_pResizing) m_pResizing->SetAligning(static_cast<UINT>(kDocumentList), CWindowResizing::eAlignSize);
    DialogEx::OnInitDialog(this, kHelpIdBase, gpLibTranslation);
    SetWindowText(m_strCaption);
    FillList();
    // Without a key no position is restored. With one, the path is set first because
    // RestorePosition depends on it.
    if (!RegistryKey().IsEmpty()) {
        SetRegistryPath(RegistryKey(), L"kovDokumentenAnzeige_WndPos");
        RestorePosition(true, -1, -1);
    }
    return TRUE;
}

void kovDokumentenAnzeige::FillList() {
    m_list.ResetContent();
    // The loop variable has to stay a reference. Its address goes into the row's item data, and a
    // copy would be gone after each pass.
    for (const CFilePath& document : m_documents) {
        const int index = m_list.AddString(tresk::dialogs::ShownDocumentName(document.GetFileName()));
        m_list.SetItemData(index, reinterpret_cast<DWORD_PTR>(&document));
    }
    // With the first row selected the read button works at once; an empty list keeps no selection,
    // which OnRead catches.
    if (!m_documents.empty()) m_list.SetCurSel(0);
}

void kovDokumentenAnzeige::OnRead() {
    const int selection = m_list.GetCurSel();
    if (selection < 0) {
        tresk::messages::ShowBox(
            tresk::TranslateLibraryText(L"Bitte selektieren Sie zun\u00E4chst ein Dokument aus der Liste") + L".", MB_OK);
        return;
    }
    showDocument(*reinterpret_cast<const CFilePath*>(m_list.GetItemData(selection)));
}

void kovDokumentenAnzeige::OnImport() {
    CFileDialog dialog(TRUE, L"alle", nullptr, OFN_EXPLORER | OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY,
                       L"Alle Dateien (*.*)|*.*|", this);
    // A multiple selection comes back as the folder, then each file name, separated by NULs and
    // closed by two of them, so ChosenFiles gets the whole buffer and its size instead of one
    // string. This buffer replaces the dialog's own and must live until the names are split.
    std::vector<wchar_t> names(kImportNameBuffer, L'\0');
    dialog.m_ofn.lpstrFile = names.data();
    dialog.m_ofn.nMaxFile = kImportNameBuffer - 1;
    // A cancelled or failed file dialog leaves both the documents and the list as they were.
    if (dialog.DoModal() != IDOK || names[0] == L'\0') return;
    const std::vector<CFilePath> imported =
        tresk::dialogs::ImportDocuments(tresk::dialogs::ChosenFiles(names.data(), names.size()), m_importFolder);
    // The list's entries point into the documents: fill it again at once.
    m_documents.insert(m_documents.end(), imported.begin(), imported.end());
    FillList();
}
