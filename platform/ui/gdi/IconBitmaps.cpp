// Icons drawn into images over a background colour.
#include <tresk/platform/ui/gdi/IconBitmaps.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstring>

#include <tresk/platform/ui/gdi/IconImage.h>

namespace tresk::ui {

// Paints an icon over a solid background on an off-screen canvas and copies the rows into a newly
// created 32-bit image; an unknown icon or a size below 1 returns before the image's old bitmap is
// touched.
bool DrawIconIntoImage(HICON icon, int cx, int cy, COLORREF background, CImage& image) {
    QImage picture = IconImage(icon);
    if (picture.isNull()) picture = SystemIconImage(icon, std::max(cx, cy));
    if (picture.isNull() || cx < 1 || cy < 1) return false;
    QImage canvas(cx, cy, QImage::Format_ARGB32);
    canvas.fill(QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, cx, cy), picture);
    }
    // Create refuses while a bitmap is there, so the old one has to go first.
    image.Destroy();
    if (!image.Create(cx, cy, 32)) return false;
    auto* bits = static_cast<unsigned char*>(image.GetBits());
    const int pitch = image.GetPitch();
    for (int y = 0; y < cy; ++y) {
        // Row by row, since the image's pitch need not equal the canvas's.
        std::memcpy(bits + static_cast<std::ptrdiff_t>(y) * pitch, canvas.constScanLine(y), static_cast<size_t>(cx) * 4);
    }
    return true;
}

}  // namespace tresk::ui
