// CDialogExt's layout functions: control edges placed, aligned, sized and
// fitted to their texts, rows of buttons, the dialog sized to its content,
// and lists of controls enabled, shown or made read-only.
#include <tresk/dialogs/base/DialogExt.h>

#include <cstdarg>

#include <tresk/controls/buttons/DesktopButton.h>
#include <tresk/dialogs/utilities/IdLists.h>
#include <tresk/dialogs/utilities/WndUtil.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowStyles.h>

namespace {

// Window messages carry a control id in 16 bits, which makes this the largest one they can name.
constexpr UINT kLargestId = 65535;
// Width of a check box's or radio button's box and the space beside it.
constexpr int kBoxWidth = 18;
// Added for a push button's frame.
constexpr int kPushButtonFrame = 4;
// A flat button's image, and its frame when it has none.
constexpr int kFlatButtonImage = 24;
constexpr int kFlatButtonFrame = 4;
// A control this close to the client's left edge is left to the resizer's
// own reading of its place.
constexpr int kLeftEdgeZone = 20;
// Width and height of -2 in a button row: those of the row's first control.
constexpr int kFirstControlsSize = -2;

// The allowance that keeps fitted texts from being cut at higher screen
// resolutions.
int DpiAllowance() {
    // A null window gives the device context of the whole screen, released when the object goes
    // out of scope.
    CClientDC screen(nullptr);
    const int dpi = screen.GetDeviceCaps(LOGPIXELSX);
    // Tested from the largest down: 192 dpi gives 7, 120 gives 5 and 96 gives 2 pixels.
    if (dpi >= 144) return 7;
    if (dpi >= 120) return 5;
    return 2;
}

UINT DialogCode(HWND control) { return static_cast<UINT>(::SendMessageW(control, WM_GETDLGCODE, 0, 0)); }

// Compares the whole code, because DLGC_BUTTON alone is also set for check boxes and radio
// buttons. A push button reports one of two codes, depending on whether it is the default button
// at the moment.
bool IsPushButtonCode(UINT code) {
    return code == (DLGC_BUTTON | DLGC_DEFPUSHBUTTON) || code == (DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
}

bool IsFittedCode(UINT code) {
    return code == DLGC_BUTTON || code == (DLGC_BUTTON | DLGC_RADIOBUTTON) || IsPushButtonCode(code);
}

// The part of a control's text that shows on its first line.
CString FirstLine(const CString& text) {
    // "Save\nall" has its feed at 4 and yields "Save". A text without a feed, or one that begins
    // with it, is returned whole.
    const int feed = text.Find(L'\n');
    return feed > 0 ? text.Left(feed) : text;
}

// Check boxes and radio buttons get 18. A plain push button gets 18 + 4 = 22, a flat one 24 + 4 =
// 28 with a bitmap and 4 + 4 = 8 without. A button with no C++ object attached counts as plain,
// since the permanent lookup finds nothing for it.
int ExtraWidth(HWND control, UINT code) {
    if (!IsPushButtonCode(code)) return kBoxWidth;
    int extra = kBoxWidth;
    if (const auto* flat = dynamic_cast<const CDesktopButton*>(CWnd::FromHandlePermanent(control))) {
        extra = flat->HasBitmap() ? kFlatButtonImage : kFlatButtonFrame;
    }
    return extra + kPushButtonFrame;
}

// With a first control of 80 and an own size of 60, -2 gives 80, -1 gives 60, and 100 gives 100.
int RowLength(int asked, int first, int own) {
    if (asked == kFirstControlsSize) return first;
    return asked < 0 ? own : asked;
}

}  // namespace

// Does nothing unless EnableResizing was called. An empty rectangle makes the resizer forget the
// control.
void CDialogExt::UpdateResizer(HWND control, const CRect& rect) {
    if (m_pResizing) m_pResizing->SetInitialPos(control, rect);
}

void CDialogExt::AdjustControlPos(int id, const CRect& distances) {
    if (!::GetDlgItem(m_hWnd, id)) return;
    CRect rect = GetDlgItemRect(id);
    CRect client;
    GetClientRect(&client);
    // Each edge moves alone, so giving one distance stretches the control: in a client area 400
    // wide, a control from 10 to 90 with a right distance of 20 then reaches from 10 to 380. To
    // move it without stretching, the opposite distance must be given too.
    if (distances.left >= 0) rect.left = client.left + distances.left;
    if (distances.top >= 0) rect.top = client.top + distances.top;
    if (distances.right >= 0) rect.right = client.right - distances.right;
    if (distances.bottom >= 0) rect.bottom = client.bottom - distances.bottom;
    MoveControl(id, rect);
}

void CDialogExt::AdjustControlWidths(int firstId, ...) {
    va_list rest;
    va_start(rest, firstId);
    // The ids are turned into handles first, so the argument list can be closed before any
    // measuring starts.
    const std::vector<HWND> controls = tresk::dialogs::ListedControls(m_hWnd, static_cast<UINT>(firstId), rest, true);
    va_end(rest);
    if (controls.empty()) return;
    CClientDC dc(this);
    CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    const int allowance = DpiAllowance();
    for (const HWND control : controls) {
        const UINT code = DialogCode(control);
        // Edits, lists and other controls in the id list keep their widths.
        if (!IsFittedCode(code)) continue;
        CString text;
        CWnd::FromHandle(control)->GetWindowText(text);
        // A text 50 pixels wide on a plain push button at 96 dpi gives 50 + 22 + 2 = 74.
        const int width = WndUtil::GetTextExtend(&dc, font, FirstLine(text)).cx + ExtraWidth(control, code) + allowance;
        CRect rect = GetDlgItemRect(::GetDlgCtrlID(control));
        // With a width of 74, a control from 100 to 160 becomes 86 to 160 when its text is
        // right-aligned, otherwise 100 to 174.
        if (static_cast<DWORD>(::GetWindowLongW(control, GWL_EXSTYLE)) & WS_EX_RIGHT) {
            rect.left = rect.right - width;
        } else {
            rect.right = rect.left + width;
        }
        ::MoveWindow(control, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
        // An empty rectangle takes the control out of the resizer's care.
        UpdateResizer(control, rect.left < kLeftEdgeZone ? CRect(0, 0, 0, 0) : rect);
    }
}

void CDialogExt::AdjustDialogSize(int id, int marginX, int marginY) {
    if (!::GetDlgItem(m_hWnd, id)) return;
    const CRect control = GetDlgItemRect(id);
    CRect client;
    GetClientRect(&client);
    // The sum is used as the outer width of the window, so a margin has to leave room for the
    // frame as well, and the vertical one also for the caption. A right edge at 300 with a margin
    // of 20 gives a window 320 wide.
    const int width = marginX >= 0 ? control.right + marginX : client.Width();
    const int height = marginY >= 0 ? control.bottom + marginY : client.Height();
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

void CDialogExt::AlignControls(int refId, int id, CWindowResizing::EAligning edge) {
    if (!::GetDlgItem(m_hWnd, refId) || !::GetDlgItem(m_hWnd, id)) return;
    const CRect reference = GetDlgItemRect(refId);
    CRect rect = GetDlgItemRect(id);
    // One edge moves and the control changes size: from 50 to 120, aligned left to a reference at
    // 20, it becomes 20 to 120. Combined flags match no case; the control then stays where it is,
    // but its current place still becomes the initial one in the resizer.
    switch (edge) {
    case CWindowResizing::eAlignLeft: rect.left = reference.left; break;
    case CWindowResizing::eAlignRight: rect.right = reference.right; break;
    case CWindowResizing::eAlignTop: rect.top = reference.top; break;
    case CWindowResizing::eAlignBottom: rect.bottom = reference.bottom; break;
    default: break;
    }
    MoveControl(id, rect);
}

void CDialogExt::ArrangeButtonRow(int width, int height, int gap, bool /*flag*/, bool horizontal, int firstId, ...) {
    std::vector<HWND> controls;
    va_list rest;
    va_start(rest, firstId);
    bool complete = true;
    // The arguments are read as int until one is 0 or negative, so the caller must end the list
    // with such a value.
    for (int id = firstId; id > 0; id = va_arg(rest, int)) {
        if (const HWND control = ::GetDlgItem(m_hWnd, id)) {
            controls.push_back(control);
        } else if (static_cast<UINT>(id) > kLargestId) {
            // All handles are collected before anything moves, so giving up here leaves every
            // control in its place.
            complete = false;
            break;
        }
    }
    va_end(rest);
    if (!complete || controls.empty()) return;
    // Read before the loop, so that -2 refers to the size the first control had before the row was
    // arranged.
    const CRect first = GetDlgItemRect(::GetDlgCtrlID(controls.front()));
    CPoint corner = first.TopLeft();
    for (const HWND control : controls) {
        const int id = ::GetDlgCtrlID(control);
        const CRect own = GetDlgItemRect(id);
        CSize size(RowLength(width, first.Width(), own.Width()), RowLength(height, first.Height(), own.Height()));
        // The button types above BS_DEFPUSHBUTTON, among them check boxes, radio buttons and group
        // boxes, keep their size. Only the style bits are tested, not the class, so the list is
        // meant for buttons.
        if ((static_cast<DWORD>(::GetWindowLongW(control, GWL_STYLE)) & 0xF) > BS_DEFPUSHBUTTON) size = own.Size();
        MoveControl(id, CRect(corner, size));
        if (horizontal) {
            // With a first left edge at 10, widths of 80 and a gap of 6, the controls start at 10,
            // 96 and 182. The size used is the final one, so controls of different widths keep
            // equal gaps.
            corner.x += size.cx + gap;
        } else {
            corner = CPoint(first.left, corner.y + size.cy + gap);
        }
    }
}

void CDialogExt::MakeSameSize(int refId, int id, bool sameWidth, bool sameHeight) {
    if (!::GetDlgItem(m_hWnd, refId) || !::GetDlgItem(m_hWnd, id)) return;
    const CRect reference = GetDlgItemRect(refId);
    CRect rect = GetDlgItemRect(id);
    // Right and bottom are derived from the control's own left and top, which keeps its corner in
    // place.
    if (sameWidth) rect.right = rect.left + reference.Width();
    if (sameHeight) rect.bottom = rect.top + reference.Height();
    MoveControl(id, rect);
}

void CDialogExt::MakeSameHeight(int refId, int id) { MakeSameSize(refId, id, false, true); }

void CDialogExt::SetControlHeight(int id, int height, CWindowResizing::EAligning edge) {
    CRect rect = GetDlgItemRect(id);
    // A missing control arrives here as an empty rectangle; one with no width or no height is left
    // alone as well.
    if (rect.IsRectEmpty()) return;
    // For a control from 40 to 60 and a height of 30, eAlignTop moves the top to 30 and
    // eAlignBottom the bottom to 70. Other values return before the resizer is touched.
    if (edge == CWindowResizing::eAlignTop) {
        rect.top = rect.bottom - height;
    } else if (edge == CWindowResizing::eAlignBottom) {
        rect.bottom = rect.top + height;
    } else {
        return;
    }
    MoveControl(id, rect);
}

void CDialogExt::EnableWindows(bool enable, int firstId, ...) {
    va_list rest;
    va_start(rest, firstId);
    const std::vector<HWND> controls = tresk::dialogs::ListedControls(m_hWnd, static_cast<UINT>(firstId), rest, false);
    va_end(rest);
    for (const HWND control : controls) {
        // The comparison with FALSE turns the BOOL into a bool, so that it can be compared with
        // `enable`.
        if ((::IsWindowEnabled(control) != FALSE) != enable) ::EnableWindow(control, enable ? TRUE : FALSE);
    }
}

// The 0 ends the variable id list; without it the reading would run past the arguments.
void CDialogExt::EnableDlgItem(int id, bool enable) { EnableWindows(enable, id, 0); }

void CDialogExt::ShowWindows(int nCmdShow, int firstId, ...) {
    va_list rest;
    va_start(rest, firstId);
    const std::vector<HWND> controls = tresk::dialogs::ListedControls(m_hWnd, static_cast<UINT>(firstId), rest, false);
    va_end(rest);
    for (const HWND control : controls) ::ShowWindow(control, nCmdShow);
}

void CDialogExt::ShowDlgItem(int id, int nCmdShow) { ShowWindows(nCmdShow, id, 0); }

void CDialogExt::SetReadOnly(int id, bool readOnly) {
    // The control stays enabled, so its text can still be selected and copied.
    if (const HWND control = ::GetDlgItem(m_hWnd, id)) ::SendMessageW(control, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}
