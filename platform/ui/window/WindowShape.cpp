// Window shapes as Qt widget masks.
#include <tresk/platform/ui/window/WindowShape.h>

#include <QPainterPath>
#include <QPolygon>
#include <QRegion>
#include <QWidget>

#include <tresk/platform/ui/window/WindowWidget.h>

namespace tresk::ui {

// Builds an outline from the rounded body and the optional triangle, flattens it to a polygon with
// whole-number points and sets that as the widget's mask, which clips both painting and mouse
// input.
bool SetWindowShape(HWND hWnd, const RECT& body, int radius, const POINT* triangle) {
    QWidget* widget = WidgetOfWindow(hWnd);
    if (!widget) return false;
    QPainterPath path;
    const QRectF rect(body.left, body.top, body.right - body.left, body.bottom - body.top);
    path.addRoundedRect(rect, radius, radius);
    if (triangle) {
        QPainterPath tail;
        tail.addPolygon(QPolygonF({QPointF(triangle[0].x, triangle[0].y), QPointF(triangle[1].x, triangle[1].y),
                                   QPointF(triangle[2].x, triangle[2].y)}));
        tail.closeSubpath();
        // United rather than just added: under the odd-even fill rule, the overlap of body and
        // tail would become a hole.
        path = path.united(tail);
    }
    const QRegion shape(path.toFillPolygon().toPolygon());
    if (widget->mask() != shape) widget->setMask(shape);
    return true;
}

}  // namespace tresk::ui
