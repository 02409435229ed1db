// The "SysTabControl32" class on QTabBar, above a panel drawn in the style's
// tab-widget frame. The control keeps its items' parameters; Qt shows the
// texts. A click on a tab asks the parent first (TCN_SELCHANGING), which may
// keep the tab selected that is, and tells it afterwards (TCN_SELCHANGE);
// selecting a tab by message tells nobody.
#include <tresk/platform/ui/controls/TabCtrl.h>

#include <QPainter>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QWidget>

#include <vector>

#include <tresk/platform/ui/controls/ControlSupport.h>
#include <tresk/platform/ui/window/WindowClass.h>
#include <tresk/platform/ui/window/WindowStyles.h>

namespace tresk::ui {
namespace {

// The space between the panel's frame and its display area.
constexpr int kPanelMargin = 4;

// A row of tabs at the top, with the panel's frame painted below it. The bar is a Qt child and is
// deleted with this widget. It starts at x = 2 and is 4 pixels narrower than the widget, leaving 2
// free on each side; Insert repeats that width and must agree with resizeEvent.
class TabControlWidget : public QWidget {
public:
    explicit TabControlWidget(QWidget* parent) : QWidget(parent), m_tabs(new QTabBar(this)) {
        // The bar draws no base line, since paintEvent draws the whole frame.
        m_tabs->setDrawBase(false);
        m_tabs->setExpanding(false);
        // Focus belongs to the outer widget, whose policy MakeTabWidget sets.
        m_tabs->setFocusPolicy(Qt::NoFocus);
        m_tabs->move(2, 0);
    }
    QTabBar& Tabs() { return *m_tabs; }
    // An empty bar is measured by its font instead of its size hint, so the height can change when
    // the first tab arrives.
    int RowHeight() const { return m_tabs->count() ? m_tabs->sizeHint().height() : m_tabs->fontMetrics().height() + 8; }

protected:
    void resizeEvent(QResizeEvent*) override { m_tabs->resize(std::max(0, width() - 4), RowHeight()); }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QStyleOptionTabWidgetFrame frame;
        frame.initFrom(this);
        // Begins one pixel above the row's lower edge so that tabs and frame overlap. With a row
        // of 24 in a widget of height 100 it starts at 23 and is 77 high, still ending at 100.
        frame.rect = QRect(0, RowHeight() - 1, width(), height() - RowHeight() + 1);
        frame.shape = QTabBar::RoundedNorth;
        frame.tabBarSize = m_tabs->size();
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
    }

private:
    QTabBar* m_tabs;
};

// Entry i belongs to tab i of the bar. Each insertion and removal must change both alike, because
// GetItem and SetItem check an index against the bar's count only.
struct TabState : WindowExtension {
    std::vector<LPARAM> parameters;
};

// Turns a window rectangle into its display area, or back when fromDisplay is set. With a row of
// 24, (0, 0, 200, 100) becomes (4, 28, 196, 96), and the reverse call restores it.
RECT DisplayArea(TabControlWidget& widget, RECT rect, bool fromDisplay) {
    const int top = widget.RowHeight() + kPanelMargin;
    const int sign = fromDisplay ? -1 : 1;
    rect.left += sign * kPanelMargin;
    rect.right -= sign * kPanelMargin;
    rect.bottom -= sign * kPanelMargin;
    rect.top += sign * top;
    return rect;
}

LRESULT Insert(TabControlWidget& widget, TabState& state, int index, const TCITEMW* item) {
    if (!item || index < 0) return -1;
    // An index past the end appends: 10 with three tabs becomes 3, and that is the index returned.
    index = std::min(index, widget.Tabs().count());
    const CString text = (item->mask & TCIF_TEXT) && item->pszText ? CString(item->pszText) : CString();
    widget.Tabs().insertTab(index, ToQString(text.View()));
    // A value is stored even when the item brings none, to keep the parameters in step with the
    // tabs.
    state.parameters.insert(state.parameters.begin() + index, (item->mask & TCIF_PARAM) ? item->lParam : 0);
    // Adding a tab does not resize the control, so resizeEvent does not run; the bar is fitted
    // here in case the row's height has changed.
    widget.Tabs().resize(std::max(0, widget.width() - 4), widget.RowHeight());
    widget.update();
    return index;
}

LRESULT GetItem(TabControlWidget& widget, const TabState& state, int index, TCITEMW* item) {
    if (!item || index < 0 || index >= widget.Tabs().count()) return FALSE;
    // Only the fields named in the mask are filled. A negative cchTextMax counts as 0, as it would
    // turn into a huge size when converted.
    if (item->mask & TCIF_TEXT) {
        CopyToBuffer(FromQString(widget.Tabs().tabText(index)), item->pszText,
                     item->cchTextMax > 0 ? static_cast<std::size_t>(item->cchTextMax) : 0);
    }
    if (item->mask & TCIF_PARAM) item->lParam = state.parameters[static_cast<std::size_t>(index)];
    return TRUE;
}

LRESULT SetItem(TabControlWidget& widget, TabState& state, int index, const TCITEMW* item) {
    if (!item || index < 0 || index >= widget.Tabs().count()) return FALSE;
    // A null text leaves the tab's label as it is, even with TCIF_TEXT set.
    if ((item->mask & TCIF_TEXT) && item->pszText) widget.Tabs().setTabText(index, ToQString(std::wstring_view(item->pszText)));
    if (item->mask & TCIF_PARAM) state.parameters[static_cast<std::size_t>(index)] = item->lParam;
    return TRUE;
}

// A click on another tab than the selected one.
void ClickTab(HWND control, TabControlWidget& widget, LPARAM point) {
    // The point is packed as two signed 16-bit halves in the control's coordinates; the casts keep
    // negative values. With the bar at (2, 0), a click at (52, 10) is tested at (50, 10).
    const QPoint inTabs = QPoint(static_cast<SHORT>(LOWORD(point)), static_cast<SHORT>(HIWORD(point))) - widget.Tabs().pos();
    const int index = widget.Tabs().tabAt(inTabs);
    // No tab lies under the point, or it is the selected one: the parent hears nothing.
    if (index < 0 || index == widget.Tabs().currentIndex()) return;
    NMHDR header{};
    // A result other than 0 from the parent refuses the change.
    if (NotifyParentOf(control, TCN_SELCHANGING, header)) return;
    // The parent's handler may have destroyed the control, and then the widget reference must not
    // be touched again.
    if (!IsWindow(control)) return;
    // Selected before TCN_SELCHANGE is sent, so a parent that asks for the current tab in its
    // handler gets the new one.
    widget.Tabs().setCurrentIndex(index);
    NotifyParentOf(control, TCN_SELCHANGE, header);
}

LRESULT TabProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* widget = WidgetOf<TabControlWidget>(control);
    auto* state = ExtensionOf<TabState>(control);
    // The widget and its state are both needed below; while either is absent, messages get the
    // default handling.
    if (!widget || !state) return DefWindowProcW(control, message, wParam, lParam);
    // Read for all messages but meaningful only for those that carry an index. The signed cast
    // keeps -1 as -1, which the range checks then reject.
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    QTabBar& tabs = widget->Tabs();
    switch (message) {
    case TCM_GETITEMCOUNT: return tabs.count();
    case TCM_INSERTITEMW: return Insert(*widget, *state, index, reinterpret_cast<const TCITEMW*>(lParam));
    case TCM_GETITEMW: return GetItem(*widget, *state, index, reinterpret_cast<TCITEMW*>(lParam));
    case TCM_SETITEMW: return SetItem(*widget, *state, index, reinterpret_cast<const TCITEMW*>(lParam));
    case TCM_DELETEITEM: {
        if (index < 0 || index >= tabs.count()) return FALSE;
        tabs.removeTab(index);
        // Removes the same position as in the bar, so later tabs keep their own parameters.
        state->parameters.erase(state->parameters.begin() + index);
        return TRUE;
    }
    case TCM_DELETEALLITEMS:
        while (tabs.count()) tabs.removeTab(0);
        state->parameters.clear();
        return TRUE;
    case TCM_GETCURSEL: return tabs.currentIndex();
    case TCM_SETCURSEL: {
        if (index < 0 || index >= tabs.count()) return -1;
        // Read before the change, because the sender gets the previous index back: -1 when no tab
        // was selected, the same value as for a bad index.
        const int previous = tabs.currentIndex();
        tabs.setCurrentIndex(index);
        return previous;
    }
    case TCM_ADJUSTRECT:
        // A wParam other than 0 asks for the window rectangle around a display area, 0 for the
        // area inside a window.
        if (auto* rect = reinterpret_cast<RECT*>(lParam)) *rect = DisplayArea(*widget, *rect, wParam != 0);
        return 0;
    case WM_LBUTTONDOWN:
        ClickTab(control, *widget, lParam);
        return 0;
    default:
        return DefWindowProcW(control, message, wParam, lParam);
    }
}

QWidget* MakeTabWidget(WindowRecord& record, QWidget* parent) {
    // The state has to be in place before TabProcedure can handle any tab message.
    record.extension = std::make_unique<TabState>();
    auto* widget = new TabControlWidget(parent);
    // WS_TABSTOP makes the control reachable with the Tab key as well as by a click; without it
    // only a click gives it focus.
    widget->setFocusPolicy((record.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    return widget;
}

}  // namespace

WindowClass TabControlClass() {
    WindowClass tabClass;
    tabClass.name = WC_TABCONTROL;
    tabClass.style = CS_DBLCLKS;
    // The procedure casts to the widget and state types that MakeTabWidget creates, so the two
    // must be changed together.
    tabClass.procedure = TabProcedure;
    tabClass.createWidget = MakeTabWidget;
    return tabClass;
}

}  // namespace tresk::ui
