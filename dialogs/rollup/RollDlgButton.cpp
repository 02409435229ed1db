// CRollDlgButton: opening and closing the page, moving the controls after
// the button, the mouse on the header, painting and the template's size.
#include <tresk/dialogs/rollup/RollDlgButton.h>

#include <span>

#include <tresk/dialogs/rollup/DialogSounds.h>
#include <tresk/dialogs/rollup/ExpandingDialog.h>
#include <tresk/dialogs/rollup/FrameDrawing.h>
#include <tresk/dialogs/rollup/RollDlg.h>
#include <tresk/dialogs/rollup/RollupBitmaps.h>
#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/SystemColors.h>
#include <tresk/platform/ui/window/WindowFunctions.h>

namespace {

// Turns a button into a header that grows to hold its page and shrinks back. A header click or a
// roll-up message leads to OpenDialog or CloseDialog; the first opening creates the page if needed
// and measures it. Both tell the parent dialog the height change, resize the button and shift the
// later siblings by the same m_nOpenHeight, so that value must not change between an opening and
// its closing. OnPaint works from the stored sizes, which therefore have to be set before each
// forced repaint.
constexpr int kInitialHeaderHeight = 20;
constexpr int kFrameTop = 5;
constexpr int kPageMarginSide = 4;
constexpr int kPageMarginBottom = 6;
constexpr int kCaptionRightMargin = 25;

// The place of a window in its parent's client coordinates.
CRect PlaceInParent(const CWnd& window) {
    CRect rect;
    window.GetWindowRect(&rect);
    // A window without a parent keeps its screen coordinates.
    if (CWnd* parent = window.GetParent()) parent->ScreenToClient(&rect);
    return rect;
}

// Width and height of a template in dialog units: the extended layout's when
// it is one and its values are plausible, else the standard layout's.
bool TemplateUnits(std::span<const WORD> units, int& cx, int& cy) {
    constexpr std::size_t kExtendedCy = 12;
    constexpr std::size_t kStandardCy = 8;
    // A version word of 1 followed by 0xFFFF marks the extended template, whose longer header puts
    // the size at words 11 and 12 instead of 7 and 8.
    if (units.size() > kExtendedCy && units[0] == 1 && units[1] == 0xFFFF) {
        const WORD x = units[9];
        const WORD y = units[10];
        const WORD width = units[11];
        const WORD height = units[12];
        // The words are unsigned, so a position of -1 reads as 65535 and fails the upper limit.
        if (x <= 5000 && y <= 2000 && width >= 101 && width <= 5000 && height >= 11 && height <= 2000) {
            cx = width;
            cy = height;
            return true;
        }
    }
    // Word 8 is read below, so at least nine words are needed; an empty span ends here.
    if (units.size() <= kStandardCy) return false;
    cx = static_cast<short>(units[7]);
    cy = static_cast<short>(units[8]);
    return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(CRollDlgButton, CButton)
    ON_MESSAGE(WM_ROLLUP_OPEN, &CRollDlgButton::OnOpenPage)
    ON_MESSAGE(WM_ROLLUP_CLOSE, &CRollDlgButton::OnClosePage)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CRollDlgButton::CRollDlgButton()
    : m_bFirstOpen(1), m_bFirstPaint(1), m_bPressed(0), m_bPressedOnArrow(0), m_bOpen(0),
      m_nHeaderHeight(kInitialHeaderHeight), m_nTitleWidth(0), m_nGroupBoxWidth(0), m_nOpenHeight(0),
      m_nOpenedAmount(0), m_pDialog(nullptr), m_bWidthDynamic(0), m_bSound(0) {}

// The delegated constructor sets the fields first; SetDialog reads m_bOpen and m_pDialog.
CRollDlgButton::CRollDlgButton(CRollDlg* pPage) : CRollDlgButton() { SetDialog(pPage); }

CRollDlgButton::~CRollDlgButton() {
    // The page window is a child of this one and goes with it, so the page object is deleted only
    // afterwards.
    if (m_hWnd) DestroyWindow();
    delete m_pDialog;
}

bool CRollDlgButton::SetDialog(CRollDlg* pPage) {
    if (!pPage) return true;
    if (m_bOpen) return false;
    // Attaching the same page again must not delete it.
    if (m_pDialog != pPage) delete m_pDialog;
    m_pDialog = pPage;
    pPage->m_pButton = this;
    return true;
}

// Takes the whole client height as the header, so it has to run while the button is still closed.
// Clearing m_bFirstPaint keeps later, taller sizes from replacing it.
void CRollDlgButton::TakeHeaderHeight() {
    CRect client;
    GetClientRect(&client);
    m_nHeaderHeight = client.Height();
    m_bFirstPaint = 0;
}

void CRollDlgButton::MoveFollowingSiblings(int bottom, int dy) {
    for (CWnd* sibling = GetNextWindow(GW_HWNDNEXT); sibling; sibling = sibling->GetNextWindow(GW_HWNDNEXT)) {
        const CRect place = PlaceInParent(*sibling);
        // Only controls starting at or below the edge move: with bottom 40 and dy 100, a top of 40
        // becomes 140 and a top of 39 stays.
        if (place.top < bottom) continue;
        sibling->SetWindowPos(nullptr, place.left, place.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
}

void CRollDlgButton::RepaintFollowingSiblings() {
    for (CWnd* sibling = GetNextWindow(GW_HWNDNEXT); sibling; sibling = sibling->GetNextWindow(GW_HWNDNEXT)) {
        sibling->Invalidate();
        sibling->UpdateWindow();
    }
}

int CRollDlgButton::OpenDialog() {
    SetFocus();
    if (m_bFirstOpen) {
        m_bFirstOpen = 0;
        // Forces a paint now, so that OnPaint records the header height before the button grows.
        Invalidate();
        UpdateWindow();
        // A button that is not shown paints nothing; its header is what the
        // first paint would have taken.
        if (m_bFirstPaint) TakeHeaderHeight();
        if (!m_pDialog) return 0;
        // A host may have created the page window already; it is then used as it is.
        if (!m_pDialog->m_hWnd) m_pDialog->Create(this);
        CRect page;
        m_pDialog->GetClientRect(&page);
        m_nGroupBoxWidth = 0;
        m_nOpenHeight = page.Height() + 2;
    }
    if (m_bSound) tresk::dialogs::PlayDialogSound(L"open.wav");

    CWnd* parent = GetParent();
    if (dynamic_cast<CDialog*>(parent)) {
        // The dialog must know which button is opening before the expand message, which is handled
        // before SendMessage returns.
        if (auto* expanding = dynamic_cast<CExpandingDialog*>(parent)) expanding->setOpeningWndPtr(this);
        parent->SendMessage(WM_ROLLUP_EXPAND, 0, m_nOpenHeight);
    }
    // Measured after the message, since its handler may have moved the button.
    CRect place = PlaceInParent(*this);
    MoveFollowingSiblings(place.bottom, m_nOpenHeight);
    if (!m_pDialog) return 0;

    // The closed width is kept: it bounds the header band while the page is open and is restored
    // on closing when the width is dynamic.
    m_nTitleWidth = place.Width();
    CRect client;
    GetClientRect(&client);
    client.bottom += m_nOpenHeight;
    // A dynamic width does not fall below that of the previous opening; on the first one
    // m_nGroupBoxWidth is 0 and the client width stands.
    if (m_bWidthDynamic && client.right < m_nGroupBoxWidth) client.right = m_nGroupBoxWidth;
    m_nGroupBoxWidth = client.right;
    Invalidate();
    SetWindowPos(nullptr, place.left, place.top, client.Width(), client.Height(), SWP_NOZORDER | SWP_NOREDRAW);
    // Set before UpdateWindow, because OnPaint adds it to the header height to find the bottom of
    // the frame.
    m_nOpenedAmount = m_nOpenHeight;
    UpdateWindow();

    CRect pagePlace = client;
    pagePlace.top += m_nHeaderHeight;
    // The margins leave the frame visible around the page. With a client of 200 by 122 and a
    // header of 20, the page lies at (4, 20) and measures 192 by 96.
    pagePlace.DeflateRect(kPageMarginSide, 0, kPageMarginSide, kPageMarginBottom);
    m_pDialog->SetWindowPos(nullptr, pagePlace.left, pagePlace.top, pagePlace.Width(), pagePlace.Height(),
                            SWP_NOZORDER | SWP_SHOWWINDOW);
    Invalidate();
    RepaintFollowingSiblings();
    m_bOpen = 1;
    return 1;
}

int CRollDlgButton::CloseDialog(int) {
    if (m_bSound) tresk::dialogs::PlayDialogSound(L"close.wav");
    CRect place = PlaceInParent(*this);
    if (m_nOpenHeight > 0) {
        if (CWnd* parent = GetParent()) {
            const CRect covered(place.left, place.top, place.left + m_nGroupBoxWidth,
                                place.top + m_nHeaderHeight + m_nOpenHeight);
            parent->InvalidateRect(&covered);
        }
        m_nOpenedAmount = 0;
        // From here on place is the closed rectangle; the resize and the sibling move below both
        // depend on it.
        place.bottom -= m_nOpenHeight;
        if (m_bWidthDynamic) place.right = place.left + m_nTitleWidth;
        CRect client;
        GetClientRect(&client);
        const CRect lowest(client.left, client.bottom - m_nOpenHeight, client.right, client.bottom);
        InvalidateRect(&lowest);
        UpdateWindow();
        SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(), SWP_NOZORDER | SWP_NOREDRAW);
        // The reverse of opening: the dialog shrinks after the button has, where it grew before
        // the button did.
        if (CWnd* parent = GetParent()) parent->SendMessage(WM_ROLLUP_COLLAPSE, 0, m_nOpenHeight);
    }
    Invalidate();
    if (m_pDialog && m_pDialog->m_hWnd) m_pDialog->ShowWindow(SW_HIDE);
    // Measured from the closed bottom edge, so the controls pushed down qualify: a top of 45 moved
    // to 147 by a height of 102 returns to 45.
    MoveFollowingSiblings(place.bottom, -m_nOpenHeight);
    m_bOpen = 0;
    return 1;
}

LRESULT CRollDlgButton::OnOpenPage(WPARAM, LPARAM) {
    // OpenDialog does not test the state itself; a second call would add the page height again, so
    // callers check first.
    if (!m_bOpen) OpenDialog();
    return 0;
}

LRESULT CRollDlgButton::OnClosePage(WPARAM, LPARAM) {
    if (m_bOpen) CloseDialog();
    return 0;
}

CRect CRollDlgButton::HeaderBand() const {
    CRect band;
    GetClientRect(&band);
    band.bottom = band.top + m_nHeaderHeight;
    // The title width is 0 until a page has first been opened; the band then spans the whole
    // client width.
    if (m_nTitleWidth) band.right = band.left + m_nTitleWidth;
    return band;
}

void CRollDlgButton::OnLButtonDown(UINT, CPoint point) {
    // A press on the page area takes no capture and leaves m_bPressed at 0, so its release toggles
    // nothing.
    if (!HeaderBand().PtInRect(point)) return;
    m_bPressed = 1;
    m_bPressedOnArrow = 1;
    SetCapture();
}

void CRollDlgButton::OnLButtonUp(UINT, CPoint) {
    if (m_bPressed) {
        ReleaseCapture();
        m_bPressed = 0;
        if (m_bOpen) {
            // Flipped before the call, because closing and opening repaint at once and OnPaint
            // picks the arrow from m_bOpen.
            m_bOpen = 0;
            CloseDialog();
        } else {
            m_bOpen = 1;
            OpenDialog();
        }
    }
    m_bPressed = 0;
    Invalidate();
    if (!m_bPressedOnArrow && m_pDialog && m_pDialog->m_hWnd) m_pDialog->UpdateData(TRUE);
}

void CRollDlgButton::OnPaint() {
    CPaintDC dc(this);
    if (m_bFirstPaint) TakeHeaderHeight();
    CWnd* parent = GetParent();
    CFont* previous = parent && parent->GetFont() ? dc.SelectObject(parent->GetFont()) : nullptr;
    CString caption;
    GetWindowText(caption);
    TEXTMETRICW metrics{};
    dc.GetTextMetrics(&metrics);
    // The text height h scales the header: at 16 the side margins are 5 pixels, the arrow box is
    // 20 wide and the caption starts at x 16.
    const int h = caption.IsEmpty() ? static_cast<int>(metrics.tmHeight) : dc.GetTextExtent(caption).cy;
    const COLORREF light = GetSysColor(IsWindowEnabled() ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);

    CRect client;
    GetClientRect(&client);
    const int frameRight = m_bOpen ? client.left + m_nGroupBoxWidth : client.right;
    tresk::dialogs::Draw3dRect(dc, CRect(client.left, kFrameTop, frameRight, m_nOpenedAmount + m_nHeaderHeight - kFrameTop),
                               GetSysColor(COLOR_3DDKSHADOW), light);

    const int bandRight = (m_nTitleWidth ? client.left + m_nTitleWidth : client.right) - h / 3;
    const CRect band(client.left + h / 3, client.top, bandRight, client.top + m_nHeaderHeight);
    // Filled over the frame's top line, so the frame shows only beside and below the header.
    dc.FillSolidRect(&band, GetSysColor(COLOR_BTNFACE));

    const CRect arrowBox(band.right - static_cast<int>(h * 1.3), band.top, band.right, band.bottom);
    if (m_bPressed) {
        tresk::dialogs::DrawSunken(dc, arrowBox, light);
    } else {
        tresk::dialogs::DrawRaised(dc, arrowBox, light);
    }
    tresk::dialogs::DrawRollupBitmap(dc, m_bOpen ? tresk::dialogs::kArrowUpBitmap : tresk::dialogs::kArrowDownBitmap,
                                     arrowBox.left + arrowBox.Width() / 2 - 4, band.Height() / 2 - 2, 8, 4,
                                     GetSysColor(COLOR_BTNFACE));
    tresk::dialogs::DrawRaised(dc, CRect(band.left, band.top, arrowBox.left, band.bottom), light);

    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    // With a title width of 200, a header of 20 and h of 16, the text starts at y 2 and ends at x
    // 170, short of the arrow box at 175.
    CRect text(h, (band.bottom - h) / 2, band.right - kCaptionRightMargin, band.bottom);
    dc.DrawText(caption, &text, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    if (previous) dc.SelectObject(previous);
}

int CRollDlgButton::GetTemplateDimensions(int* widthUnits, int* heightUnits, int* widthPixels,
                                          int* heightPixels) const {
    // Only templates given by id can be measured; a page made from a template name gives 0.
    if (!m_pDialog || !m_pDialog->m_strTemplateName.IsEmpty()) return 0;
    const UINT id = m_pDialog->m_nIDTemplate;
    const HINSTANCE module = m_pDialog->m_hResource ? m_pDialog->m_hResource
                                                    : tresk::resources::FindDialogTemplateModule(id);
    int cx = 0;
    int cy = 0;
    if (!TemplateUnits(tresk::resources::FindDialogTemplate(module, id), cx, cy)) return 0;
    const LONG baseUnits = GetDialogBaseUnits();
    const int baseX = LOWORD(baseUnits);
    const int baseY = HIWORD(baseUnits);
    // Each output may be null, and none is written when the function returns 0.
    if (widthUnits) *widthUnits = cx;
    if (heightUnits) *heightUnits = cy;
    // A dialog unit is a quarter of the base width and an eighth of the base height. With a base
    // of 8 by 16, 200 by 100 units give 400 by 178 pixels, the height after the 0.89 factor.
    if (widthPixels) *widthPixels = cx * baseX / 4;
    if (heightPixels) *heightPixels = static_cast<int>((cy * baseY / 8) * 0.89);
    return 1;
}
