// CKovTooltipWnd's drawing: the frame and background around the body and
// tail, the header row of icons and title, the texts and the content area;
// and its icons.
#include <tresk/controls/tooltips/KovTooltipWnd.h>

#include <algorithm>

#include <tresk/controls/imaging/ColorUtils.h>
#include <tresk/controls/tooltips/TooltipLayout.h>
#include <tresk/core/startup/App.h>
#include <tresk/platform/system/ModuleState.h>
#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/controls/HtmlView.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/DrawingTools.h>
#include <tresk/platform/ui/gdi/Font.h>
#include <tresk/platform/ui/gdi/Gdi.h>
#include <tresk/platform/ui/gdi/IconBitmaps.h>
#include <tresk/platform/ui/gdi/Icons.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowStyles.h>
#include <tresk/platform/ui/window/WorkArea.h>

using namespace tresk::tooltips;

namespace {

// Paints the tooltip and measures it with the same code: DrawTitleRow and DrawBody return their
// size and put ink down just when asked. A paint first fills window, body, tail and frame from the
// geometry the last layout stored, then draws header, texts and, when expanded, the content area
// over it. Icons share one image list with a single image size, and adding one triggers a new
// layout. GetIconAtPoint repeats the header's icon positions for hit testing, so the two must be
// changed together.
constexpr COLORREF kGradientTop = RGB(255, 255, 255);
constexpr COLORREF kGradientBottom = RGB(228, 229, 240);
// Replaces the frame colour when the gradient is on, whatever SetForegroundColor was given.
constexpr COLORREF kGradientInk = RGB(32, 32, 32);
// Measuring and drawing must use the same format, or the text would not fit its rectangle.
// DT_NOPREFIX shows an ampersand as it is.
constexpr UINT kTitleFormat = DT_SINGLELINE | DT_EXPANDTABS | DT_NOPREFIX;
constexpr UINT kTextFormat = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;
constexpr int kIconSize = 16;
// Bits of WM_PRINT's lParam, equal to PRF_NONCLIENT, PRF_CLIENT and PRF_ERASEBKGND.
constexpr LPARAM kPrintNonClient = 0x2;
constexpr LPARAM kPrintClient = 0x4;
constexpr LPARAM kPrintEraseBackground = 0x8;
constexpr UINT kHtmlViewId = 0xE900;

// A device context for the handle a WM_PRINT names, for the call's length.
class BorrowedDC : public CDC {
public:
    explicit BorrowedDC(WPARAM handle) { Attach(reinterpret_cast<HDC>(handle)); }
    // The handle belongs to the sender of the message; without the detach the base destructor
    // would delete it.
    ~BorrowedDC() { Detach(); }
};

// Paints one-pixel rows. With a height of 100 the fraction runs from 0 to 0.99, so the bottom
// colour itself is not quite reached. An empty rectangle paints nothing, and the minimum of 1
// keeps the divisor from being 0.
void FillGradient(CDC& dc, const CRect& rect) {
    const int height = std::max(1, rect.Height());
    for (int y = rect.top; y < rect.bottom; ++y) {
        const float f = static_cast<float>(y - rect.top) / static_cast<float>(height);
        const CRect row(rect.left, y, rect.right, y + 1);
        dc.FillSolidRect(&row, ColorUtils::CalcGradientColor(kGradientTop, kGradientBottom, f));
    }
}

// LineTo leaves out its end point, which is why callers pass the exclusive right or bottom edge:
// from 0 to 10 paints 0 to 9.
void Line(CDC& dc, POINT from, POINT to) {
    dc.MoveTo(from);
    dc.LineTo(to);
}

}  // namespace

// Goes by the title given at creation; a later SetTitle does not change the answer.
bool CKovTooltipWnd::HasTitle() const { return !m_strCreationTitle.IsEmpty(); }

// Decides whether the body starts below a header row or at the top.
bool CKovTooltipWnd::ShowsHeader() const { return HasTitle() || !m_icons.empty(); }

void CKovTooltipWnd::EraseBackground(CDC* dc, const CRect& rect) {
    if (m_nFlags & KOVTT_GRADIENT) {
        FillGradient(*dc, rect);
    } else {
        dc->FillSolidRect(&rect, m_crBackground);
    }
}

void CKovTooltipWnd::OnPaint() {
    CPaintDC dc(this);
    // Must come first, since it fills the whole window and would cover the texts.
    DrawNonClient(&dc);
    DrawClient(&dc);
}

LRESULT CKovTooltipWnd::OnPrint(WPARAM wParam, LPARAM lParam) {
    if (!wParam) return 0;
    BorrowedDC dc(wParam);
    if (lParam & kPrintNonClient) DrawNonClient(&dc);
    // Passes lParam on because the erase bit is tested there.
    if (lParam & kPrintClient) OnPrintClient(wParam, lParam);
    return 0;
}

LRESULT CKovTooltipWnd::OnPrintClient(WPARAM wParam, LPARAM lParam) {
    if (!wParam) return 0;
    BorrowedDC dc(wParam);
    // DrawClient draws text with a transparent background, so whatever is in the context shows
    // through unless this bit asks for a fill.
    if (lParam & kPrintEraseBackground) EraseBackground(&dc, InnerClientRect());
    DrawClient(&dc);
    return 0;
}

// Works in client coordinates and covers the full window. It relies on m_rcBody, m_tail and
// m_nQuadrant from the last layout.
void CKovTooltipWnd::DrawNonClient(CDC* dc) {
    CRect window;
    GetClientRect(&window);
    // Outside the body and tail lies the transparency colour.
    dc->FillSolidRect(&window, m_crTransparency);
    COLORREF frame = m_crFrame;
    if (m_nFlags & KOVTT_GRADIENT) {
        FillGradient(*dc, m_rcBody);
        frame = kGradientInk;
    } else {
        dc->FillSolidRect(&m_rcBody, m_crBackground);
    }
    if (m_tail.size() == 3) {
        // The tail filled row by row between its two slanted sides.
        const POINT base1 = m_tail[0];
        const POINT tip = m_tail[1];
        const POINT base2 = m_tail[2];
        // The tip may lie above or below the base, so rows are counted from the base toward it.
        const int step = tip.y < base1.y ? -1 : 1;
        const int rows = std::abs(tip.y - base1.y);
        for (int i = 0; i <= rows; ++i) {
            const int y = base1.y + i * step;
            // With bases at x = 30 and 46, y = 20, and the tip at (40, 0), row 10 has t = 0.5 and
            // y = 10; the sides are at 35 and 43, so pixels 35 to 43 are filled. A tail of no
            // height uses t = 1 and avoids dividing by 0.
            const double t = rows ? static_cast<double>(i) / rows : 1.0;
            const int x1 = static_cast<int>(base1.x + (tip.x - base1.x) * t);
            const int x2 = static_cast<int>(base2.x + (tip.x - base2.x) * t);
            const CRect row(std::min(x1, x2), y, std::max(x1, x2) + 1, y + 1);
            dc->FillSolidRect(&row, (m_nFlags & KOVTT_GRADIENT) ? kGradientTop : m_crBackground);
        }
    }
    CPen pen(PS_SOLID, 1, frame);
    const HGDIOBJ old = dc->SelectObject(&pen);
    const CRect body = m_rcBody;
    // Quadrants 0 and 1 have the tail above the body, the others below.
    const bool tailOnTop = m_tail.size() == 3 && m_nQuadrant < 2;
    const bool tailBelow = m_tail.size() == 3 && m_nQuadrant >= 2;
    // Draws one horizontal edge. Where the tail joins, the edge is left open between the base
    // points and the two slanted sides are drawn instead: bases at 30 and 46 on a body from 0 to
    // 200 give 0 to 30 and 46 to 199. The extra 1 makes up for the end point LineTo omits.
    auto horizontal = [&](int y, bool withTail) {
        if (!withTail) {
            Line(*dc, POINT{body.left, y}, POINT{body.right, y});
            return;
        }
        const int gapLeft = std::min(m_tail[0].x, m_tail[2].x);
        const int gapRight = std::max(m_tail[0].x, m_tail[2].x);
        Line(*dc, POINT{body.left, y}, POINT{gapLeft + 1, y});
        Line(*dc, POINT{gapRight, y}, POINT{body.right, y});
        Line(*dc, POINT{m_tail[0].x, y}, m_tail[1]);
        Line(*dc, m_tail[1], POINT{m_tail[2].x, y});
    };
    horizontal(body.top, tailOnTop);
    // The bottom is exclusive, so the last row of the body is one less.
    horizontal(body.bottom - 1, tailBelow);
    Line(*dc, POINT{body.left, body.top}, POINT{body.left, body.bottom});
    Line(*dc, POINT{body.right - 1, body.top}, POINT{body.right - 1, body.bottom});
    if (m_nFlags & KOVTT_FRAME_3D) {
        // Each channel is a third of the background plus 170: 0 becomes 170 and 255 stays 255, so
        // no channel can overflow. The dark edge mixes one third frame with two thirds background.
        const COLORREF light = RGB(GetRValue(m_crBackground) / 3 + 170, GetGValue(m_crBackground) / 3 + 170,
                                   GetBValue(m_crBackground) / 3 + 170);
        const COLORREF dark = RGB(GetRValue(frame) / 3 + 2 * (GetRValue(m_crBackground) / 3),
                                  GetGValue(frame) / 3 + 2 * (GetGValue(m_crBackground) / 3),
                                  GetBValue(frame) / 3 + 2 * (GetBValue(m_crBackground) / 3));
        // Two pixels of light inside the top and left edges, two of dark
        // inside the bottom and right ones.
        CPen lightPen(PS_SOLID, 1, light);
        CPen darkPen(PS_SOLID, 1, dark);
        for (int i = 1; i <= 2; ++i) {
            dc->SelectObject(&lightPen);
            Line(*dc, POINT{body.left + i, body.top + i}, POINT{body.right - i, body.top + i});
            Line(*dc, POINT{body.left + i, body.top + i}, POINT{body.left + i, body.bottom - i});
            dc->SelectObject(&darkPen);
            Line(*dc, POINT{body.left + i, body.bottom - 1 - i}, POINT{body.right - i, body.bottom - 1 - i});
            Line(*dc, POINT{body.right - 1 - i, body.top + i}, POINT{body.right - 1 - i, body.bottom - i});
        }
        // Takes the dark pen out of the context before it is destroyed at the end of this block; a
        // selected pen cannot be deleted properly.
        dc->SelectObject(&pen);
    }
    dc->SelectObject(old);
}

void CKovTooltipWnd::DrawClient(CDC* dc) {
    const CSize header = DrawTitleRow(dc, true);
    // The 2 is the gap under the header; DrawBody ignores this top when there is no header.
    DrawBody(dc, header.cy + 2, true);
}

// Places left icons from the left edge inward and right icons from the right edge inward, then
// gives the title the space between. The returned size is the same whether or not it draws.
CSize CKovTooltipWnd::DrawTitleRow(CDC* dc, bool draw) {
    const CRect client = InnerClientRect();
    CSize row(0, 0);
    int iconWidth = 0;
    int iconHeight = 0;
    if (m_images.GetSafeHandle()) ImageList_GetIconSize(m_images, &iconWidth, &iconHeight);
    if (!m_icons.empty()) row.cy = iconHeight;
    int left = client.left;
    int right = client.right;
    bool firstLeft = true;
    bool firstRight = true;
    for (const ICON_DATA& icon : m_icons) {
        // Each side keeps its own first mark, so the gap falls between neighbours and not at the
        // edge. Two left icons and one right one, 16 wide, add 48 plus one gap.
        bool& first = icon.bLeft ? firstLeft : firstRight;
        const int gap = first ? 0 : kIconGap;
        first = false;
        row.cx += iconWidth + gap;
        const int image = icon.bToggled ? icon.nToggledImage : icon.nImage;
        int x = 0;
        if (icon.bLeft) {
            x = left + gap;
            left = x + iconWidth;
        } else {
            x = right - gap - iconWidth;
            right = x;
        }
        // An index of -1 means no image; the icon still keeps its place in the row.
        if (draw && image >= 0) m_images.Draw(*dc, image, POINT{x, client.top}, ILD_TRANSPARENT);
    }
    CString title;
    // Without a window there is no title to read, and the row has the size of its icons.
    if (m_hWnd) GetWindowText(title);
    if (title.IsEmpty()) return row;
    // A title standing without body text is drawn in the plain text font and colour, as if it were
    // the text.
    const bool bold = HasTitle() && !m_strText.IsEmpty();
    CFont* old = dc->SelectObject(bold ? m_pTitleFont : m_pTextFont);
    if (!m_icons.empty()) row.cx += kMargin;
    CRect measured(0, 0, 0, 0);
    dc->DrawText(title, &measured, kTitleFormat | DT_CALCRECT);
    row.cx += measured.Width();
    row.cy = std::max<int>(row.cy, measured.Height());
    if (draw) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(bold ? m_crTitle : m_crText);
        // Stops at the innermost right icon, so a long title is clipped there and does not run
        // over it.
        CRect place(left + (m_icons.empty() ? 0 : kMargin), client.top, right, client.top + row.cy);
        dc->DrawText(title, &place, kTitleFormat);
    }
    dc->SelectObject(old);
    return row;
}

// Measures from x = 0 and shifts by the client origin when it draws. The height returned excludes
// the header, whose size TooltipWindowSize receives separately.
CSize CKovTooltipWnd::DrawBody(CDC* dc, int top, bool draw) {
    const CRect client = InnerClientRect();
    const RECT work = WorkArea();
    // Lines wrap at half the work area: 1920 wide gives 960. The subtraction is done in 64 bits so
    // that extreme coordinates cannot overflow.
    const int wrapWidth = std::max(1, static_cast<int>((static_cast<long long>(work.right) - work.left) / 2));
    const int bodyTop = ShowsHeader() ? top : 0;
    CFont* old = dc->SelectObject(m_pTextFont);
    dc->SetTextColor(m_crText);
    dc->SetBkMode(TRANSPARENT);
    CRect text(0, bodyTop, 0, bodyTop);
    if (!m_strText.IsEmpty()) {
        text = CRect(0, bodyTop, wrapWidth, bodyTop);
        dc->DrawText(m_strText, &text, kTextFormat | DT_CALCRECT);
    }
    // An absent text is an empty rectangle at the previous bottom, so the maximums below work
    // without special cases.
    CRect extended(0, text.bottom, 0, text.bottom);
    if (m_bExpanded && !m_strExtended.IsEmpty()) {
        extended = CRect(0, text.bottom + 2, wrapWidth, text.bottom + 2);
        dc->DrawText(m_strExtended, &extended, kTextFormat | DT_CALCRECT);
    }
    long long width = std::max(text.right, extended.right) + kMargin;
    // Text from 18 to 48 and extended text from 50 to 80 with a top of 18 make 62; expanded with a
    // content height of 100 the result is 62 + 2 + 100 = 164.
    long long height = static_cast<long long>(std::max(text.bottom, extended.bottom)) - bodyTop;
    if (m_bExpanded) {
        width = std::max<long long>(width, m_nContentWidth);
        height += 2 + std::max(0, m_nContentHeight);
    }
    if (draw) {
        // Drawn within the width they were measured at, so that their lines
        // break where the measuring broke them.
        CRect shownText(client.left + text.left, client.top + text.top, client.left + wrapWidth, client.top + text.bottom);
        CRect shownExtended(client.left + extended.left, client.top + extended.top, client.left + wrapWidth,
                            client.top + extended.bottom);
        if (!m_strText.IsEmpty()) dc->DrawText(m_strText, &shownText, kTextFormat);
        if (m_bExpanded && !m_strExtended.IsEmpty()) dc->DrawText(m_strExtended, &shownExtended, kTextFormat);
        if (m_bExpanded && m_nContentWidth > 0 && m_nContentHeight > 0) {
            // An extended text already includes the 2-pixel gap below the main text; without one
            // the gap is added here. With no text at all the content starts right at the body's
            // top.
            int contentTop = std::max(shownExtended.bottom, shownText.bottom + 2);
            if (m_strText.IsEmpty() && m_strExtended.IsEmpty()) contentTop = client.top + bodyTop;
            DrawContent(dc, shownText, shownExtended, contentTop);
        }
    }
    dc->SelectObject(old);
    // Both extents are capped before the cast, so the 64-bit sums fit an int.
    return CSize(static_cast<int>(std::min<long long>(width, kMaxContentExtent)),
                 static_cast<int>(std::min<long long>(height, kMaxContentExtent)));
}

// Reached while expanded and with a positive content size. The text's left edge sets the content's
// left edge.
void CKovTooltipWnd::DrawContent(CDC* dc, const CRect& textRect, const CRect&, int top) {
    const int left = textRect.left + 1;
    const int width = m_nContentWidth;
    const int height = m_nContentHeight;
    switch (m_nContentType) {
    case KOVTT_CONTENT_HTML:
        // The view is a child window made at the first drawing that needs it. After a failure the
        // pointer is reset, so the next drawing tries again.
        if (!m_pHtmlView) {
            m_pHtmlView = std::make_unique<CHtmlView>();
            if (!m_pHtmlView->Create(L"HTMLTooltip", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                     CRect(left, top, left + width - 1, top + height), this, kHtmlViewId)) {
                m_pHtmlView.reset();
                return;
            }
        }
        // The comparison keeps a repaint from loading again a page already at this address.
        if (m_pHtmlView->GetLocationURL() != m_strURL) m_pHtmlView->Navigate2(m_strURL);
        break;
    case KOVTT_CONTENT_IMAGE: {
        // Empty when Create loaded no image.
        if (m_image.IsNull()) return;
        const int boxWidth = std::max(1, width - 2);
        const int boxHeight = std::max(1, height - 2);
        const int imageWidth = m_image.GetWidth();
        const int imageHeight = m_image.GetHeight();
        if (imageWidth > boxWidth || imageHeight > boxHeight) {
            // The smaller ratio keeps the proportions. An image of 396 x 198 in a 200 x 200 area
            // has a box of 198 x 198, so the scale is min(0.5, 1) and it is drawn 198 x 99.
            const double scale = std::min(static_cast<double>(boxWidth) / imageWidth,
                                          static_cast<double>(boxHeight) / imageHeight);
            m_image.Draw(*dc, left, top + 1, std::max(1, static_cast<int>(imageWidth * scale)),
                         std::max(1, static_cast<int>(imageHeight * scale)), 0, 0, imageWidth, imageHeight);
        } else {
            // At its own size the image lets the transparency colour show the background; the
            // scaled branch above draws every pixel.
            m_image.TransparentBlt(*dc, left, top + 1, imageWidth, imageHeight, 0, 0, imageWidth, imageHeight,
                                   m_crTransparency);
        }
        break;
    }
    case KOVTT_CONTENT_DRAWN:
        if (m_pDrawCallback) {
            CRect area(left, top, left + width, top + height);
            // The context still has the text font and colour set by DrawBody, which puts the
            // earlier font back afterwards.
            m_pDrawCallback(dc, &area, width, height);
        }
        break;
    default: break;
    }
}

void CKovTooltipWnd::EnsureImageList(int cx, int cy) {
    // The first icon fixes the image size of the list for good.
    if (!m_images.GetSafeHandle()) m_images.Create(cx, cy, ILC_COLOR24 | ILC_MASK, 0, 4);
}

// Returns the new image's index, or -1 if there is no icon or it cannot be drawn. Later icons are
// scaled to the list's size: after a first icon of 36 x 36, one of 16 x 16 is drawn at 36 x 36.
// The icon handle stays the caller's.
int CKovTooltipWnd::AddIconImage(HICON icon, int cx, int cy) {
    if (!icon) return -1;
    int listWidth = cx;
    int listHeight = cy;
    if (m_images.GetSafeHandle()) ImageList_GetIconSize(m_images, &listWidth, &listHeight);
    EnsureImageList(listWidth, listHeight);
    CImage picture;
    if (!tresk::ui::DrawIconIntoImage(icon, listWidth, listHeight, m_crBackground, picture)) return -1;
    return m_images.Add(static_cast<HBITMAP>(picture), m_crBackground);
}

// Icons are appended to the one image list, so icons added earlier keep
// their images.
void CKovTooltipWnd::SetProgramIcon(int id) {
    HICON icon = static_cast<HICON>(
        LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(static_cast<UINT_PTR>(id)), IMAGE_ICON, kIconSize, kIconSize, 0));
    ICON_DATA data;
    data.nImage = AddIconImage(icon, kIconSize, kIconSize);
    // The list holds its own picture by now, and an icon loaded without LR_SHARED must be
    // destroyed by its loader.
    if (icon) DestroyIcon(icon);
    // Added even if loading failed; the row then has an empty place.
    m_icons.push_back(data);
    Relayout();
}

// The handle is not destroyed here, so a shared system icon can be passed.
void CKovTooltipWnd::SetLeftIconScaled(HICON icon, int cx, int cy) {
    ICON_DATA data;
    data.nImage = AddIconImage(icon, cx, cy);
    m_icons.push_back(data);
    Relayout();
}

// The caller's record receives the image indexes and is then copied, so later changes to it do not
// reach the tooltip. Growing the list may move it, which ends the life of pointers from
// GetIconAtPoint.
void CKovTooltipWnd::AddIcon(int id, int toggledId, ICON_DATA& data) {
    auto load = [&](HINSTANCE module, int iconId) {
        // No toggled icon is asked for: -1 makes the toggled state draw nothing.
        if (!iconId) return -1;
        HICON icon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(static_cast<UINT_PTR>(iconId)), IMAGE_ICON,
                                                   kIconSize, kIconSize, 0));
        const int index = AddIconImage(icon, kIconSize, kIconSize);
        if (icon) DestroyIcon(icon);
        return index;
    };
    data.nImage = load(ghLibInstance, id);
    data.nToggledImage = load(AfxGetResourceHandle(), toggledId);
    m_icons.push_back(data);
    Relayout();
}

// Walks the icons as DrawTitleRow does, left ones in the first pass and right ones in the second.
// The pointer it gives leads into m_icons and holds until an icon is added; it is null when the
// result is FALSE.
BOOL CKovTooltipWnd::GetIconAtPoint(CPoint point, ICON_DATA*& icon) {
    icon = nullptr;
    if (m_icons.empty() || !m_images.GetSafeHandle()) return FALSE;
    CRect row = InnerClientRect();
    // Limits hits to the strip one caption button high, the same height OnLButtonDown uses for
    // dragging.
    row.bottom = std::min<LONG>(row.bottom, row.top + GetSystemMetrics(SM_CYSIZE));
    if (!row.PtInRect(point)) return FALSE;
    int iconWidth = 0;
    int iconHeight = 0;
    ImageList_GetIconSize(m_images, &iconWidth, &iconHeight);
    int left = row.left;
    int right = row.right;
    for (int pass = 0; pass < 2; ++pass) {
        for (ICON_DATA& candidate : m_icons) {
            if (candidate.bLeft != (pass == 0)) continue;
            CRect hit = pass == 0 ? CRect(left, row.top, left + iconWidth, row.bottom)
                                  : CRect(right - iconWidth, row.top, right, row.bottom);
            if (pass == 0) {
                // With 16-pixel icons starting at 5, the first covers 5 to 20 and the second
                // starts at 21 plus the gap, where the header draws it.
                left += iconWidth + kIconGap;
            } else {
                right -= iconWidth + kIconGap;
            }
            if (hit.PtInRect(point)) {
                candidate.rcHit = hit;
                icon = &candidate;
                return TRUE;
            }
        }
    }
    return FALSE;
}

// Expects a pointer from GetIconAtPoint, since a copy of the record would not change what is
// drawn. Both images have the same size, so a repaint is enough and no new layout is needed.
void CKovTooltipWnd::ToggleIcon(ICON_DATA* icon) {
    if (!icon) return;
    icon->bToggled = !icon->bToggled;
    if (m_hWnd) Invalidate(FALSE);
}
