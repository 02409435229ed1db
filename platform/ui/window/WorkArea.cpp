// Work areas from the Qt screens' available geometry.
#include <tresk/platform/ui/window/WorkArea.h>

#include <QGuiApplication>
#include <QScreen>

namespace tresk::ui {

RECT WorkAreaNearest(POINT point) {
    QScreen* screen = QGuiApplication::screenAt(QPoint(point.x, point.y));
    if (!screen) screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    return RECT{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

}  // namespace tresk::ui
