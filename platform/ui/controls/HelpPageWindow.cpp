// The help window on QTextBrowser.
#include <tresk/platform/ui/controls/HelpPageWindow.h>

#include <sys/stat.h>

#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include <tresk/platform/system/NativePath.h>
#include <tresk/platform/ui/window/QtText.h>
#include <tresk/platform/ui/window/UiApplication.h>

namespace tresk::ui {
namespace {

// Checks that a local HTML page exists, then loads it into one reusable browser window and brings
// it to the front. The window pointer and the shown path are function-local statics shared by the
// functions below. The pointer clears itself when the window is destroyed, so it, not the path,
// tells whether a page is showing.
constexpr int kInitialWidth = 640;
constexpr int kInitialHeight = 480;

// A QPointer because the user can close the window: Qt then deletes it and this reads as null.
QPointer<QTextBrowser>& Window() {
    static QPointer<QTextBrowser> window;
    return window;
}

CString& ShownFile() {
    static CString file;
    return file;
}

// A browser that loads only local files: a link to anything else leads nowhere.
class LocalBrowser : public QTextBrowser {
public:
    // Relative names pass because the base class resolves them against the current page; other
    // non-local addresses yield no data.
    QVariant loadResource(int type, const QUrl& name) override {
        if (!name.isLocalFile() && !name.isRelative()) return QVariant();
        return QTextBrowser::loadResource(type, name);
    }
};

QTextBrowser& MadeWindow() {
    QPointer<QTextBrowser>& window = Window();
    if (!window) {
        window = new LocalBrowser;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setOpenExternalLinks(false);
        window->resize(kInitialWidth, kInitialHeight);
    }
    return *window;
}

}  // namespace

bool ShowHelpPage(const CString& file, const CString& anchor) {
    const auto native = files::ResolvedNativePath(file.View());
    struct stat status;
    // Tested before the window is touched, so a bad path leaves the page shown so far in place.
    if (!native || ::stat(native->c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    if (!EnsureApplication()) return false;
    QTextBrowser& window = MadeWindow();
    QUrl address = QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(*native)));
    if (!anchor.IsEmpty()) address.setFragment(ToQString(anchor.View()));
    window.setSource(address);
    // The page's own title, as help viewers show it; else its file's name.
    window.setWindowTitle(window.documentTitle().isEmpty() ? address.fileName() : window.documentTitle());
    ShownFile() = file;
    window.show();
    window.raise();
    return true;
}

// A user's close leaves the stored path behind, so the window is asked first.
CString ShownHelpPage() { return Window() ? ShownFile() : CString(); }

QWidget* HelpPageWidget() { return Window().data(); }

void CloseHelpPage() {
    if (QPointer<QTextBrowser>& window = Window()) delete window.data();
    ShownFile().Empty();
}

}  // namespace tresk::ui
