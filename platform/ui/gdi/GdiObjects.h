// The layer's table of drawing objects and device contexts behind the GDI
// handles. Internal to the window layer.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QRectF>

#include <memory>
#include <optional>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/gdi/Gdi.h>
#include <tresk/platform/ui/gdi/ImageList.h>

namespace tresk::ui {

// The family of the installed font that stands in for a face the interface
// names (Liberation Sans for Arial); other faces are their own family.
QString FamilyOf(const wchar_t* face);
// The Qt font of a font handle with its metrics, made at the font's first
// use; the stock system font's for other handles.
struct MeasuredFont {
    QFont font;
    QFontMetrics metrics;
    TEXTMETRICW textMetrics;
};
std::shared_ptr<const MeasuredFont> MeasuredFontOf(HFONT font);
// The Qt font of a font handle; the stock system font for other handles.
TRESK_TESTABLE QFont QtFontOf(HFONT font);
// The metrics the layer reports for a Qt font.
TEXTMETRICW TextMetricsOf(const QFont& font);
// The framework's average character width and height of a font (the dialog
// base units of a template font).
TRESK_TESTABLE SIZE AverageCharSize(const QFont& font);
bool IsFont(HGDIOBJ object);

// What a pen or a brush draws with.
struct PenOrBrush {
    COLORREF color;
    int width;
    bool invisible;
};
// The pen (OBJ_PEN) or brush (OBJ_BRUSH) of a handle; none for a handle of
// another kind.
std::optional<PenOrBrush> FindTool(HGDIOBJ object, UINT kind);
// Whether a device context has the object selected (so it must not go).
bool IsSelectedSomewhere(HGDIOBJ object);

// The pixels behind a bitmap handle: 32 bits each, premultiplied with their
// alpha when the bitmap has an alpha channel, else opaque; the colour table
// of the file a bitmap was read from when that was indexed.
struct Bitmap {
    QImage image;
    QList<QRgb> colorTable;
};

// A new bitmap handle for the pixels; null for a null image.
HBITMAP AddBitmap(std::shared_ptr<Bitmap> bitmap);
// The pixels of a bitmap handle, null for any other handle. The stock bitmap
// of memory device contexts is none.
std::shared_ptr<Bitmap> FindBitmap(HGDIOBJ object);
bool IsBitmap(HGDIOBJ object);
// A copy of a bitmap's pixels as they are now; a null image for any other
// handle.
TRESK_TESTABLE QImage BitmapImage(HBITMAP bitmap);
// The picture of image `index` of an image list; a null image when the list
// or the index names none.
QImage ImageListPicture(HIMAGELIST list, int index);
// The bitmap a memory device context holds before another is selected.
HBITMAP StockBitmap();

// How DrawBitmap puts the pixels onto the target: copied as they are,
// blended with their (premultiplied) alpha, or copied except where they have
// the key colour.
enum class BitmapBlend { Copy, Alpha, KeyColor };

// Draws the `source` part of the bitmap stretched into `target` on a device
// context that draws (FALSE for unknown handles or empty rectangles), at
// `opacity` (1 opaque).
BOOL DrawBitmap(HDC hdc, HBITMAP bitmap, const QRectF& target, const QRectF& source, BitmapBlend blend,
                QRgb keyColor = 0, qreal opacity = 1.0);
// Fills the rectangle with a colour on a device context that draws.
BOOL FillRectangle(HDC hdc, const RECT& rect, COLORREF color);

}  // namespace tresk::ui
