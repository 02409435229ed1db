// The dropped list of a combo box: Qt's popup container of its view.
#include <tresk/platform/ui/controls/DroppedList.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>

#include <tresk/platform/ui/controls/ControlSupport.h>

namespace tresk::ui {
namespace {

// Reads and sets the place of a combo box's popup and finds the screen nearest to a point. The
// popup functions go from the handle to the QComboBox and on to the window holding its view, and
// fail when the handle has no such widget.
QWidget* PopupOf(HWND combo) {
    auto* widget = WidgetOf<QComboBox>(combo);
    return widget ? widget->view()->window() : nullptr;
}

// QRect::right() is left + width - 1, so the edges are summed from the size: left 10 and width 5
// give 15.
RECT RectOf(const QRect& rect) { return RECT{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()}; }

}  // namespace

bool DroppedListRect(HWND combo, RECT* rect) {
    QWidget* popup = PopupOf(combo);
    if (!popup || !rect) return false;
    *rect = RectOf(popup->geometry());
    return true;
}

bool MoveDroppedList(HWND combo, const RECT& rect) {
    QWidget* popup = PopupOf(combo);
    if (!popup) return false;
    popup->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    return true;
}

RECT MonitorRectNear(POINT point) {
    const QPoint at(point.x, point.y);
    QScreen* nearest = QGuiApplication::primaryScreen();
    qint64 best = -1;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        // Zero inside the screen's span; for columns 0 to 1919, x = 1930 gives 11.
        const int dx = std::max({area.left() - at.x(), 0, at.x() - area.right()});
        const int dy = std::max({area.top() - at.y(), 0, at.y() - area.bottom()});
        const qint64 distance = static_cast<qint64>(dx) * dx + static_cast<qint64>(dy) * dy;
        if (best < 0 || distance < best) {
            best = distance;
            nearest = screen;
        }
    }
    return nearest ? RectOf(nearest->geometry()) : RECT{0, 0, 0, 0};
}

}  // namespace tresk::ui
