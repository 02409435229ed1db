// CkovImageWnd: loading, the stored settings and the painting of each
// placement.
#include <tresk/controls/images/KovImageWnd.h>

#include <algorithm>

#include <tresk/controls/images/ImageDrawing.h>
#include <tresk/controls/lists/ItemDrawing.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/DrawingTools.h>
#include <tresk/platform/ui/gdi/Mapping.h>
#include <tresk/platform/ui/gdi/SystemColors.h>
#include <tresk/platform/ui/window/Input.h>

using tresk::controls::DrawImagePart;
using tresk::controls::DrawWholeImage;

// Shows one image in a child window, from settings that are stored and read at the next paint.
// OnPaint settles the background colour, leaves the placement to DrawPlaced and lays the frame
// over the result. The stretch mode selects one placement, while its transparency bit is split off
// first and applies to all of them. The constructor copies the system's colours, so a later change
// of the face colour reaches the background only with eEraseFace.
CkovImageWnd::CkovImageWnd()
    : m_mappingColors{GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_3DFACE)},
      m_background(GetSysColor(COLOR_3DFACE)),
      m_frameColor(GetSysColor(COLOR_WINDOWTEXT)) {}

CkovImageWnd::~CkovImageWnd() = default;

BEGIN_MESSAGE_MAP(CkovImageWnd, CWnd)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

BOOL CkovImageWnd::Create(const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(nullptr, L"", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

int CkovImageWnd::Load(const wchar_t* path) {
    // The old image goes first, so after a null path or a failed load the window is painted in the
    // plain face colour.
    m_image.Destroy();
    const bool loaded = path && m_image.Load(path) >= 0;
    // Load may come before Create; there is then no window to invalidate.
    if (m_hWnd) Invalidate(TRUE);
    return loaded ? 1 : 0;
}

void CkovImageWnd::SetMappingColors(COLORREF color0, COLORREF color1) {
    m_mappingColors[0] = color0;
    m_mappingColors[1] = color1;
}

COLORREF CkovImageWnd::GetMappingColor(Mapping mapping) const {
    // Keeps a value cast from another integer from indexing past the two colours.
    if (mapping == eMapping0 || mapping == eMapping1) return m_mappingColors[mapping];
    return 0;
}

// SetStretchMode overwrites the whole mode word, the transparency bit included, so call it before
// this method, not after.
void CkovImageWnd::SetTransparentFarbe(COLORREF color) {
    m_transparentColor = color;
    m_stretchMode |= kTransparent;
}

void CkovImageWnd::doMouseMove(UINT, CPoint) {
    POINT cursor{};
    GetCursorPos(&cursor);
}

void CkovImageWnd::OnMouseMove(UINT flags, CPoint point) { doMouseMove(flags, point); }

void CkovImageWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    if (m_image.IsNull()) {
        dc.FillSolidRect(&client, GetSysColor(COLOR_3DFACE));
    } else {
        dc.SetMapMode(MM_TEXT);
        COLORREF background = m_background;
        if (m_eraseMode == eEraseLowerLeft) {
            // The colour found is also stored: GetBackground returns it after the paint, and it
            // stays in use if the erase mode goes back to eEraseBackground.
            background = m_background = tresk::controls::ImagePixel(m_image, 0, m_image.GetHeight() - 1);
        } else if (m_eraseMode == eEraseFace) {
            background = m_background = GetSysColor(COLOR_3DFACE);
        }
        DrawPlaced(dc, client, background);
    }
    // Painted last, since the tiled placements start at the client's very edge and would otherwise
    // cover the frame.
    if (m_frameMode != 0) {
        tresk::controls::DrawSolidFrame(dc, client, m_frameColor);
    }
}

void CkovImageWnd::DrawPlaced(CDC& dc, const CRect& client, COLORREF background) {
    const int w = client.Width();
    const int h = client.Height();
    const int imgW = m_image.GetWidth();
    const int imgH = m_image.GetHeight();
    const COLORREF transparent = (m_stretchMode & kTransparent) ? m_transparentColor : tresk::controls::kNoTransparentColor;
    // Without the transparency bit the tests for 0 and for exactly kShrinkToFit work: 0x48 becomes
    // 0x8.
    const WORD mode = m_stretchMode & static_cast<WORD>(~kTransparent);
    const auto fill = [&] { dc.FillSolidRect(&client, background); };
    // dx and dy are taken off on both sides of the area inside a one-pixel margin, so the image
    // stays centred.
    const auto drawInMargin = [&](int dx, int dy) {
        fill();
        DrawWholeImage(m_image, dc, client.left + 1 + dx, client.top + 1 + dy, (w - 2) - 2 * dx, (h - 2) - 2 * dy,
                       transparent);
    };

    // The first matching branch wins, so kFitAspect outranks any bits set beside it.
    if (mode == 0) {
        fill();
        const bool centred = m_alignment == eAlignCenter;
        // A client 102 wide and an image 40 wide give dx = 30. A wider image gets a negative dx
        // and is cut on both sides.
        const int dx = centred ? (w - 2 - imgW) / 2 : 0;
        const int dy = centred ? (h - 2 - imgH) / 2 : 0;
        DrawWholeImage(m_image, dc, client.left + 1 + dx, client.top + 1 + dy, imgW, imgH, transparent);
    } else if (mode & kFitAspect) {
        int dx = 0;
        int dy = 0;
        // The axis on which the image is larger relative to the client fills the area and the
        // other gets bars. A 200 x 100 image in a 102 x 102 client gives dy = (100 - 50) / 2 = 25
        // and is drawn 100 x 50.
        if (static_cast<double>(imgW) / w > static_cast<double>(imgH) / h) {
            dy = ((h - 2) - static_cast<int>(static_cast<double>(imgH) / imgW * (w - 2))) / 2;
        } else {
            dx = ((w - 2) - static_cast<int>(static_cast<double>(imgW) / imgH * (h - 2))) / 2;
        }
        drawInMargin(dx, dy);
    } else if (mode == kShrinkToFit) {
        // Centres an image that fits at its own size; one that exceeds the area inside the margin
        // has both offsets replaced below, using one scale for both axes.
        int dx = ((w - 2) - imgW) / 2;
        int dy = ((h - 2) - imgH) / 2;
        if (imgW > w - 2 || imgH > h - 2) {
            const double scale = std::max(static_cast<double>(imgW) / w, static_cast<double>(imgH) / h);
            dx = ((w - 2) - static_cast<int>(imgW / scale)) / 2;
            dy = ((h - 2) - static_cast<int>(imgH / scale)) / 2;
        }
        drawInMargin(dx, dy);
    } else if ((mode & kStretchHorizontally) && (mode & kStretchVertically)) {
        DrawWholeImage(m_image, dc, client.left + 1, client.top + 1, w - 2, h - 2, transparent);
    } else if ((mode & kTileVertically) && (mode & kStretchHorizontally)) {
        // The last tile squeezes the whole image into what is left: a height of 250 with an image
        // 100 high gives tiles of 100, 100 and 50.
        for (int y = 0, rest = h; rest >= 1 && y <= h; y += imgH, rest -= imgH) {
            DrawWholeImage(m_image, dc, 0, y, w, std::min(rest, imgH), transparent);
        }
    } else if ((mode & kTileHorizontally) && (mode & kStretchVertically)) {
        for (int x = 0, rest = w; rest >= 1 && x <= w; x += imgW, rest -= imgW) {
            DrawWholeImage(m_image, dc, x, 0, std::min(rest, imgW), h, transparent);
        }
    } else if ((mode & kTileHorizontally) && (mode & kTileVertically)) {
        for (int y = 0, restH = h; restH >= 1 && y <= h; y += imgH, restH -= imgH) {
            for (int x = 0, restW = w; restW >= 1 && x <= w; x += imgW, restW -= imgW) {
                // Tiles at the right and bottom edges are cut rather than squeezed, so the pattern
                // keeps its scale.
                DrawImagePart(m_image, dc, x, y, std::min(restW, imgW), std::min(restH, imgH), transparent);
            }
        }
    }
}
