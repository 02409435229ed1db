// Image lists over the layer's bitmaps: the images of a list lie side by
// side in one bitmap of 32-bit premultiplied pixels.
#include <tresk/platform/ui/gdi/ImageList.h>

#include <QPainter>

#include <memory>

#include <tresk/platform/ui/gdi/GdiObjects.h>
#include <tresk/platform/ui/window/HandleTable.h>

namespace tresk::ui {
namespace {

// Keeps each image list as a record behind a handle, with its images side by side in one strip,
// found at index times width. Adding images paints a longer strip and puts it in the old one's
// place; drawing and copying take one cell out of it. The calls look their handle up in one shared
// table and give their failure value when it is not there. CImageList owns one such handle and
// passes its calls on to these functions.
struct ImageListRecord {
    int width = 0;
    int height = 0;
    bool masked = false;
    int count = 0;
    // The strip of images; null while the list is empty.
    HBITMAP strip = nullptr;
};

using ImageListTable = HandleTable<HIMAGELIST, ImageListRecord>;

// Allocated once and not freed, so a CImageList of static lifetime can still destroy its list
// while the program exits.
ImageListTable& Lists() {
    static auto* table = new ImageListTable(0x50010);
    return *table;
}

}  // namespace
}  // namespace tresk::ui

using namespace tresk::ui;

// Of the flags only ILC_MASK is recorded, and no strip exists until the first images are added.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int, int) {
    if (cx < 1 || cy < 1) return nullptr;
    auto record = std::make_shared<ImageListRecord>();
    record->width = cx;
    record->height = cy;
    record->masked = (flags & ILC_MASK) != 0;
    return Lists().Lock().Add(std::move(record));
}

BOOL ImageList_Destroy(HIMAGELIST list) {
    const auto record = Lists().Lock().Remove(list);
    if (!record) return FALSE;
    if (record->strip) ::DeleteObject(record->strip);
    return TRUE;
}

int ImageList_AddMasked(HIMAGELIST list, HBITMAP bitmap, COLORREF maskColor) {
    const auto record = Lists().Lock().Find(list);
    const auto source = FindBitmap(bitmap);
    if (!record || !source || source->image.width() < record->width) return -1;
    QImage added = source->image.convertToFormat(QImage::Format_ARGB32);
    if (record->masked) {
        // COLORREF keeps red in its low byte, QRgb in its third: RGB(255, 0, 0) is 0x000000FF and
        // becomes 0xFFFF0000. RGB_MASK takes alpha out of the comparison.
        const QRgb mask = qRgb(GetRValue(maskColor), GetGValue(maskColor), GetBValue(maskColor));
        for (int y = 0; y < added.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(added.scanLine(y));
            for (int x = 0; x < added.width(); ++x) {
                if ((line[x] & RGB_MASK) == (mask & RGB_MASK)) line[x] = 0;
            }
        }
    }
    // Columns that fill no whole image are dropped: a bitmap 40 wide gives 2 pieces of 16. With 3
    // images present, the new strip is 5 * 16 = 80 wide and the pieces start at x = 48.
    const int pieces = added.width() / record->width;
    const int first = record->count;
    QImage strip(record->width * (first + pieces), record->height, QImage::Format_ARGB32_Premultiplied);
    strip.fill(0);
    QPainter painter(&strip);
    if (const auto old = FindBitmap(record->strip)) painter.drawImage(0, 0, old->image);
    painter.drawImage(QRect(first * record->width, 0, pieces * record->width, record->height), added,
                      QRect(0, 0, pieces * record->width, record->height));
    painter.end();
    const HBITMAP replaced = AddBitmap(std::make_shared<Bitmap>(Bitmap{strip, {}}));
    if (!replaced) return -1;
    // The old strip goes only after the new one has its handle, so a failure above leaves the list
    // as it was.
    if (record->strip) ::DeleteObject(record->strip);
    record->strip = replaced;
    record->count = first + pieces;
    return first;
}

int ImageList_GetImageCount(HIMAGELIST list) {
    const auto record = Lists().Lock().Find(list);
    return record ? record->count : 0;
}

BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy) {
    const auto record = Lists().Lock().Find(list);
    if (!record || !cx || !cy) return FALSE;
    *cx = record->width;
    *cy = record->height;
    return TRUE;
}

BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT) {
    const auto record = Lists().Lock().Find(list);
    // An empty list has count 0 and fails here too, so its null strip is not drawn.
    if (!record || index < 0 || index >= record->count) return FALSE;
    return DrawBitmap(hdc, record->strip, QRectF(x, y, record->width, record->height),
                      QRectF(index * record->width, 0, record->width, record->height), BitmapBlend::Alpha);
}

QImage tresk::ui::ImageListPicture(HIMAGELIST list, int index) {
    const auto record = Lists().Lock().Find(list);
    if (!record || index < 0 || index >= record->count) return {};
    return BitmapImage(record->strip).copy(index * record->width, 0, record->width, record->height);
}

CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int grow) {
    if (m_hImageList) return FALSE;
    m_hImageList = ImageList_Create(cx, cy, flags, initial, grow);
    return m_hImageList ? TRUE : FALSE;
}

BOOL CImageList::DeleteImageList() {
    if (!m_hImageList) return FALSE;
    const BOOL deleted = ImageList_Destroy(m_hImageList);
    // Cleared even when destroying failed, so that Create works again and a second delete answers
    // FALSE.
    m_hImageList = nullptr;
    return deleted;
}
