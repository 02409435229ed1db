// CkovSpriteImg: a rectangle hosts draw onto their own device context,
// filled with a colour or covered with an image (stretched or tiled), with
// selection and highlight frames and marker lines along chosen edges.
#pragma once

#include <memory>

#include <tresk/controls/images/ImageKinds.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/window/PointSizeRect.h>

class CDC;
class CImage;

class TRESK_API CkovSpriteImg {
public:
    // Edge-marker bits.
    static constexpr int kMarkTop = 1;
    static constexpr int kMarkBottom = 2;
    static constexpr int kMarkLeft = 4;
    static constexpr int kMarkRight = 8;

    // A colour sprite; the DWORD is not used.
    CkovSpriteImg(COLORREF fill, Alignment alignment, CPoint pos, DWORD unused, bool stretchH, bool stretchV,
                  CSize size);
    // An image sprite of the file; a size of (0, 0) becomes the image's size
    // (0 x 0 when the file did not load). The DWORD is not used.
    CkovSpriteImg(const wchar_t* file, Alignment alignment, CPoint pos, DWORD unused, bool stretchH, bool stretchV,
                  CSize size);
    ~CkovSpriteImg();
    CkovSpriteImg(const CkovSpriteImg&) = delete;
    CkovSpriteImg& operator=(const CkovSpriteImg&) = delete;

    // Draws the sprite; maxX and maxY bound the tiling.
    void onDraw(CDC* dc, int maxX, int maxY);

    std::unique_ptr<CImage> m_pImage;
    COLORREF m_fillColor = 0;
    DWORD_PTR m_data = 0;
    Alignment m_alignment;
    CPoint m_pos;
    CSize m_size;
    bool m_bStretchH;
    bool m_bStretchV;
    bool m_bHighlighted = false;
    bool m_bSelected = false;
    int m_markers = 0;
    int m_index = -1;

private:
    void DrawImage(CDC& dc, int maxX, int maxY);
    void DrawFrames(CDC& dc, const CRect& rect);
    void DrawMarkers(CDC& dc);
};
