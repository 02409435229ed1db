// The folder browser: a hidden window of its own that the callback talks
// to (with the edit box and the status text the flags ask for), and Qt's
// directory dialog that the user sees, or the tests' chooser.
#include <tresk/platform/ui/dialogs/FolderBrowser.h>

#include <QFileDialog>
#include <QFileInfo>

#include <algorithm>
#include <cwchar>
#include <utility>

#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/QtText.h>
#include <tresk/platform/ui/window/UiApplication.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowStyles.h>
#include <tresk/platform/ui/window/WindowWidget.h>

// Lets the user pick a folder while a caller's callback follows and steers the selection.
// SHBrowseForFolderW creates a Browser with a hidden window, which reports events to the callback;
// the callback answers with messages to that window, and BrowserProcedure passes them back to the
// Browser. The answer comes from an installed chooser or from Qt's dialog. The selection is held
// as an ITEMIDLIST, and the caller receives a heap copy to release with ILFree.
struct ITEMIDLIST {
    // Empty for a virtual folder.
    std::wstring path;
    std::wstring displayName;
};

namespace tresk::ui {
namespace {

constexpr const wchar_t* kBrowserClass = L"TreskFolderBrowser";
// The ids tell the two child controls apart; SetStatus finds the status text by its id.
constexpr int kEditId = 0x3744;
constexpr int kStatusId = 0x3743;

FolderBrowserChooser& InstalledChooser() {
    static FolderBrowserChooser chooser;
    return chooser;
}

// Gives the last part of a path, ignoring slashes at its end: in "/home/user/" the last other
// character is at 9 and the slash before it at 5, so 4 characters from 6 give "user". A path of
// slashes alone, or an empty one, gives "/".
std::wstring DisplayNameOf(const std::wstring& path) {
    const std::size_t end = path.find_last_not_of(L'/');
    if (end == std::wstring::npos) return L"/";
    const std::size_t slash = path.rfind(L'/', end);
    return path.substr(slash == std::wstring::npos ? 0 : slash + 1, end - (slash == std::wstring::npos ? 0 : slash + 1) + 1);
}

// Declared ahead because the class registers the procedure and the procedure calls the class.
class Browser;
LRESULT CALLBACK BrowserProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

bool RegisterBrowserClass() {
    // The static runs the registration once per process and keeps its result, so later browsers
    // reuse the class.
    static const bool registered = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = &BrowserProcedure;
        windowClass.lpszClassName = kBrowserClass;
        return RegisterClassW(&windowClass) != 0;
    }();
    return registered;
}

class Browser final : public FolderBrowserSession {
public:
    // A failure leaves m_window null, which Ready() reports; the caller must check it before using
    // the browser. The root folder is selected until something else is.
    explicit Browser(BROWSEINFOW& info) : m_info(info), m_selection{L"/", L"/"} {
        if (!RegisterBrowserClass()) return;
        m_window = CreateWindowExW(0, kBrowserClass, info.lpszTitle ? info.lpszTitle : L"", WS_POPUP | WS_CAPTION, 0,
                                   0, 400, 300, info.hwndOwner, nullptr, nullptr, nullptr);
        if (!m_window) return;
        // Ties the window to this object. Messages sent during creation come before this line,
        // find no browser and go to DefWindowProcW.
        SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        if (info.ulFlags & BIF_STATUSTEXT) {
            CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 8, 8, 380, 16, m_window,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kStatusId)), nullptr, nullptr);
        }
        if (info.ulFlags & BIF_EDITBOX) {
            CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 8, 268, 380, 20, m_window,
                            reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kEditId)), nullptr, nullptr);
        }
    }
    ~Browser() override {
        if (m_window) DestroyWindow(m_window);
    }
    Browser(const Browser&) = delete;
    Browser& operator=(const Browser&) = delete;

    bool Ready() const { return m_window != nullptr; }
    HWND Window() const override { return m_window; }
    const std::wstring& RequestedSelection() const override { return m_requested; }
    const std::wstring& StatusText() const override { return m_status; }

    void Initialize() { Event(BFFM_INITIALIZED, 0); }
    void Select(const std::wstring& path) override {
        // Stored before the event, because the callback gets a pointer to m_selection itself. The
        // item stays the browser's: the next selection overwrites it, and the callback must not
        // free it.
        m_selection = ITEMIDLIST{path, DisplayNameOf(path)};
        Event(BFFM_SELCHANGED, reinterpret_cast<LPARAM>(&m_selection));
    }
    void SelectVirtualFolder(const std::wstring& displayName) override {
        // The empty path marks a folder outside the file system; SHGetPathFromIDListW returns
        // FALSE for it.
        m_selection = ITEMIDLIST{std::wstring(), displayName};
        Event(BFFM_SELCHANGED, reinterpret_cast<LPARAM>(&m_selection));
    }
    // True means that the callback wants the browser kept open. Without BIF_VALIDATE the callback
    // is not asked, and the result is false.
    bool TypeInvalidName(const std::wstring& text) override {
        if (!(m_info.ulFlags & BIF_VALIDATE)) return false;
        return Event(BFFM_VALIDATEFAILEDW, reinterpret_cast<LPARAM>(text.c_str())) != 0;
    }

    // What the callback asks of the browser's window.
    void RequestSelection(std::wstring path) {
        m_requested = std::move(path);
        // The requested folder becomes the selection at once, without a BFFM_SELCHANGED from here.
        // With a chooser there is no dialog to move, so m_dialog is null.
        m_selection = ITEMIDLIST{m_requested, DisplayNameOf(m_requested)};
        if (m_dialog) m_dialog->setDirectory(ToQString(m_requested));
    }
    void SetStatus(std::wstring text) {
        m_status = std::move(text);
        // The control exists only with BIF_STATUSTEXT; the text is remembered either way for
        // StatusText().
        if (HWND status = GetDlgItem(m_window, kStatusId)) SetWindowTextW(status, m_status.c_str());
    }

    bool AskWithQt();
    // pszDisplayName must have room for MAX_PATH characters, as longer names are cut to MAX_PATH -
    // 1 plus the NUL. The returned item is a copy, so it outlives the browser and belongs to the
    // caller.
    PIDLIST_ABSOLUTE Chosen() {
        const std::wstring& name = m_selection.displayName;
        if (m_info.pszDisplayName) {
            const std::size_t count = std::min<std::size_t>(name.size(), MAX_PATH - 1);
            std::copy_n(name.begin(), count, m_info.pszDisplayName);
            m_info.pszDisplayName[count] = L'\0';
        }
        m_info.iImage = 0;
        return new ITEMIDLIST(m_selection);
    }

private:
    int Event(UINT event, LPARAM lParam) {
        // Without a callback each event counts as answered with 0.
        return m_info.lpfn ? m_info.lpfn(m_window, event, lParam, m_info.lParam) : 0;
    }

    BROWSEINFOW& m_info;
    HWND m_window = nullptr;
    ITEMIDLIST m_selection;
    std::wstring m_requested;
    std::wstring m_status;
    // Points to the local dialog of AskWithQt and is null outside its run.
    QFileDialog* m_dialog = nullptr;
};

LRESULT CALLBACK BrowserProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* browser = reinterpret_cast<Browser*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (browser && message == BFFM_SETSELECTIONW) {
        // wParam tells what lParam points to: nonzero for a path text, zero for an ITEMIDLIST. A
        // null lParam is ignored.
        if (wParam && lParam) {
            browser->RequestSelection(reinterpret_cast<const wchar_t*>(lParam));
        } else if (lParam) {
            browser->RequestSelection(reinterpret_cast<const ITEMIDLIST*>(lParam)->path);
        }
        return 0;
    }
    if (browser && message == BFFM_SETSTATUSTEXTW) {
        browser->SetStatus(lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"");
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Qt's own directory dialog, modal for the application. A typed name that
// is no folder goes to the callback, which may keep the browser open.
bool Browser::AskWithQt() {
    QWidget* parent = m_info.hwndOwner ? WidgetOfWindow(GetAncestor(m_info.hwndOwner, GA_ROOT)) : nullptr;
    QFileDialog dialog(parent, ToQString(m_info.lpszTitle));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    // Set before Initialize, so that a folder requested in answer to BFFM_INITIALIZED already
    // moves the dialog.
    m_dialog = &dialog;
    Initialize();
    // Connected after Initialize, so the callback hears BFFM_INITIALIZED before a selection
    // reported from here.
    QObject::connect(&dialog, &QFileDialog::currentChanged, [this](const QString& path) {
        if (QFileInfo(path).isDir()) Select(path.toStdWString());
    });
    bool chosen = false;
    // Each round shows the same dialog again. It ends on cancel, on an existing folder, or on a
    // bad name that the callback does not ask to correct.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted) break;
        const QString path = dialog.selectedFiles().value(0);
        if (QFileInfo(path).isDir()) {
            // Reports the accepted folder even if it was highlighted before, so that m_selection
            // holds it when Chosen() copies it.
            Select(path.toStdWString());
            chosen = true;
            break;
        }
        if (!TypeInvalidName(path.toStdWString())) break;
    }
    m_dialog = nullptr;
    return chosen;
}

}  // namespace

FolderBrowserChooser SetFolderBrowserChooser(FolderBrowserChooser chooser) {
    return std::exchange(InstalledChooser(), std::move(chooser));
}

}  // namespace tresk::ui

PIDLIST_ABSOLUTE SHBrowseForFolderW(BROWSEINFOW* info) {
    using namespace tresk::ui;
    // The application is needed even with a chooser, because the browser creates its own window in
    // both cases.
    if (!info || !EnsureApplication()) return nullptr;
    Browser browser(*info);
    if (!browser.Ready()) return nullptr;
    bool chosen = false;
    if (const FolderBrowserChooser& chooser = InstalledChooser()) {
        // The chooser path sends the event here; AskWithQt sends it itself once its dialog exists.
        browser.Initialize();
        chosen = chooser(browser);
    } else {
        chosen = browser.AskWithQt();
    }
    return chosen ? browser.Chosen() : nullptr;
}

// The buffer must hold MAX_PATH characters. It is emptied first, so a refused item leaves an empty
// text. A path of MAX_PATH or more characters is refused, not cut, since its NUL would not fit.
BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE item, wchar_t* path) {
    if (!path) return FALSE;
    path[0] = L'\0';
    if (!item || item->path.empty() || item->path.size() >= MAX_PATH) return FALSE;
    std::copy(item->path.begin(), item->path.end(), path);
    path[item->path.size()] = L'\0';
    return TRUE;
}

// For items returned by SHBrowseForFolderW, which come from new; null is allowed and does nothing.
void ILFree(LPITEMIDLIST item) { delete item; }
