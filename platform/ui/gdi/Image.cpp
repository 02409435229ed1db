// CImage over the layer's bitmaps.
#include <tresk/platform/ui/gdi/Image.h>

#include <memory>
#include <string_view>
#include <utility>

#include <tresk/platform/ui/gdi/Gdi.h>
#include <tresk/platform/ui/gdi/GdiObjects.h>
#include <tresk/platform/ui/gdi/ImageFiles.h>

using tresk::ui::Bitmap;

// Owns one bitmap handle and caches its size, depth and alpha flag, while the pixels are looked up
// in the layer's table when needed. Create and Load register new pixels and pass the handle to
// Attach, which fills the cached fields; Destroy resets them. The drawing methods settle the
// blend, key colour and opacity and leave the painting to DrawBitmap. GetDC and ReleaseDC count
// the users of one shared memory context, which Destroy winds down before it deletes the bitmap.
CImage::~CImage() { Destroy(); }

BOOL CImage::Create(int width, int height, int bitsPerPixel, DWORD flags) {
    const bool alpha = (flags & createAlphaChannel) != 0;
    const bool validDepth = bitsPerPixel == 32 || (bitsPerPixel == 24 && !alpha);
    if (m_hBitmap || !validDepth || width <= 0 || height <= 0 ||
        static_cast<long long>(width) * height > tresk::ui::kMaxImagePixels) {
        return FALSE;
    }
    auto bitmap = std::make_shared<Bitmap>();
    bitmap->image = QImage(width, height, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (bitmap->image.isNull()) return FALSE;
    // Opaque black needs its top byte set in the 32-bit format; all zero is transparent black.
    bitmap->image.fill(alpha ? 0x00000000 : 0xFF000000);
    Attach(tresk::ui::AddBitmap(std::move(bitmap)));
    // Attach reports 24 for a bitmap without alpha, so a depth of 32 asked for here has to be set
    // after it.
    if (m_hBitmap) m_nBPP = bitsPerPixel;
    return m_hBitmap ? TRUE : FALSE;
}

HRESULT CImage::Load(const wchar_t* path) {
    // Comes before the checks, so that a failed load leaves no bitmap behind.
    Destroy();
    if (!path) return E_FAIL;
    auto read = tresk::ui::ReadImageFile(path);
    if (!read) return E_FAIL;
    Attach(tresk::ui::AddBitmap(std::make_shared<Bitmap>(std::move(*read))));
    return m_hBitmap ? S_OK : E_FAIL;
}

void CImage::Attach(HBITMAP bitmap) {
    const auto pixels = tresk::ui::FindBitmap(bitmap);
    // Attaching the handle already held must stop here, or Destroy would delete the bitmap being
    // attached. An unknown handle leaves the current bitmap in place.
    if (!pixels || bitmap == m_hBitmap) return;
    Destroy();
    m_hBitmap = bitmap;
    m_nWidth = pixels->image.width();
    m_nHeight = pixels->image.height();
    m_bHasAlphaChannel = pixels->image.hasAlphaChannel();
    m_nBPP = m_bHasAlphaChannel ? 32 : !pixels->colorTable.isEmpty() ? 8 : 24;
}

void CImage::Destroy() {
    while (m_nDCRefCount > 0) ReleaseDC();
    // The context has let go of the bitmap by now; one that is still selected must not be deleted.
    if (m_hBitmap) ::DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    m_nWidth = 0;
    m_nHeight = 0;
    m_bHasAlphaChannel = false;
    m_nBPP = 0;
    m_iTransparentColor = -1;
}

bool CImage::IsIndexed() const {
    const auto pixels = tresk::ui::FindBitmap(m_hBitmap);
    return pixels && !pixels->colorTable.isEmpty();
}

int CImage::GetBPP() const { return m_nBPP; }

void* CImage::GetBits() {
    const auto pixels = tresk::ui::FindBitmap(m_hBitmap);
    // Non-const bits() first copies pixels shared with another QImage, so a pointer from an
    // earlier call may no longer be this image's memory.
    return pixels ? pixels->image.bits() : nullptr;
}

int CImage::GetPitch() const {
    const auto pixels = tresk::ui::FindBitmap(m_hBitmap);
    return pixels ? static_cast<int>(pixels->image.bytesPerLine()) : 0;
}

// The upper bound is not checked here; Draw ignores an index beyond the colour table.
LONG CImage::SetTransparentColor(LONG index) { return std::exchange(m_iTransparentColor, index < 0 ? -1 : index); }

BOOL CImage::Draw(HDC destination, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                  int srcWidth, int srcHeight) const {
    const auto pixels = tresk::ui::FindBitmap(m_hBitmap);
    if (!pixels) return FALSE;
    auto blend = tresk::ui::BitmapBlend::Copy;
    QRgb keyColor = 0;
    if (m_bHasAlphaChannel) {
        // Alpha takes precedence, so a transparent colour set on such an image has no effect.
        blend = tresk::ui::BitmapBlend::Alpha;
    } else if (m_iTransparentColor >= 0 && m_iTransparentColor < pixels->colorTable.size()) {
        blend = tresk::ui::BitmapBlend::KeyColor;
        // The pixels hold colours, not indices: with index 3 set, pixels of another entry with the
        // same colour are left out too.
        keyColor = pixels->colorTable[m_iTransparentColor];
    }
    return tresk::ui::DrawBitmap(destination, m_hBitmap, QRectF(xDest, yDest, destWidth, destHeight),
                                 QRectF(xSrc, ySrc, srcWidth, srcHeight), blend, keyColor);
}

BOOL CImage::AlphaBlend(HDC destination, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                        int srcWidth, int srcHeight, BYTE sourceConstantAlpha) const {
    // 255 gives an opacity of 1, 128 about 0.5.
    return tresk::ui::DrawBitmap(destination, m_hBitmap, QRectF(xDest, yDest, destWidth, destHeight),
                                 QRectF(xSrc, ySrc, srcWidth, srcHeight), tresk::ui::BitmapBlend::Alpha, 0,
                                 sourceConstantAlpha / 255.0);
}

BOOL CImage::TransparentBlt(HDC destination, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                            int srcWidth, int srcHeight, UINT transparentColor) const {
    // A COLORREF has red in its low byte, a QRgb blue: 0x0000FF becomes 0xFFFF0000.
    const QRgb keyColor = qRgb(GetRValue(transparentColor), GetGValue(transparentColor), GetBValue(transparentColor));
    return tresk::ui::DrawBitmap(destination, m_hBitmap, QRectF(xDest, yDest, destWidth, destHeight),
                                 QRectF(xSrc, ySrc, srcWidth, srcHeight), tresk::ui::BitmapBlend::KeyColor, keyColor);
}

BOOL CImage::Draw(HDC destination, const RECT& rect) const {
    // Right and bottom are exclusive: 10 to 30 is 20 pixels wide.
    return Draw(destination, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, 0, 0, m_nWidth,
                m_nHeight);
}

BOOL CImage::Draw(HDC destination, const POINT& point) const {
    return Draw(destination, point.x, point.y, m_nWidth, m_nHeight, 0, 0, m_nWidth, m_nHeight);
}

HDC CImage::GetDC() const {
    if (!m_hBitmap) return nullptr;
    if (!m_hDC) {
        const HDC context = ::CreateCompatibleDC(nullptr);
        const HGDIOBJ previous = ::SelectObject(context, m_hBitmap);
        // Returns before the count goes up, so a failed GetDC needs no ReleaseDC.
        if (!previous) {
            ::DeleteDC(context);
            return nullptr;
        }
        m_hDC = context;
        m_hOldBitmap = previous;
    }
    ++m_nDCRefCount;
    return m_hDC;
}

void CImage::ReleaseDC() const {
    // Surplus calls are ignored, and only the last user gets past this line, to put the old bitmap
    // back before the context is deleted.
    if (m_nDCRefCount == 0 || --m_nDCRefCount > 0) return;
    ::SelectObject(m_hDC, m_hOldBitmap);
    ::DeleteDC(m_hDC);
    m_hDC = nullptr;
    m_hOldBitmap = nullptr;
}
