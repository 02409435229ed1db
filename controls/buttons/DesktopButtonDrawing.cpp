// Drawing a CDesktopButton: the face and its border with smoothed corners,
// the image placed in its boundary, and the caption placed beside it.
#include <tresk/controls/buttons/DesktopButton.h>

#include <algorithm>

#include <tresk/controls/buttons/DesktopButtonSettings.h>
#include <tresk/controls/imaging/ColorUtils.h>
#include <tresk/core/processes/SystemFunctions.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/DrawingTools.h>
#include <tresk/platform/ui/gdi/Image.h>
#include <tresk/platform/ui/gdi/ImageList.h>

namespace {

// Paints the button in layers: DrawBorder fills the face and then draws the border lines and
// corner pixels, DrawImage places and draws the picture, and DrawCaption writes the text beside
// it. The layers share m_faceColors, which has to hold the colours of the current state before
// DrawBorder runs, and m_imageRect, which DrawImage sets and DrawCaption reads. With an image
// present, DrawImage therefore has to come before DrawCaption.
constexpr COLORREF kTransparentBitmapColor = RGB(255, 0, 255);
constexpr COLORREF kDisabledTextColor = RGB(161, 161, 146);
constexpr BYTE kDisabledImageAlpha = 76;
constexpr int kImageButtonHeight = 23;
// BS_CENTER is BS_LEFT and BS_RIGHT together, and BS_VCENTER is BS_TOP and BS_BOTTOM together, so
// the two constants double as masks for the bits of one direction.
constexpr UINT kHorizontal = BS_CENTER;
constexpr UINT kVertical = BS_VCENTER;

// The colours of the pixels next to a corner, by their steps along x and y.
struct CornerShades {
    COLORREF corner;    // (0, 0)
    COLORREF next;      // (1, 0) and (0, 1)
    COLORREF further;   // (2, 0) and (0, 2)
    COLORREF diagonal;  // (1, 1)
};

CornerShades ShadesOf(COLORREF face, COLORREF background, COLORREF border, COLORREF chosenBorder, COLORREF firstFace) {
    using ColorUtils::CalcGradientColor;
    if (procUtils::IsWindows11OrGreater()) {
        return CornerShades{background, CalcGradientColor(border, background, 0.14f),
                            CalcGradientColor(border, background, 0.04f), border};
    }
    // chosenBorder is the state's border colour before a disabled button swaps it. When it equals
    // firstFace no border lines were drawn, so the corner fades from the face and not from a
    // border that isn't there.
    const COLORREF base = chosenBorder == firstFace ? face : border;
    const COLORREF next = CalcGradientColor(base, background, 0.4f);
    return CornerShades{background, next, CalcGradientColor(base, background, 0.2f),
                        CalcGradientColor(face, next, 0.25f)};
}

// The caption as it shows: "&&" stands for '&', a single '&' for nothing.
CString ShownCaption(const CString& text) {
    if (text.Find(L'&') < 0) return text;
    CString shown;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] != L'&') {
            shown += text[i];
        } else if (i + 1 < text.GetLength() && text[i + 1] == L'&') {
            // The second '&' of a pair is skipped, so "Save && E&xit" becomes "Save & Exit"; a
            // single '&' at the very end is dropped as well.
            shown += L'&';
            ++i;
        }
    }
    return shown;
}

// The widest line and the sum of the lines' heights; an empty line counts
// as a space.
CSize MeasureCaption(CDC& dc, const CString& text) {
    CSize size(0, 0);
    int start = 0;
    // The test includes the length itself, so a caption ending in a line break counts one more,
    // empty line: "OK" and a line feed have length 3, and the second pass starts at 3.
    while (start <= text.GetLength()) {
        int end = text.Find(L'\n', start);
        if (end < 0) end = text.GetLength();
        CString line = text.Mid(start, end - start);
        line.TrimRight(L'\r');
        const CSize extent = dc.GetTextExtent(line.IsEmpty() ? CString(L" ") : line);
        size.cx = std::max(size.cx, extent.cx);
        size.cy += extent.cy;
        start = end + 1;
    }
    return size;
}

}  // namespace

void CDesktopButton::DrawBorder(CPaintDC& dc) {
    CRect rect;
    GetClientRect(&rect);
    if (m_bParentOnlyWait && m_image.IsValid() && rect.Height() == kImageButtonHeight) {
        ++rect.top;
        --rect.bottom;
    }
    // Read before the face is painted over it: this is the colour the corner pixels fade into.
    const COLORREF background = m_bRoundCorners ? dc.GetPixel(rect.left, rect.top) : 0;
    {
        CPen pen(PS_SOLID, 1, m_faceColors.first);
        CBrush brush(m_faceColors.first);
        const HGDIOBJ oldPen = dc.SelectObject(&pen);
        const HGDIOBJ oldBrush = dc.SelectObject(&brush);
        dc.Rectangle(&rect);
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
    }
    if (m_bDrawOnlyByHovering && !m_bHot && !m_bPressed) return;
    COLORREF chosen = m_colors[eNormalBorder].first;
    if (m_bPressed) chosen = m_colors[ePressedBorder].first;
    if (m_bHot) chosen = m_colors[eHotBorder].first;
    COLORREF border = chosen;
    if (chosen != m_faceColors.first) {
        // Swapped only after the comparison, so a state whose border equals the face gets no lines
        // when disabled either.
        if (!IsWindowEnabled()) border = m_colors[eDisabledBorder].first;
        CPen pen(PS_SOLID, 1, border);
        const HGDIOBJ oldPen = dc.SelectObject(&pen);
        dc.MoveTo(rect.left, rect.top);
        dc.LineTo(rect.right, rect.top);
        dc.MoveTo(rect.left, rect.top);
        dc.LineTo(rect.left, rect.bottom);
        dc.MoveTo(rect.right - 1, rect.top);
        dc.LineTo(rect.right - 1, rect.bottom);
        dc.MoveTo(rect.left, rect.bottom - 1);
        dc.LineTo(rect.right, rect.bottom - 1);
        dc.SelectObject(oldPen);
    }
    if (m_bRoundCorners) SmoothCorners(dc, rect, background, border, chosen);
}

void CDesktopButton::SmoothCorners(CPaintDC& dc, const CRect& rect, COLORREF background, COLORREF border,
                                   COLORREF chosenBorder) {
    struct Corner {
        POINT at;
        POINT direction;
        bool top;
    };
    const Corner corners[] = {{{rect.left, rect.top}, {1, 1}, true},
                              {{rect.right - 1, rect.top}, {-1, 1}, true},
                              {{rect.left, rect.bottom - 1}, {1, -1}, false},
                              {{rect.right - 1, rect.bottom - 1}, {-1, -1}, false}};
    const CornerShades topShades =
        ShadesOf(m_faceColors.first, background, border, chosenBorder, m_faceColors.first);
    // firstFace stays the first face colour for the bottom corners too, because that is the colour
    // DrawBorder compared when it decided on border lines.
    const CornerShades bottomShades =
        m_faceColors.second == m_faceColors.first
            ? topShades
            : ShadesOf(m_faceColors.second, background, border, chosenBorder, m_faceColors.first);
    // The direction points into the button, so one set of steps serves every corner: in a
    // rectangle of 80 by 23 at the origin the bottom right corner is (79, 22), its step (2, 0) is
    // (77, 22) and its step (1, 1) is (78, 21).
    for (const Corner& corner : corners) {
        const CornerShades& shades = corner.top ? topShades : bottomShades;
        const auto set = [&](int i, int j, COLORREF color) {
            dc.SetPixel(corner.at.x + i * corner.direction.x, corner.at.y + j * corner.direction.y, color);
        };
        set(0, 0, shades.corner);
        set(1, 0, shades.next);
        set(0, 1, shades.next);
        set(2, 0, shades.further);
        set(0, 2, shades.further);
        set(1, 1, shades.diagonal);
    }
}

void CDesktopButton::DrawImage(CPaintDC& dc) {
    CRect boundary = m_bitmapBoundary;
    if (boundary.IsRectNull()) GetClientRect(&boundary);
    const HIMAGELIST list =
        m_image.m_pImageList && m_image.m_nImageIndex >= 0 ? m_image.m_pImageList->GetSafeHandle() : nullptr;
    const CImage* image = m_image.GetImage();
    int width = 0;
    int height = 0;
    if (list) {
        ImageList_GetIconSize(list, &width, &height);
    } else if (image && !image->IsNull()) {
        width = image->GetWidth();
        height = image->GetHeight();
    } else {
        return;
    }
    int x = 0;
    switch (m_imageAlign & kHorizontal) {
    case BS_LEFT: x = tresk::controls::BitmapBorderDistance(); break;
    case BS_RIGHT: x = boundary.Width() - width - 3; break;
    default:
        x = boundary.left + (boundary.Width() - width) / 2;
        // A 16 pixel image in an 80 pixel boundary at 0 starts at 32; in a 17 pixel one the
        // division gives 0, which is raised to 1. A larger image keeps its negative start and
        // stays centred.
        if (boundary.Width() > width) x = std::max(x, 1);
        break;
    }
    int y = 0;
    switch (m_imageAlign & kVertical) {
    case BS_TOP: y = 2; break;
    case BS_BOTTOM: y = boundary.Height() - height - 2; break;
    default:
        y = boundary.top + (boundary.Height() - height) / 2;
        if (boundary.Height() > height) y = std::max(y, 1);
        break;
    }
    // Cut to end one pixel before the boundary's right and bottom edges; DrawCaption places the
    // text against this rectangle.
    m_imageRect = CRect(x, y, std::min(x + width, boundary.right - 1), std::min(y + height, boundary.bottom - 1));
    const int shownWidth = m_imageRect.Width();
    const int shownHeight = m_imageRect.Height();
    if (list) {
        ImageList_Draw(list, m_image.m_nImageIndex, dc, x, y, ILD_TRANSPARENT);
        return;
    }
    if (shownWidth <= 0 || shownHeight <= 0) return;
    const bool fromFile = !m_image.m_path.IsEmpty();
    // Bitmap files and resources go on to the colour-key copy at the end; other files are blended
    // by their alpha channel when they have 32 bits per pixel.
    if (fromFile && !m_image.m_path.IsFileExt(L"bmp")) {
        if (image->GetBPP() == 32) {
            // A disabled button fades its image to 76 of 255, about 30 percent, unless the path
            // marks the picture as already having the disabled look.
            const bool disabledLook = m_image.m_path.Find(L"-inaktiv-") > 0;
            const BYTE alpha = IsWindowEnabled() || disabledLook ? 255 : kDisabledImageAlpha;
            // Source and target sizes are equal, so an image too large for the boundary is cut
            // off, not scaled.
            image->AlphaBlend(dc, x, y, shownWidth, shownHeight, 0, 0, shownWidth, shownHeight, alpha);
        } else {
            image->Draw(dc, x, y, shownWidth, shownHeight, 0, 0, shownWidth, shownHeight);
        }
        return;
    }
    image->TransparentBlt(dc, x, y, shownWidth, shownHeight, 0, 0, shownWidth, shownHeight, kTransparentBitmapColor);
}

void CDesktopButton::DrawCaption(CPaintDC& dc) {
    CString text;
    GetWindowText(text);
    if (text.IsEmpty()) return;
    // The font has to be selected before measuring, as the extents are those of the selected font.
    // The prefix marks are left out of the measure because DT_HIDEPREFIX does not draw them.
    CFont* oldFont = dc.SelectObject(GetFont());
    const CSize extent = MeasureCaption(dc, ShownCaption(text));
    CRect client;
    GetClientRect(&client);
    CRect rect = client;
    const DWORD style = GetStyle();
    const UINT textHorizontal = style & kHorizontal;
    const UINT textVertical = style & kVertical;
    const UINT imageHorizontal = m_imageAlign & kHorizontal;
    const UINT imageVertical = m_imageAlign & kVertical;
    const int textBorder = tresk::controls::TextBorderDistance();
    UINT format = DT_HIDEPREFIX;
    if (m_image.IsValid()) {
        if (textHorizontal == BS_LEFT) {
            rect.left = imageHorizontal == BS_LEFT ? m_imageRect.right + 4 : textBorder;
        } else if (textHorizontal == BS_RIGHT) {
            rect.left = imageHorizontal == BS_RIGHT ? m_imageRect.left - extent.cx - 2 : client.Width() - extent.cx - 2;
        } else if (m_imageRect.left < client.Width() / 2) {
            // An image that starts in the left half leaves the caption the space to its right: in
            // a client area 100 wide, an image from 2 to 18 and a caption 40 wide give (18 + 100)
            // / 2 - 20 = 39.
            rect.left = std::max((m_imageRect.right + client.right) / 2 - extent.cx / 2, textBorder);
        } else {
            rect.left = std::max((m_imageRect.left - extent.cx) / 2, textBorder);
        }
        // Image and caption on the same side stand next to each other, so the caption need not
        // move below or above the image.
        const bool sameSide = (textHorizontal == BS_LEFT && imageHorizontal == BS_LEFT) ||
                              (textHorizontal == BS_RIGHT && imageHorizontal == BS_RIGHT);
        if (textVertical == BS_TOP) {
            rect.top = imageVertical == BS_TOP && !sameSide ? m_imageRect.bottom + 1 : 1;
        } else if (textVertical == BS_BOTTOM) {
            rect.top = imageVertical == BS_BOTTOM && !sameSide ? m_imageRect.top - extent.cy - 1
                                                               : client.Height() - extent.cy - 1;
        } else {
            rect.top = std::max((client.Height() - extent.cy) / 2, 1);
        }
    } else {
        if (textHorizontal == BS_LEFT) {
            rect.left = textBorder;
        } else if (textHorizontal == BS_RIGHT) {
            rect.left = client.Width() - extent.cx - textBorder;
        } else {
            // DT_CENTER centres each line by itself between this edge and the right edge of the
            // client area.
            rect.left = 1;
            format |= DT_CENTER;
        }
        rect.top = textVertical == BS_TOP      ? 1
                   : textVertical == BS_BOTTOM ? client.Height() - extent.cy - 1
                                               : std::max((client.Height() - extent.cy) / 2, 1);
    }
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(IsWindowEnabled() ? m_colors[eText].first : kDisabledTextColor);
    dc.DrawText(text, &rect, format);
    dc.SelectObject(oldFont);
}
