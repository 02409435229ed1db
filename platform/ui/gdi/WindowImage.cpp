// Grabbing a window's widget into an image and a PNG file.
#include <tresk/platform/ui/gdi/WindowImage.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <tresk/platform/ui/window/QtText.h>
#include <tresk/platform/ui/window/WindowRecord.h>

namespace tresk::ui {

QImage GrabWindowImage(HWND hWnd) {
    const WindowPointer record = FindWindowRecord(hWnd);
    if (!record || !record->widget) return QImage();
    QWidget* widget = record->widget;
    // A hidden window is laid out as it would be when shown.
    widget->ensurePolished();
    return widget->grab().toImage();
}

BOOL SaveWindowImage(HWND hWnd, const wchar_t* pngPath) {
    if (!pngPath || !*pngPath) return FALSE;
    const QImage image = GrabWindowImage(hWnd);
    if (image.isNull()) return FALSE;
    QString path = ToQString(pngPath);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return image.save(path, "PNG") ? TRUE : FALSE;
}

}  // namespace tresk::ui
