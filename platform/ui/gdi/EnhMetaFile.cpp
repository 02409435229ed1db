// Enhanced metafiles over QPicture: a recording context draws into a picture
// in memory, and playing it draws the picture through the target's painter,
// scaled from its frame to the rectangle.
#include <tresk/platform/ui/gdi/EnhMetaFile.h>

#include <QPicture>

#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include <tresk/platform/ui/gdi/ContextDevice.h>
#include <tresk/platform/ui/gdi/ContextMapping.h>
#include <tresk/platform/ui/window/HandleTable.h>

namespace tresk::ui {
namespace {

// The capabilities a recording answers as its reference device does.
constexpr std::array kReferenceCaps = {TECHNOLOGY,     HORZRES,         VERTRES,        BITSPIXEL,
                                       NUMCOLORS,      LOGPIXELSX,      LOGPIXELSY,     PHYSICALWIDTH,
                                       PHYSICALHEIGHT, PHYSICALOFFSETX, PHYSICALOFFSETY};

// The device behind a recording context. It gathers the drawing in a picture and copies the
// reference's capabilities at construction, so later answers do not need the reference context to
// still exist.
class RecordingDevice : public ContextDevice {
public:
    // A null reference takes the screen's values instead.
    explicit RecordingDevice(HDC reference) {
        for (std::size_t i = 0; i < kReferenceCaps.size(); ++i) {
            m_caps[i] = reference ? GetDeviceCaps(reference, kReferenceCaps[i]) : ScreenDeviceCaps(kReferenceCaps[i]);
        }
    }

    // A capability outside the copied list answers 0.
    int DeviceCaps(int index) const override {
        for (std::size_t i = 0; i < kReferenceCaps.size(); ++i) {
            if (kReferenceCaps[i] == index) return m_caps[i];
        }
        return 0;
    }

    QPicture picture;
    // The caller's frame in hundredths of a millimetre; when empty, the frame is derived from what
    // was drawn.
    std::optional<RECT> frame;

private:
    std::array<int, kReferenceCaps.size()> m_caps{};
};

// A finished recording, held as const so that playing it cannot change it.
struct MetaFile {
    QPicture picture;
    ENHMETAHEADER header;
    // The frame in the reference device's pixels: what fills the rectangle
    // the metafile is played into.
    QRectF source;
};

// The table is allocated once and never destroyed, so handles stay usable while other statics are
// torn down at exit.
HandleTable<HENHMETAFILE, const MetaFile>& MetaFiles() {
    static auto* table = new HandleTable<HENHMETAFILE, const MetaFile>(0x60010);
    return *table;
}

// Multiplies before dividing and rounds to nearest, halves away from zero: 48 pixels at 96 dpi
// give 48 * 2540 / 96 = 1270 hundredths of a millimetre.
LONG Scaled(double value, double numerator, double denominator) {
    return static_cast<LONG>(std::lround(value * numerator / denominator));
}

ENHMETAHEADER HeaderOf(const RecordingDevice& device) {
    ENHMETAHEADER header{};
    header.iType = EMR_HEADER;
    header.nSize = sizeof header;
    header.dSignature = ENHMETA_SIGNATURE;
    header.nVersion = 0x10000;
    header.nBytes = static_cast<DWORD>(device.picture.size()) + sizeof header;
    const QRect drawn = device.picture.boundingRect();
    // QRect edges are inclusive, so a drawing 10 pixels wide from 0 has bounds 0 to 9. An empty
    // picture gets right and bottom before left and top.
    header.rclBounds = drawn.isValid() ? RECTL{drawn.left(), drawn.top(), drawn.right(), drawn.bottom()}
                                       : RECTL{0, 0, -1, -1};
    // At least 1, since both resolutions are divisors below.
    const double dpiX = std::max(1, device.DeviceCaps(LOGPIXELSX));
    const double dpiY = std::max(1, device.DeviceCaps(LOGPIXELSY));
    if (device.frame) {
        header.rclFrame = RECTL{device.frame->left, device.frame->top, device.frame->right, device.frame->bottom};
    } else {
        header.rclFrame = RECTL{Scaled(header.rclBounds.left, 2540, dpiX), Scaled(header.rclBounds.top, 2540, dpiY),
                                Scaled(header.rclBounds.right, 2540, dpiX),
                                Scaled(header.rclBounds.bottom, 2540, dpiY)};
    }
    header.szlDevice = SIZEL{device.DeviceCaps(HORZRES), device.DeviceCaps(VERTRES)};
    // Pixels to millimetres by way of inches: 1920 pixels at 96 dpi give 508.
    header.szlMillimeters = SIZEL{Scaled(header.szlDevice.cx, 25.4, dpiX), Scaled(header.szlDevice.cy, 25.4, dpiY)};
    return header;
}

// Without a frame the drawn bounds are already pixels and serve as they are. With one, this
// reverses the header's conversion: a frame 2540 wide at 96 dpi is 96 pixels.
QRectF SourceOf(const RecordingDevice& device, const ENHMETAHEADER& header) {
    if (!device.frame) {
        const RECTL& b = header.rclBounds;
        return QRectF(b.left, b.top, b.right - b.left, b.bottom - b.top);
    }
    const double dpiX = std::max(1, device.DeviceCaps(LOGPIXELSX));
    const double dpiY = std::max(1, device.DeviceCaps(LOGPIXELSY));
    const RECT& f = *device.frame;
    return QRectF(f.left * dpiX / 2540, f.top * dpiY / 2540, (f.right - f.left) * dpiX / 2540,
                  (f.bottom - f.top) * dpiY / 2540);
}

}  // namespace
}  // namespace tresk::ui

using namespace tresk::ui;

// Both strings are ignored, as the recording stays in memory. The context returned must go to
// CloseEnhMetaFile to become a metafile.
HDC CreateEnhMetaFileW(HDC reference, LPCWSTR, const RECT* bounds, LPCWSTR) {
    // A reference that reports no horizontal resolution is refused, while a null one is allowed
    // and means the screen.
    if (reference && GetDeviceCaps(reference, LOGPIXELSX) == 0) return nullptr;
    auto device = std::make_shared<RecordingDevice>(reference);
    if (bounds) device->frame = *bounds;
    const HDC hdc = AddDeviceContext(device);
    if (!hdc) return nullptr;
    if (!BeginDrawing(hdc, device->picture)) {
        // The context is already registered here, so it has to be removed before failing.
        DeleteDC(hdc);
        return nullptr;
    }
    return hdc;
}

// Ends the recording and consumes its context. A context of another kind returns null and is left
// untouched.
HENHMETAFILE CloseEnhMetaFile(HDC hdc) {
    const auto device = std::dynamic_pointer_cast<RecordingDevice>(DeviceOf(hdc));
    if (!device) return nullptr;
    // The painter must finish before the header is built, because the picture's size and bounds
    // are read from it. The local shared pointer keeps the device alive past DeleteDC.
    EndDrawing(hdc);
    DeleteDC(hdc);
    const ENHMETAHEADER header = HeaderOf(*device);
    return MetaFiles().Add(
        std::make_shared<const MetaFile>(MetaFile{device->picture, header, SourceOf(*device, header)}));
}

BOOL PlayEnhMetaFile(HDC hdc, HENHMETAFILE metafile, const RECT* rect) {
    const auto found = MetaFiles().Find(metafile);
    if (!found || !rect || !MappingOf(hdc)) return FALSE;
    const auto painter = PainterOf(hdc);
    // With valid arguments but no painter there is nothing to draw on, which counts as success.
    if (!painter) return TRUE;
    const QRectF& source = found->source;
    painter->save();
    // Qt applies the latest transform first, so a point is moved by the source origin, scaled,
    // then moved to the rectangle. With a source 96 wide from 10 and a rectangle 192 wide from
    // 100, x = 58 lands at (58 - 10) * 2 + 100 = 196.
    painter->translate(rect->left, rect->top);
    // A frame of no width or height is one unit, so that a single point
    // still lands in the rectangle.
    painter->scale((rect->right - rect->left) / std::max(source.width(), 1.0),
                   (rect->bottom - rect->top) / std::max(source.height(), 1.0));
    painter->translate(-source.left(), -source.top());
    // Qt plays a picture scaled by the target device's resolution over the
    // picture's; the recording is in device units already.
    const QPaintDevice* device = painter->device();
    // The inverse factor cancels Qt's own: a 96 dpi picture on a 192 dpi target is halved here and
    // doubled by drawPicture. A device without a resolution skips this, avoiding a division by
    // zero.
    if (device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0) {
        painter->scale(static_cast<double>(found->picture.logicalDpiX()) / device->logicalDpiX(),
                       static_cast<double>(found->picture.logicalDpiY()) / device->logicalDpiY());
    }
    painter->drawPicture(0, 0, found->picture);
    painter->restore();
    return TRUE;
}

// A null header asks for the size needed, whatever size was passed. A buffer that is too small
// gets 0 and is not written.
UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header) {
    const auto found = MetaFiles().Find(metafile);
    if (!found) return 0;
    if (!header) return sizeof(ENHMETAHEADER);
    if (size < sizeof(ENHMETAHEADER)) return 0;
    *header = found->header;
    return sizeof(ENHMETAHEADER);
}

BOOL DeleteEnhMetaFile(HENHMETAFILE metafile) { return MetaFiles().Remove(metafile) ? TRUE : FALSE; }
