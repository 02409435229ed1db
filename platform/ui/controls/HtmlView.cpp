// CHtmlView over a QTextBrowser that fills the window's widget and follows
// its size.
#include <tresk/platform/ui/controls/HtmlView.h>

#include <QEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>

#include <tresk/platform/ui/window/QtText.h>
#include <tresk/platform/ui/window/WindowStyles.h>
#include <tresk/platform/ui/window/WindowWidget.h>

namespace {

// Keeps the browser as large as the window it sits in.
class FollowSize : public QObject {
public:
    explicit FollowSize(QWidget* browser) : m_browser(browser) {}
    // Returns false so that the host still handles its own resize.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && m_browser) m_browser->setGeometry(static_cast<QWidget*>(watched)->rect());
        return false;
    }

private:
    QPointer<QWidget> m_browser;
};

// Turns an address into a local file URL, or an empty URL when it has another scheme. A one-letter
// scheme is taken for a drive letter: "C:\a.htm" parses with scheme "c" and is kept as a path,
// while an "http" address is refused.
QUrl LocalFileUrl(const CString& url) {
    const QString text = tresk::ui::ToQString(url.View());
    const QUrl parsed(text);
    if (parsed.isLocalFile()) return parsed;
    if (!parsed.scheme().isEmpty() && parsed.scheme().size() > 1) return QUrl();
    return QUrl::fromLocalFile(text);
}

}  // namespace

// The host widget owns the browser as its Qt parent and may delete it first, hence the QPointer;
// the follower belongs to this state.
struct CHtmlView::State {
    QPointer<QTextBrowser> browser;
    std::unique_ptr<FollowSize> follower;
    CString location;
};

CHtmlView::CHtmlView() : m_state(std::make_unique<State>()) {}

CHtmlView::~CHtmlView() {
    if (m_state->browser) delete m_state->browser.data();
}

BOOL CHtmlView::Create(const wchar_t* lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    if (!CWnd::Create(nullptr, lpszWindowName, dwStyle | WS_CHILD | WS_VISIBLE, rect, pParentWnd, nID)) return FALSE;
    QWidget* host = tresk::ui::WidgetOfWindow(m_hWnd);
    if (!host) return FALSE;
    auto* browser = new QTextBrowser(host);
    browser->setFrameShape(QFrame::NoFrame);
    browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    browser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Clicked links are not followed; the page changes through Navigate2.
    browser->setOpenLinks(false);
    // The filter reacts to later resizes only, so the first size is set here.
    browser->setGeometry(host->rect());
    browser->show();
    m_state->browser = browser;
    m_state->follower = std::make_unique<FollowSize>(browser);
    host->installEventFilter(m_state->follower.get());
    return TRUE;
}

// The address is stored before anything can fail, so GetLocationURL returns it even when there is
// no browser yet or the address is refused. A null address counts as empty.
void CHtmlView::Navigate2(const wchar_t* url) {
    m_state->location = url ? url : L"";
    if (!m_state->browser) return;
    const QUrl address = LocalFileUrl(m_state->location);
    if (address.isEmpty()) {
        m_state->browser->clear();
        return;
    }
    m_state->browser->setSource(address);
}

CString CHtmlView::GetLocationURL() const { return m_state->location; }
