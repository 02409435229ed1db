// CDesktopButton: colours, image sources, messages and the state a paint
// draws (DesktopButtonDrawing.cpp draws it).
#include <tresk/controls/buttons/DesktopButton.h>

#include <tresk/controls/buttons/DesktopButtonSettings.h>
#include <tresk/core/processes/SystemFunctions.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/ModuleState.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/ImageList.h>
#include <tresk/platform/ui/gdi/SystemColors.h>
#include <tresk/platform/ui/window/Input.h>
#include <tresk/platform/ui/window/Timers.h>

namespace tresk::controls {
namespace {

// Keeps a push button's colours, image source and wait state, and works out its look anew at each
// paint. The colour and image setters only store values; WM_PAINT reaches DrawButton, which
// derives pressed and hot from the system state, the cursor and any modal dialog, picks the face
// colours and then draws. m_bWaiting holds the button pressed while a dialog is open, and a timer
// polls until the dialog has gone. Text and enable changes run with redrawing off, so that only
// this class's painting appears.
constexpr UINT_PTR kOtherTimerId = 2263;
constexpr UINT kHoverWaitMilliseconds = 100;
// Covers the horizontal bits 0x300 and the vertical bits 0xC00. BS_CENTER is BS_LEFT and BS_RIGHT
// together, and BS_VCENTER is BS_TOP and BS_BOTTOM together, so each doubles as the mask for its
// direction.
constexpr UINT kAlignMask = 0xF00;
constexpr UINT kHorizontalMask = BS_CENTER;
constexpr UINT kVerticalMask = BS_VCENTER;

// Each entry is a pair of gradient ends; equal ends give a plain colour. The braces zero the group
// first, so an entry not set here would be black.
CDesktopButton::tColorsGroup MakeDefaultColors() {
    const bool windows11 = procUtils::IsWindows11OrGreater();
    const auto pair = [](COLORREF color) { return CDesktopButton::tColorPair{color, color}; };
    CDesktopButton::tColorsGroup colors{};
    colors[CDesktopButton::eNormalFace] = pair(windows11 ? RGB(250, 250, 250) : RGB(225, 225, 225));
    colors[CDesktopButton::eNormalBorder] = pair(windows11 ? RGB(201, 201, 201) : RGB(173, 173, 173));
    colors[CDesktopButton::ePressedFace] = pair(RGB(204, 228, 247));
    colors[CDesktopButton::ePressedBorder] = pair(RGB(0, 84, 153));
    colors[CDesktopButton::eHotFace] = pair(RGB(229, 241, 251));
    colors[CDesktopButton::eHotBorder] = pair(RGB(0, 120, 215));
    colors[CDesktopButton::eDisabledFace] = pair(RGB(204, 204, 204));
    colors[CDesktopButton::eDisabledBorder] = pair(RGB(191, 191, 191));
    colors[CDesktopButton::eText] = pair(GetSysColor(COLOR_BTNTEXT));
    return colors;
}

// Drops other style bits and centres whichever direction is not given: BS_LEFT alone, 0x100,
// becomes 0xD00, left and vertically centred.
UINT NormalizedAlign(UINT align) {
    align &= kAlignMask;
    if (!(align & kHorizontalMask)) align |= BS_CENTER;
    if (!(align & kVerticalMask)) align |= BS_VCENTER;
    return align;
}

// Guards the array index in the colour setters, which ignore an entry outside this range.
bool IsColorEntry(CDesktopButton::EColor entry) {
    return entry >= CDesktopButton::eNormalFace && entry <= CDesktopButton::eText;
}

}  // namespace

const CDesktopButton::tColorsGroup& DefaultButtonColors() {
    static const CDesktopButton::tColorsGroup colors = MakeDefaultColors();
    return colors;
}

}  // namespace tresk::controls

using tresk::controls::DefaultButtonColors;

BEGIN_MESSAGE_MAP(CDesktopButton, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_PAINT()
ON_WM_TIMER()
ON_WM_ENABLE()
END_MESSAGE_MAP()

CDesktopButton::CDesktopButton()
    : m_colors(DefaultButtonColors()), m_bRoundCorners(procUtils::IsWindows11OrGreater()) {
    tresk::controls::NoteMainWindow();
}

CDesktopButton::~CDesktopButton() = default;

// Colour 0 means back to the default, so plain black cannot be set here; SetGradientColor takes 0
// as black.
void CDesktopButton::SetColor(EColor entry, COLORREF color) {
    if (!tresk::controls::IsColorEntry(entry)) return;
    m_colors[entry] = color == 0 ? DefaultButtonColors()[entry] : tColorPair{color, color};
}

void CDesktopButton::SetGradientColor(EColor entry, COLORREF first, COLORREF second) {
    if (!tresk::controls::IsColorEntry(entry)) return;
    // 0xFFFFFFFF lies outside the RGB range and marks a missing second colour, which gives a plain
    // face.
    m_colors[entry] = tColorPair{first, second == 0xFFFFFFFF ? first : second};
}

void CDesktopButton::SetColors(const tColorsGroup& colors) { m_colors = colors; }

CDesktopButton::tColorsGroup CDesktopButton::GetColors() const { return m_colors; }

void CDesktopButton::ClearImage() { m_image = CImageHelper(); }

// Clearing first keeps the sources exclusive: file, resource and image list share one helper, and
// an old source must not remain beside the new one.
void CDesktopButton::SetBitmapFile(const CFilePath& path, UINT align) {
    ClearImage();
    m_imageAlign = tresk::controls::NormalizedAlign(align);
    m_image.m_path = path;
}

void CDesktopButton::SetBitmapId(UINT id, HINSTANCE module, UINT align) {
    ClearImage();
    m_imageAlign = tresk::controls::NormalizedAlign(align);
    m_image.m_nResourceId = id;
    // Without a module, the current resource handle is looked up now, not at paint time.
    m_image.m_hResourceModule = module ? module : AfxGetResourceHandle();
}

// Only the pointer is stored, so the list must stay alive while the button uses it. Set the index
// afterwards, because clearing here resets the whole helper.
void CDesktopButton::SetBitmapImageList(const CImageList* list, UINT align) {
    ClearImage();
    m_imageAlign = tresk::controls::NormalizedAlign(align);
    m_image.m_pImageList = list;
}

void CDesktopButton::SetBitmapImageIndex(int index) { m_image.m_nImageIndex = index; }

// Takes the first usable source: an image list with a handle and an index of 0 or more, then a
// file that exists, then the resource id. It goes through the single setters, so the alignment is
// normalised in each case.
void CDesktopButton::SetImage(const CImageHelper& image, UINT align) {
    if (image.m_pImageList && image.m_pImageList->GetSafeHandle() && image.m_nImageIndex >= 0) {
        SetBitmapImageList(image.m_pImageList, align);
        SetBitmapImageIndex(image.m_nImageIndex);
    } else if (!image.m_path.IsEmpty() && tresk::files::Exists(image.m_path.View())) {
        SetBitmapFile(image.m_path, align);
    } else {
        SetBitmapId(image.m_nResourceId, image.m_hResourceModule, align);
    }
}

void CDesktopButton::SetBitmapBoundary(const CRect& boundary) { m_bitmapBoundary = boundary; }

bool CDesktopButton::HasBitmap() const { return m_image.IsValid(); }

void CDesktopButton::SetDrawOnlyByHovering(bool on, bool redraw) {
    m_bDrawOnlyByHovering = on;
    if (redraw && m_hWnd) Invalidate(TRUE);
}

void CDesktopButton::SetDrawRoundCorners(bool on) { m_bRoundCorners = on; }

void CDesktopButton::SetNoDefaultButton(bool on) { m_bNoDefaultButton = on; }

// Before the window exists only the flags are set, and no timer starts. With wait off the button
// redraws at once, and a timer still running is stopped by OnTimer at a later tick.
void CDesktopButton::WaitForModalDialog(bool wait, UINT ms) {
    m_bWaiting = wait;
    if (wait) m_bPressed = true;
    if (!m_hWnd) return;
    Invalidate(TRUE);
    if (wait) SetTimer(kWaitTimerId, ms);
}

void CDesktopButton::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    const UINT styleAlign = GetStyle() & tresk::controls::kHorizontalMask;
    // The window style decides the horizontal position only if the image is still centred: 0xF00
    // with BS_RIGHT becomes 0xE00, while an explicit left or right is kept. The image must be set
    // before the window is attached for this to apply.
    if (m_image.IsValid() && styleAlign && (m_imageAlign & tresk::controls::kHorizontalMask) == BS_CENTER) {
        m_imageAlign = (m_imageAlign & ~tresk::controls::kHorizontalMask) | styleAlign;
    }
}

LRESULT CDesktopButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Swallows the click before the message map sees it, so a locked button neither presses nor
    // takes focus from the mouse.
    if (message == WM_LBUTTONDOWN && m_bClickLock) return 1;
    // The system button paints itself directly on a text change, so redrawing is switched off
    // around it. This is limited to visible windows, because switching redraw back on would show a
    // hidden one.
    if (message == WM_SETTEXT && IsWindowVisible()) {
        SendMessage(WM_SETREDRAW, FALSE);
        const LRESULT result = CButton::WindowProc(message, wParam, lParam);
        SendMessage(WM_SETREDRAW, TRUE);
        Invalidate(TRUE);
        return result;
    }
    return CButton::WindowProc(message, wParam, lParam);
}

void CDesktopButton::OnLButtonDown(UINT, CPoint) {
    // Runs first, because taking focus during the click is when a dialog may turn this into its
    // default button; the check below then undoes that.
    Default();
    // The button type is a number in the low bits, not a set of flags, so it is compared as a
    // whole under the mask.
    if (m_bNoDefaultButton && (GetStyle() & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        SetButtonStyle((GetButtonStyle() & ~BS_TYPEMASK) | BS_PUSHBUTTON, TRUE);
    }
}

void CDesktopButton::OnEnable(BOOL) {
    // A hidden button skips the redraw switch for the same reason as in WindowProc: turning redraw
    // on would make it visible.
    if (!IsWindowVisible()) {
        Default();
        return;
    }
    SendMessage(WM_SETREDRAW, FALSE);
    Default();
    SendMessage(WM_SETREDRAW, TRUE);
    Invalidate(TRUE);
}

void CDesktopButton::OnPaint() {
    CPaintDC dc(this);
    DrawButton(dc);
}

void CDesktopButton::OnTimer(UINT_PTR id) {
    // While a dialog is still up the timer keeps ticking. WaitForModalDialog and DrawButton share
    // this id, so a later SetTimer replaces the interval instead of adding a second timer.
    if (id == kWaitTimerId && !ModalDialogUp()) {
        KillTimer(kWaitTimerId);
        if (m_bWaiting) {
            m_bWaiting = false;
            Invalidate(TRUE);
        }
    }
    if (id == tresk::controls::kOtherTimerId) KillTimer(tresk::controls::kOtherTimerId);
    Default();
}

bool CDesktopButton::CursorInWindow() const {
    POINT cursor{};
    CRect window;
    GetCursorPos(&cursor);
    GetWindowRect(&window);
    return window.PtInRect(cursor);
}

// A modal dialog disables its owner, so a disabled parent or main window is taken as the sign of
// one. m_bParentOnlyWait limits the test to the parent.
bool CDesktopButton::ModalDialogUp() const {
    const HWND parent = ::GetParent(m_hWnd);
    if (parent && !::IsWindowEnabled(parent)) return true;
    if (m_bParentOnlyWait) return false;
    const HWND mainWindow = tresk::controls::ButtonsMainWindow();
    // The handle was noted earlier and its window may be gone by now, hence the IsWindow test.
    return mainWindow && ::IsWindow(mainWindow) && !::IsWindowEnabled(mainWindow);
}

void CDesktopButton::DrawButton(CPaintDC& dc) {
    const UINT state = GetState();
    m_bPressed = (state & BST_PUSHED) != 0 || m_bWaiting;
    const tColorPair* face = &m_colors[eNormalFace];
    // A locked button is never drawn pressed and keeps the normal face chosen above.
    if (m_bClickLock) {
        m_bPressed = false;
    } else {
        // An exact comparison: a hovered button that also has focus reports 0x208, not 0x200, and
        // is left to the cursor test below.
        m_bHot = state == BST_HOT;
        if (!m_bHot && !m_bPressed && !GetCapture()) {
            if (!ModalDialogUp()) {
                m_bHot = CursorInWindow();
            } else if ((m_bPressed = CursorInWindow())) {
                // The cursor is over the button while a dialog is up, so it is shown pressed, as
                // if it had opened that dialog. The flag keeps it so on later paints until OnTimer
                // finds the dialog gone.
                m_bWaiting = true;
                SetTimer(kWaitTimerId, tresk::controls::kHoverWaitMilliseconds);
            }
        }
        // Pressed wins over hot, and the disabled face is used only when neither applies.
        face = m_bPressed ? &m_colors[ePressedFace]
               : m_bHot   ? &m_colors[eHotFace]
               : IsWindowEnabled() ? &m_colors[eNormalFace]
                                   : &m_colors[eDisabledFace];
    }
    // In this mode an idle button takes the normal face even when it is disabled.
    if (m_bDrawOnlyByHovering && !m_bPressed && !m_bHot) face = &m_colors[eNormalFace];
    m_faceColors = *face;
    DrawBorder(dc);
    // The image is drawn only if PostLoad succeeds; the caption follows either way and so lies on
    // top.
    if (m_image.PostLoad()) DrawImage(dc);
    DrawCaption(dc);
}
