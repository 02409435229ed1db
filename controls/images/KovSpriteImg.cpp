// CkovSpriteImg: the image or colour, the frames and the edge markers.
#include <tresk/controls/images/KovSpriteImg.h>

#include <algorithm>

#include <tresk/controls/images/ImageDrawing.h>
#include <tresk/controls/lists/ItemDrawing.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/DrawingTools.h>
#include <tresk/platform/ui/gdi/Image.h>
#include <tresk/platform/ui/gdi/SystemColors.h>

using tresk::controls::DrawImagePart;
using tresk::controls::DrawWholeImage;

namespace {

// Draws a sprite onto the caller's device context in layers: first the image or fill colour, then
// the selection or highlight frame, then the edge markers on top. onDraw runs these steps from the
// sprite's public fields, so a change to a field shows at the next call. The two stretch flags
// choose between one stretched image, a row, a column or a grid of tiles.
constexpr COLORREF kStretchedTransparent = RGB(255, 0, 255);
constexpr COLORREF kHighlight = RGB(0, 255, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A one-pixel line from `from` to `to`, both ends included.
void Line(CDC& dc, CPoint from, CPoint to, COLORREF color) {
    CPen pen(PS_SOLID, 1, color);
    const HGDIOBJ old = dc.SelectObject(&pen);
    dc.MoveTo(from);
    dc.LineTo(to);
    // LineTo stops short of its end point, so that pixel is set separately.
    dc.SetPixel(to.x, to.y, color);
    // The pen must leave the device context before it is destroyed at the end of this function.
    dc.SelectObject(old);
}

}  // namespace

// m_pImage stays null here, which is what makes onDraw fill the rectangle with the colour.
CkovSpriteImg::CkovSpriteImg(COLORREF fill, Alignment alignment, CPoint pos, DWORD, bool stretchH, bool stretchV,
                             CSize size)
    : m_fillColor(fill), m_alignment(alignment), m_pos(pos), m_size(size), m_bStretchH(stretchH),
      m_bStretchV(stretchV) {}

CkovSpriteImg::CkovSpriteImg(const wchar_t* file, Alignment alignment, CPoint pos, DWORD, bool stretchH,
                             bool stretchV, CSize size)
    : m_pImage(std::make_unique<CImage>()), m_alignment(alignment), m_pos(pos), m_size(size), m_bStretchH(stretchH),
      m_bStretchV(stretchV) {
    if (file) (void)m_pImage->Load(file);
    // Has to follow the load, which supplies the size. Both extents must be 0: a size of (50, 0)
    // is kept as it is.
    if (m_size.cx == 0 && m_size.cy == 0) m_size = CSize(m_pImage->GetWidth(), m_pImage->GetHeight());
}

// Defined here because the header only forward-declares CImage, and unique_ptr needs the complete
// type to delete it.
CkovSpriteImg::~CkovSpriteImg() = default;

void CkovSpriteImg::onDraw(CDC* dc, int maxX, int maxY) {
    if (!dc) return;
    const CRect rect(m_pos.x, m_pos.y, m_pos.x + m_size.cx, m_pos.y + m_size.cy);
    // An image object exists even when its file did not load. Such a sprite is filled with
    // m_fillColor, which is black unless the host sets it.
    if (m_pImage && !m_pImage->IsNull()) {
        DrawImage(*dc, maxX, maxY);
    } else {
        dc->FillSolidRect(&rect, m_fillColor);
    }
    DrawFrames(*dc, rect);
    DrawMarkers(*dc);
}

// Needs a loaded image: m_pImage is dereferenced unchecked, and the tile loops advance by the
// image's width and height.
void CkovSpriteImg::DrawImage(CDC& dc, int maxX, int maxY) {
    const CImage& image = *m_pImage;
    const int imgW = image.GetWidth();
    const int imgH = image.GetHeight();
    const int x0 = m_pos.x;
    const int y0 = m_pos.y;
    if (m_bStretchH && m_bStretchV) {
        // The only layout that leaves out the pixels of kStretchedTransparent; the tiled ones draw
        // every pixel.
        DrawWholeImage(image, dc, x0, y0, m_size.cx, m_size.cy, kStretchedTransparent);
    } else if (m_bStretchV) {
        // A sprite 250 wide with an image 100 wide gets tiles of 100, 100 and 50, the last with
        // the whole image squeezed in. No tile starts beyond maxX, but one that starts before it
        // may reach past it.
        for (int x = x0, rest = m_size.cx; rest >= 1 && x <= maxX; x += imgW, rest -= imgW) {
            DrawWholeImage(image, dc, x, y0, std::min(imgW, rest), m_size.cy);
        }
    } else if (m_bStretchH) {
        for (int y = y0, rest = m_size.cy; rest >= 1 && y <= maxY; y += imgH, rest -= imgH) {
            DrawWholeImage(image, dc, x0, y, m_size.cx, std::min(rest, imgH));
        }
    } else {
        for (int y = y0, restH = m_size.cy; restH >= 1 && y <= maxY; y += imgH, restH -= imgH) {
            const int tileH = std::min(imgH, restH);
            if (tileH < 1) break;
            for (int x = x0, restW = m_size.cx; restW >= 1 && x <= maxX; x += imgW, restW -= imgW) {
                const int tileW = std::min(imgW, restW);
                if (tileW == 0) break;
                // Cuts the last column and row to the space left instead of squeezing them.
                DrawImagePart(image, dc, x, y, tileW, tileH);
            }
        }
    }
}

void CkovSpriteImg::DrawFrames(CDC& dc, const CRect& rect) {
    CRect frame = rect;
    // Selection hides the highlight when both flags are set.
    if (m_bSelected) {
        const COLORREF caption = GetSysColor(COLOR_ACTIVECAPTION);
        // Each pass draws one ring and moves inward, giving two rings in the caption colour and
        // two white ones inside them.
        for (const COLORREF color : {caption, caption, kWhite, kWhite}) {
            tresk::controls::DrawSolidFrame(dc, frame, color);
            frame.DeflateRect(1, 1);
        }
    } else if (m_bHighlighted) {
        for (int i = 0; i < 2; ++i) {
            tresk::controls::DrawSolidFrame(dc, frame, kHighlight);
            frame.DeflateRect(1, 1);
        }
    }
}

// The marker bits combine freely. Each marked edge gets four parallel lines, stepping inward from
// the edge in the order of the colours: with y = 10 and a height of 50, the bottom lines lie at
// 60, 59, 58 and 57.
void CkovSpriteImg::DrawMarkers(CDC& dc) {
    const COLORREF caption = GetSysColor(COLOR_ACTIVECAPTION);
    const COLORREF colors[4] = {caption, caption, kWhite, kWhite};
    const int x = m_pos.x;
    const int y = m_pos.y;
    const int right = x + m_size.cx;
    const int bottom = y + m_size.cy;
    for (int i = 0; i < 4; ++i) {
        if (m_markers & kMarkTop) Line(dc, CPoint(x, y + i), CPoint(right, y + i), colors[i]);
        if (m_markers & kMarkBottom) Line(dc, CPoint(x, bottom - i), CPoint(right, bottom - i), colors[i]);
        if (m_markers & kMarkLeft) Line(dc, CPoint(x + i, y), CPoint(x + i, bottom), colors[i]);
        if (m_markers & kMarkRight) Line(dc, CPoint(right - i, y), CPoint(right - i, bottom), colors[i]);
    }
}
