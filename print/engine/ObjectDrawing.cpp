// CPrintEngine: the objects of the current page drawn on a device context in
// page units: rectangles and images first, then lines, then texts (plain,
// turned, line by line, HTML and rich texts), so that texts stand above
// everything else.
#include <algorithm>

#include <tresk/platform/base/Exceptions.h>
#include <tresk/platform/base/MulDiv.h>
#include <tresk/platform/ui/gdi/DrawingTools.h>
#include <tresk/platform/ui/gdi/Mapping.h>
#include <tresk/print/engine/ObjectFont.h>
#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/engine/ScaleRect.h>
#include <tresk/print/html/HtmlDrawer.h>
#include <tresk/print/images/WImage.h>

namespace {

// As a background, white means none: objects with it are not filled, and what lies beneath them
// shows through.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// Texts shorter than this without a line feed stay on one line.
constexpr int kSingleLineLength = 20;
// Page units become twips by 1073 / 1000; logical units of the control's
// layout become page units by 14.
constexpr int kTwipsPerThousandUnits = 1073;
constexpr int kViewportScale = 14;

// Changes the page's own object, not a copy, so the colour stays black for later drawing of the
// same page.
void BlackWhenMonochrome(PRINTOBJ& object, int monochrome) {
    if (monochrome) object.textColor = kBlack;
}

// The caller has checked that the object has an image. Without centring the image gets the whole
// box; with it, the image is shrunk to its proportions inside the box and placed in the middle.
void DrawImageObject(CDC& dc, const PRINTOBJ& object, int pageWidth) {
    CWImage& image = *object.image;
    const CRect& box = object.rect;
    if (!object.centred) {
        image.Draw(&dc, box);
        return;
    }
    long long width = static_cast<long long>(box.right) - box.left;
    long long height = static_cast<long long>(box.bottom) - box.top;
    const long long imageWidth = image.m_sizeDisplay.cx;
    const long long imageHeight = image.m_sizeDisplay.cy;
    // Skips the division when the box's width or the image's height would make it meaningless.
    if (width > 0 && imageHeight > 0) {
        // Compares the box's proportions with the image's. A square image in a box 200 by 100
        // gives 0.5, so the width drops to 100; in a box 100 by 200 it gives 2, so the height
        // drops to 100.
        const double ratio = static_cast<double>(height * imageWidth) / static_cast<double>(imageHeight * width);
        if (ratio > 1) {
            height = static_cast<long long>(static_cast<double>(height) / ratio);
        } else {
            width = static_cast<long long>(static_cast<double>(width) * ratio);
        }
    }
    // A box without height or an image without width leaves nothing to draw.
    if (height * imageWidth < 1) return;
    // The space left over is split evenly: 100 wide in a box of 200 starts 50 from its left.
    long long left = box.left + ((static_cast<long long>(box.right) - box.left) - width) / 2;
    const long long top = box.top + ((static_cast<long long>(box.bottom) - box.top) - height) / 2;
    // A head logo at the page's right edge stays there.
    if (object.text.Find(L"_HeadLogo.") > 0 && static_cast<double>(box.right) / pageWidth > 0.95) {
        left = box.right - width;
    }
    image.Draw(&dc, CRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(left + width),
                          static_cast<int>(top + height)));
}

void DrawLineObject(CDC& dc, const PRINTOBJ& object) {
    CPen pen(PS_SOLID, object.size, object.textColor);
    const HGDIOBJ previous = dc.SelectObject(&pen);
    dc.MoveTo(object.ptStart);
    dc.LineTo(object.ptEnd);
    // The pen is a local object and has to leave the device context before it is destroyed.
    dc.SelectObject(previous);
}

// The reference point of a turned text for TextOut, its extent being (tx, ty).
CPoint TurnedTextOrigin(const PRINTOBJ& object, CSize extent, int wWidth) {
    // The alignment acts along the direction of the text, which runs down at 90, leftwards at 180
    // and up at 270. For a text 40 long in a rectangle from 0 to 100 at 90 degrees, align 0 starts
    // at 0, align 1 at 30 and align 2 at 60.
    const CRect& r = object.rect;
    const int tx = extent.cx;
    const int ty = extent.cy;
    CPoint point(r.left, r.top);
    switch (object.rotation) {
    case 90:
        point = object.align == 1   ? CPoint(r.left + ty, r.top + (r.bottom - r.top - tx) / 2)
                : object.align == 2 ? CPoint(r.left + ty, r.bottom - tx)
                                    : CPoint(r.left + ty, r.top);
        // Centring acts across the text. In a rectangle from 0 to 50 a text 10 high gets x = 10 +
        // 40 / 2 = 30 and so covers 20 to 30.
        if (object.centred) point.x = r.left + ty + (r.right - r.left - ty) / 2;
        break;
    case 180:
        point = object.align == 1   ? CPoint(r.right - (r.right - r.left - tx) / 2, r.top + ty)
                : object.align == 2 ? CPoint(r.right, r.top + ty)
                                    : CPoint(r.left + tx, r.top + ty);
        if (object.centred) point.y = r.top + ty + (r.bottom - r.top - ty) / 2;
        break;
    case 270:
        point = object.align == 1   ? CPoint(r.right - ty, r.top + tx + (r.bottom - r.top - tx) / 2)
                : object.align == 2 ? CPoint(r.right - ty, r.top + tx)
                                    : CPoint(r.right - ty, r.bottom - wWidth / 2);
        if (object.centred) point.x = r.right - ty - (r.right - r.left - ty) / 2;
        break;
    // Other angles start at the rectangle's top left corner, whatever the alignment.
    default: break;
    }
    return point;
}

// Each line on a line of its own, one text height apart; a line wider than
// the rectangle widens it.
void DrawTextLines(CDC& dc, const PRINTOBJ& object, int lineHeight, UINT flags) {
    if (lineHeight <= 0) return;
    // The text is already cut at its line feeds, so breaking at words would only spill a line into
    // the next one's row.
    flags = (flags & ~(DT_WORDBREAK | DT_SINGLELINE)) | DT_SINGLELINE;
    const CString& text = object.text;
    const CRect& r = object.rect;
    int start = 0;
    // Empty lines count as rows: in "A\n\nB" with a height of 10, B stands 20 below the top. A
    // line feed at the very end adds no row.
    for (int line = 0; start < text.GetLength(); ++line) {
        int end = text.Find(L'\n', start);
        if (end < 0) end = text.GetLength();
        const CString piece = text.Mid(start, end - start);
        CRect box(r.left, r.top + line * lineHeight, r.right, r.top + (line + 1) * lineHeight);
        const int width = dc.GetTextExtent(piece).cx;
        if (width > box.right - box.left) box.right = box.left + width;
        dc.DrawText(piece, &box, flags);
        start = end + 1;
    }
}

void DrawPlainText(CDC& dc, const PRINTOBJ& object) {
    // Measured with the font DrawTextObject has set up, so this must not run before it.
    const CSize extent = dc.GetTextExtent(object.text);
    // Only a framed text keeps a gap of half a W from its edge; for others the width stays 0 and
    // so does the gap.
    const int wWidth = object.frame ? dc.GetTextExtent(CString(L"W")).cx : 0;
    UINT flags = DT_WORDBREAK | DT_NOPREFIX;
    if (object.centred) flags |= DT_SINGLELINE | DT_VCENTER;
    if (object.align == 1) flags |= DT_CENTER;
    if (object.align == 2) flags |= DT_RIGHT;
    // Tested before the rotation, so a text that sizes itself is drawn upright line by line.
    if (object.autoSize) {
        DrawTextLines(dc, object, extent.cy, flags);
        return;
    }
    if (object.rotation != 0) {
        const CPoint origin = TurnedTextOrigin(object, extent, wWidth);
        dc.TextOut(origin.x, origin.y, object.text);
        return;
    }
    CRect box = object.rect;
    if (object.frame) {
        box.top += 2;
        box.bottom -= 2;
        // The side the text is aligned to gets the wider gap: with a W of 16, a left-aligned text
        // starts 8 in and ends 2 before the right edge.
        box.left += object.align == 0 ? wWidth / 2 : 2;
        box.right -= object.align == 2 ? wWidth / 2 : 2;
    }
    if (!(flags & DT_SINGLELINE) && object.text.GetLength() < kSingleLineLength && object.text.Find(L'\n') < 0) {
        flags |= DT_SINGLELINE;
    }
    dc.DrawText(object.text, &box, flags);
}

// Streams the object's rich text into the engine's rich-edit control and
// lets the control draw its range, mapped as measuring it was.
void DrawRichText(CPrintEngine& engine, CDC& dc, const PRINTOBJ& object) {
    // The origin, mapping mode and extent change below; restoring them at the end keeps the next
    // object in page units.
    const int saved = dc.SaveDC();
    dc.SetViewportOrg(object.rect.left, object.rect.top);
    // Stream numbers count from 1, as 0 means no rich text. DrawObjects has checked the number
    // against the list before this call.
    CMemFile* stream = engine.m_lstRtfStreams.GetAt(engine.m_lstRtfStreams.FindIndex(object.rtfStream - 1));
    // The stream may have been read to its end before, for an object showing another range of it.
    stream->SeekToBegin();
    EDITSTREAM input{reinterpret_cast<DWORD_PTR>(stream), 0, CPrintEngine::StreamInCallback};
    engine.m_wndRichEdit.StreamIn(SF_RTF, input);
    const CRect box(0, 0, object.rect.right - object.rect.left, object.rect.bottom - object.rect.top);
    // The box starts at 0 because the viewport origin already lies at the object's corner. A box
    // 1000 units wide becomes 1073 twips.
    FORMATRANGE range{dc.GetSafeHdc(), dc.GetSafeHdc(), ScaleRect(box, kTwipsPerThousandUnits, 1000),
                      {0, 0, engine.m_sizePaper.cx, engine.m_sizePaper.cy}, {object.rtfFirst, object.rtfEnd}};
    // A null range makes the control drop the layout it cached for an earlier range or device
    // context.
    engine.m_wndRichEdit.FormatRange(nullptr, FALSE);
    // Set before the extent, which the fixed mapping modes ignore.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(kViewportScale, kViewportScale);
    engine.m_wndRichEdit.FormatRange(&range, TRUE);
    if (saved) dc.RestoreDC(saved);
}

void DrawTextObject(CPrintEngine& engine, CDC& dc, PRINTOBJ& object, int monochrome, bool richEditReady) {
    // Page numbers go in first, because everything below draws or measures the finished text.
    engine.ReplaceVariables(object);
    tresk::print::SelectedObjectFont font(object, dc);
    // Background, frame and text follow in this order, as a later fill would cover the text.
    if (object.backColor != kWhite) dc.FillSolidRect(&object.rect, object.backColor);
    if (object.frame) engine.DrawRectObject(dc, object, monochrome);
    dc.SetTextColor(object.textColor);
    if (object.rtfStream != 0) {
        // Without a rich-edit control the text is left out, but its background and frame are
        // already drawn.
        if (richEditReady) DrawRichText(engine, dc, object);
    } else if (object.html) {
        // Made at the first drawing and kept in the object for later ones.
        if (!object.htmlRenderer) object.htmlRenderer = new CHtmlDrawer;
        int alignment = object.align;
        object.htmlRenderer->Draw(&dc, object.text, object.rect, alignment, font.Info(), object.centred != 0, 1);
    } else {
        DrawPlainText(dc, object);
    }
}

}  // namespace

// Goes through the same list three times to get the layers; within a layer the list's order
// decides what lies on top.
void CPrintEngine::DrawObjects(CDC& dc, int monochrome) {
    for (POSITION position = m_page.objects.GetHeadPosition(); position;) {
        PRINTOBJ& object = *m_page.objects.GetNext(position);
        if (object.type == PRINTOBJ_RECTANGLE) {
            BlackWhenMonochrome(object, monochrome);
            DrawRectObject(dc, object, monochrome);
        } else if (object.type == PRINTOBJ_IMAGE) {
            BlackWhenMonochrome(object, monochrome);
            if (object.image) DrawImageObject(dc, object, m_page.width);
        }
    }
    for (POSITION position = m_page.objects.GetHeadPosition(); position;) {
        PRINTOBJ& object = *m_page.objects.GetNext(position);
        if (object.type != PRINTOBJ_LINE) continue;
        BlackWhenMonochrome(object, monochrome);
        DrawLineObject(dc, object);
    }
    // Keeps texts from painting a box of background colour over the shapes drawn before them.
    dc.SetBkMode(TRANSPARENT);
    bool richEditReady = false;
    for (POSITION position = m_page.objects.GetHeadPosition(); position;) {
        PRINTOBJ& object = *m_page.objects.GetNext(position);
        if (object.type != PRINTOBJ_TEXT) continue;
        BlackWhenMonochrome(object, monochrome);
        if (object.rtfStream != 0) {
            // Checked before the number is used as a list index further down.
            if (object.rtfStream < 0 || object.rtfStream > m_lstRtfStreams.GetCount()) AfxThrowInvalidArgException();
            // The control is created for the first rich text and reused for the others. If
            // creating it fails, the next rich text tries again.
            richEditReady = richEditReady || CreateRichEdit();
        }
        DrawTextObject(*this, dc, object, monochrome, richEditReady);
    }
}

// The last argument is not read: for a monochrome drawing DrawObjects has already turned the
// object's colour black.
void CPrintEngine::DrawRectObject(CDC& dc, PRINTOBJ& object, int) {
    const CRect& r = object.rect;
    // The right column and the bottom row belong to the rectangle.
    const CRect box(r.left, r.top, r.right + 1, r.bottom + 1);
    if (box.right <= box.left || box.bottom <= box.top) return;
    if (object.backColor != kWhite) dc.FillSolidRect(&box, object.backColor);
    if (!object.frame) return;
    // The edge lies inside the rectangle, as the window layer draws a
    // rectangle's pen.
    const int edge = std::min({std::max(1, object.frameWidth), box.Width(), box.Height()});
    const CRect edges[] = {{box.left, box.top, box.right, box.top + edge},
                           {box.left, box.bottom - edge, box.right, box.bottom},
                           {box.left, box.top, box.left + edge, box.bottom},
                           {box.right - edge, box.top, box.right, box.bottom}};
    // The bands overlap at the corners, which does not show because they share one colour.
    for (const CRect& band : edges) dc.FillSolidRect(&band, object.textColor);
}
