// Icon handles over QImage, decoded by Qt's icon-file reader.
#include <tresk/platform/ui/gdi/Icons.h>
#include <tresk/platform/ui/gdi/IconImage.h>

#include <QBuffer>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>

#include <memory>

#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/NativePath.h>
#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/gdi/GdiObjects.h>
#include <tresk/platform/ui/gdi/ImageFiles.h>
#include <tresk/platform/ui/window/HandleTable.h>
#include <tresk/platform/ui/window/UiApplication.h>

namespace {

// Turns icon resources, icon files and the icons the system shows for files into pictures kept in
// one handle table. LoadImageW chooses where the bytes come from, NearestImage decodes and scales
// them, and Register trades the result for a handle, which IconImage resolves again until
// DestroyIcon removes it. Bitmap resources take a path of their own and get their handles from
// AddBitmap instead.
constexpr int kDefaultIconSize = 32;

struct IconRecord {
    QImage image;
};

// Built at the first call, so it does not depend on the order in which static objects are
// initialised.
tresk::ui::HandleTable<HICON, const IconRecord>& Table() {
    static tresk::ui::HandleTable<HICON, const IconRecord> table{0x40010};
    return table;
}

HICON Register(QImage image) {
    // Failed decoding arrives here as a null image, so callers need no check of their own.
    if (image.isNull()) return nullptr;
    return Table().Add(std::make_shared<const IconRecord>(IconRecord{std::move(image)}));
}

// The image of the icon file nearest to the size, scaled to it: the smallest
// image at least as large, else the largest.
QImage NearestImage(QIODevice& device, QSize size) {
    QImageReader reader(&device, "ico");
    reader.setDecideFormatFromContent(false);
    QImage best;
    // The reader can report no count; one read is tried even then.
    const int count = std::max(reader.imageCount(), 1);
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i)) break;
        QImage image = reader.read();
        if (image.isNull()) continue;
        const bool large = image.width() >= size.width() && image.height() >= size.height();
        const bool bestLarge = !best.isNull() && best.width() >= size.width() && best.height() >= size.height();
        // For 32 pixels and images of 16, 48 and 64, 16 is taken first, 48 replaces it as the
        // first large enough, and 64 loses to 48. With only 16 and 24, 24 wins and is scaled up.
        // Ties in width keep the earlier image.
        if (best.isNull() || (large && (!bestLarge || image.width() < best.width())) ||
            (!large && !bestLarge && image.width() > best.width())) {
            best = std::move(image);
        }
    }
    if (best.isNull() || best.size() == size) return best;
    return best.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QSize RequestedSize(int cx, int cy) {
    // Each side falls back separately: 0 by 48 becomes 32 by 48.
    return QSize(cx > 0 ? cx : kDefaultIconSize, cy > 0 ? cy : kDefaultIconSize);
}

// A bitmap of the module's bitmap resources, at its own size.
HANDLE LoadBitmapResource(HINSTANCE instance, const wchar_t* name) {
    if (!name || !IS_INTRESOURCE(name)) return nullptr;
    const auto id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(name));
    const auto bytes = tresk::resources::FindBitmapResource(instance, id);
    auto pixels = tresk::ui::DecodeImage({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    if (!pixels) return nullptr;
    return tresk::ui::AddBitmap(std::make_shared<tresk::ui::Bitmap>(std::move(*pixels)));
}

}  // namespace

HANDLE LoadImageW(HINSTANCE instance, const wchar_t* name, UINT type, int cx, int cy, UINT flags) {
    if (type == IMAGE_BITMAP) return LoadBitmapResource(instance, name);
    if (type != IMAGE_ICON || !name) return nullptr;
    const QSize size = RequestedSize(cx, cy);
    if (flags & LR_LOADFROMFILE) {
        // A number in place of the pointer is no path and must not be read as text.
        if (IS_INTRESOURCE(name)) return nullptr;
        const auto native = tresk::files::ResolvedNativePath(name);
        if (!native) return nullptr;
        QFile file(QString::fromStdString(*native));
        if (!file.open(QIODevice::ReadOnly)) return nullptr;
        return Register(NearestImage(file, size));
    }
    if (!IS_INTRESOURCE(name)) return nullptr;
    const auto bytes = tresk::resources::FindIcon(instance, static_cast<UINT>(reinterpret_cast<UINT_PTR>(name)));
    if (bytes.empty()) return nullptr;
    // The array borrows the resource's memory without copying, so `bytes` has to outlive the
    // decoding below.
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return Register(NearestImage(buffer, size));
}

HICON ExtractAssociatedIconW(HINSTANCE, wchar_t* path, WORD* index) {
    // The application must exist before the pixmap below, which Qt cannot make without one.
    if (!path || !tresk::files::Exists(path) || !tresk::ui::EnsureApplication()) return nullptr;
    const auto native = tresk::files::ResolvedNativePath(path);
    if (!native) return nullptr;
    if (index) *index = 0;
    const QIcon icon = QFileIconProvider().icon(QFileInfo(QString::fromStdString(*native)));
    const QSize size(kDefaultIconSize, kDefaultIconSize);
    // QIcon may return a pixmap smaller than asked for; scaling makes it 32 by 32.
    return Register(icon.pixmap(size).toImage().scaled(size));
}

BOOL DestroyIcon(HICON icon) { return Table().Remove(icon) ? TRUE : FALSE; }

namespace tresk::ui {

QImage IconImage(HICON icon) {
    const auto record = Table().Find(icon);
    // The returned QImage shares the pixels by reference count and stays valid after DestroyIcon.
    return record ? record->image : QImage();
}

}  // namespace tresk::ui
