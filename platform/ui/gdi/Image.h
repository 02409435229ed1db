// CImage: a bitmap read from an image file (PNG, BMP, JPEG or GIF) or made
// empty, drawn onto device contexts, and drawn into through a memory device
// context of its own.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/system/Guid.h>
#include <tresk/platform/ui/window/WindowTypes.h>

class TRESK_API CImage {
public:
    // Create's flag for a bitmap whose pixels carry an alpha channel.
    static constexpr DWORD createAlphaChannel = 0x01;

    CImage() = default;
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;
    virtual ~CImage();

    // A bitmap of `width` by `height` black pixels (transparent ones with
    // createAlphaChannel) of 24 or 32 bits, the alpha channel only with 32.
    // FALSE, with nothing made, for other sizes or when a bitmap is there.
    BOOL Create(int width, int height, int bitsPerPixel, DWORD flags = 0);
    // Replaces the bitmap with the image file's (its first frame); E_FAIL,
    // leaving no bitmap, when the file cannot be read or decoded, is too
    // large or ends before its image does.
    HRESULT Load(const wchar_t* path);
    // Deletes the bitmap and forgets the transparent colour.
    void Destroy();

    bool IsNull() const { return m_hBitmap == nullptr; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    // Whether the pixels are drawn blended with their alpha channel: images
    // read with transparent parts, and those made with createAlphaChannel.
    bool HasAlphaChannel() const { return m_bHasAlphaChannel; }
    // Whether the bitmap came from a file of colour-table entries.
    bool IsIndexed() const;
    // The depth the bitmap was made or read with: 32 with an alpha channel
    // (or made at 32 bits), 8 for a file of colour-table entries, else 24;
    // 0 without a bitmap.
    int GetBPP() const;
    // The pixel memory, for reading and writing pixels: rows top down,
    // GetPitch bytes apart, four bytes a pixel whatever the depth (blue,
    // green, red, then alpha or unused). Drawing takes colours premultiplied
    // with their alpha. Null without a bitmap; writing changes only this
    // image, also when its pixels were shared with another.
    void* GetBits();
    int GetPitch() const;
    operator HBITMAP() const { return m_hBitmap; }
    // Takes over a bitmap handle (after destroying its own bitmap); nothing
    // for a handle that is no bitmap.
    void Attach(HBITMAP bitmap);

    // The colour-table entry whose pixels are not drawn (-1: none); it only
    // counts for indexed images without an alpha channel. Returns the
    // previous one.
    LONG SetTransparentColor(LONG index);
    LONG GetTransparentColor() const { return m_iTransparentColor; }

    // Draws the source part of the bitmap stretched into the destination
    // rectangle: blended by its alpha channel when it has one, else without
    // the pixels of the transparent colour when one is set, else copied.
    // FALSE when there is no bitmap, the device context is unknown or a
    // rectangle is empty.
    BOOL Draw(HDC destination, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc, int srcWidth,
              int srcHeight) const;
    // Draws the source part blended by its alpha channel (when it has one)
    // and by `sourceConstantAlpha` (255 opaque, 0 invisible).
    BOOL AlphaBlend(HDC destination, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                    int srcWidth, int srcHeight, BYTE sourceConstantAlpha = 0xFF) const;
    // Draws the source part without the pixels of the colour (a COLORREF).
    BOOL TransparentBlt(HDC destination, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                        int srcWidth, int srcHeight, UINT transparentColor) const;
    // The whole bitmap, stretched into the rectangle.
    BOOL Draw(HDC destination, const RECT& rect) const;
    // The whole bitmap at its size, its top-left corner at the point.
    BOOL Draw(HDC destination, const POINT& point) const;

    // A memory device context with the bitmap selected, to draw into it. Each
    // GetDC is balanced by ReleaseDC; the last one frees the context.
    HDC GetDC() const;
    void ReleaseDC() const;

private:
    HBITMAP m_hBitmap = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bHasAlphaChannel = false;
    int m_nBPP = 0;
    LONG m_iTransparentColor = -1;
    mutable HDC m_hDC = nullptr;
    mutable HGDIOBJ m_hOldBitmap = nullptr;
    mutable int m_nDCRefCount = 0;
};
