// kovDokumentenAnzeige: the document viewer of the host programs. It lists
// the documents (standards, information sheets) that lie as files in one or
// more folders, opens the chosen one with the program the desktop
// associates with it and copies further files into the first folder. A
// single document opens at once; no documents give a message instead. The
// static entry points open pages of the maker's web site in the browser.
#pragma once

#include <vector>

#include <tresk/core/files/DirPath.h>
#include <tresk/core/files/FilePath.h>
#include <tresk/dialogs/base/DialogExt.h>
#include <tresk/platform/base/Array.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/controls/ListBox.h>
#include <tresk/platform/ui/window/MessageMap.h>

class TRESK_API kovDokumentenAnzeige : public CDialogExt {
public:
    enum { IDD = 3036 };
    static constexpr int kDocumentList = 2184;
    static constexpr int kReadButton = 2336;
    static constexpr int kImportButton = 2163;

    ~kovDokumentenAnzeige() override;

    // The registry key below which every later viewer keeps its position
    // (value "kovDokumentenAnzeige_WndPos").
    static void setRegPath(const CDirPath& key);
    // Collects the folders' documents that match `pattern` and shows them;
    // nothing for an empty folder list.
    static void showFolders(const CString& title, const CArray<CDirPath>& folders, const wchar_t* pattern,
                            CWnd* pParent);
    static void showFolder(const CString& title, const CDirPath& folder, const CString& pattern, CWnd* pParent);
    // Opens the file with the program the desktop associates with it.
    static void showDocument(const CFilePath& file);
    static void showTutorials();
    static void showWhatsNew();
    static void showIdeaChannel();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnRead();
    afx_msg void OnImport();
    DECLARE_MESSAGE_MAP()

private:
    kovDokumentenAnzeige(CWnd* pParent, const CDirPath& importFolder, const CString& caption);
    void FillList();

    CListBox m_list;
    CDirPath m_importFolder;
    std::vector<CFilePath> m_documents;
    CString m_strCaption;
};
