// WndUtil: scaling, text extents, group-box contents, moving controls and
// fitting dialogs.
#include <tresk/dialogs/utilities/WndUtil.h>

#include <algorithm>
#include <climits>
#include <functional>

#include <tresk/platform/ui/dialogs/Dialog.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/window/Wnd.h>
#include <tresk/platform/ui/window/MessageQueue.h>

namespace {

// Measures texts and shows, enables, moves or resizes a dialog's controls. The geometry helpers
// convert rectangles to the dialog's client coordinates first, so that they can be compared with
// each other and passed on when a child is moved. The text extent overloads build on one another:
// a window's text is split into lines, each line is measured with the font already selected, and
// the largest width and height are kept. The scaling factor here is the only state kept between
// calls.
double g_dpiMultiplier = 0.0;

// Gives one line more than there are line feeds and keeps empty ones: "a", two line feeds and "b"
// give "a", "" and "b". An empty text gives one empty line.
void SplitLines(const CString& text, CStringArray& lines) {
    int start = 0;
    for (int end = text.Find(L'\n'); end >= 0; end = text.Find(L'\n', start)) {
        lines.Add(text.Mid(start, end - start));
        start = end + 1;
    }
    lines.Add(text.Mid(start));
}

CRect ChildRect(const CWnd& dlg, HWND child) {
    CRect rect;
    ::GetWindowRect(child, &rect);
    dlg.ScreenToClient(&rect);
    return rect;
}

// Selects the font unless the context has it already; the font to put back.
CFont* Select(CDC& dc, CFont* font) {
    // Null tells the caller that there is nothing to put back, as with a null font or one already
    // selected.
    if (!font || ::GetCurrentObject(dc.m_hDC, OBJ_FONT) == font->m_hObject) return nullptr;
    return dc.SelectObject(font);
}

// Touching edges count as within, so a rectangle lies within itself and the group box is handled
// along with its contents.
bool LiesWithin(const CRect& inner, const CRect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

void ForEachInGroupBox(CWnd* dlg, int groupId, const std::function<void(HWND)>& apply) {
    const HWND group = dlg ? ::GetDlgItem(dlg->m_hWnd, groupId) : nullptr;
    if (!group) return;
    const CRect area = ChildRect(*dlg, group);
    // The next sibling is read after `apply` has run, so `apply` must neither destroy the child
    // nor change the order of the children.
    for (HWND child = ::GetWindow(dlg->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (LiesWithin(ChildRect(*dlg, child), area)) apply(child);
    }
}

}  // namespace

namespace WndUtil {

double GetDPIMult() {
    // Zero means not measured yet. At 120 pixels per inch the factor is 1.25, and ConsiderDPI(10)
    // gives 12, cut from 12.5.
    if (g_dpiMultiplier == 0.0) {
        // A device context of the screen.
        CClientDC dc(nullptr);
        g_dpiMultiplier = dc.GetDeviceCaps(LOGPIXELSX) / 96.0;
        // The fallback also keeps the zero mark from staying, which would repeat the measurement
        // on each call.
        if (g_dpiMultiplier <= 0.0) g_dpiMultiplier = 1.0;
    }
    return g_dpiMultiplier;
}

int ConsiderDPI(int value) { return static_cast<int>(value * GetDPIMult()); }

CSize GetTextExtend(CDC* dc, CFont* font, const CString& text) {
    if (!dc || !dc->m_hDC) return CSize(0, 0);
    CFont* previous = Select(*dc, font);
    CSize measured;
    if (text.Find(L'\n') >= 0) {
        CStringArray lines;
        SplitLines(text, lines);
        // The font is null because it was selected above; the inner calls then leave the context's
        // font alone.
        measured = GetTextExtend(dc, nullptr, lines);
    } else {
        measured = dc->GetTextExtent(text);
    }
    TEXTMETRICW metrics{};
    dc->GetTextMetrics(&metrics);
    const int average = metrics.tmAveCharWidth;
    const long long estimate = static_cast<long long>(text.GetLength()) * average;
    // With 10 characters of average width 8 the estimate is 80 and its nine tenths 72. A measure
    // of 70 lies below that and gives 80 + 8 = 88; a measure of 75 stands and gives 83.
    const long long width = (estimate * 0.9 > measured.cx ? estimate : measured.cx) + average;
    // The sum is formed in 64 bits and capped here, so a very long text cannot overflow the width.
    measured.cx = static_cast<LONG>(std::min<long long>(width, INT_MAX));
    if (previous) dc->SelectObject(previous);
    return measured;
}

CSize GetTextExtend(CDC* dc, CFont* font, const CStringArray& lines) {
    if (!dc || !dc->m_hDC || lines.IsEmpty()) return CSize(0, 0);
    CFont* previous = Select(*dc, font);
    CSize largest(0, 0);
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const CSize line = GetTextExtend(dc, nullptr, lines[i]);
        largest.cx = std::max(largest.cx, line.cx);
        largest.cy = std::max(largest.cy, line.cy);
    }
    if (previous) dc->SelectObject(previous);
    return largest;
}

CSize GetTextExtend(CWnd* wnd) {
    if (!wnd || !wnd->m_hWnd) return CSize(0, 0);
    CString text;
    wnd->GetWindowText(text);
    if (text.IsEmpty()) return CSize(0, 0);
    CClientDC dc(wnd);
    // A new device context does not carry the control's font, so it is asked for and selected for
    // the measuring.
    CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(wnd->SendMessage(WM_GETFONT)));
    CStringArray lines;
    SplitLines(text, lines);
    return GetTextExtend(&dc, font, lines);
}

CSize GetTextExtend(CWnd* dlg, UINT id) { return GetTextExtend(dlg ? dlg->GetDlgItem(static_cast<int>(id)) : nullptr); }

void ShowGroupBoxContents(CWnd* dlg, int groupId, int show) {
    ForEachInGroupBox(dlg, groupId, [show](HWND child) { ::ShowWindow(child, show ? SW_SHOW : SW_HIDE); });
}

void EnableGroupBoxContents(CWnd* dlg, int groupId, int enable) {
    ForEachInGroupBox(dlg, groupId, [enable](HWND child) { ::EnableWindow(child, enable ? TRUE : FALSE); });
}

void CutoutGroupBox(CDialog* dlg, int groupId, int nextId) {
    // Hiding comes before the checks, so the contents disappear even when `nextId` names no
    // control and nothing is moved.
    ShowGroupBoxContents(dlg, groupId, 0);
    const HWND group = dlg ? ::GetDlgItem(dlg->m_hWnd, groupId) : nullptr;
    const HWND next = dlg ? ::GetDlgItem(dlg->m_hWnd, nextId) : nullptr;
    if (!group || !next) return;
    const int nextTop = ChildRect(*dlg, next).top;
    // Negative when there is a gap to close: with the group's top at 50 and the next control's at
    // 120 it is -70, so a child at 130 moves to 60 and the dialog loses 70 in height.
    const int delta = ChildRect(*dlg, group).top - nextTop;
    if (delta >= 0) return;
    for (HWND child = ::GetWindow(dlg->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const CRect rect = ChildRect(*dlg, child);
        // Compared with the top saved before the loop, because the next control itself moves
        // during it.
        if (rect.top >= nextTop) ::MoveWindow(child, rect.left, rect.top + delta, rect.Width(), rect.Height(), TRUE);
    }
    CRect window;
    dlg->GetWindowRect(&window);
    dlg->SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + delta, SWP_NOMOVE | SWP_NOZORDER);
}

void MoveWindow(CWnd* dlg, UINT id, int x, int y, int cx, int cy) {
    const HWND control = dlg ? ::GetDlgItem(dlg->m_hWnd, static_cast<int>(id)) : nullptr;
    if (control) ::MoveWindow(control, x, y, cx, cy, TRUE);
}

void MoveWindow(CWnd* dlg, UINT id, const RECT* rect) {
    // Corners become a size: left 10, top 20, right 110, bottom 45 give 100 by 25.
    if (rect) MoveWindow(dlg, id, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top);
}

void ResizeDialog(CDialog* dlg, int id) {
    const HWND control = dlg ? ::GetDlgItem(dlg->m_hWnd, id) : nullptr;
    if (!control) return;
    CRect client;
    dlg->GetClientRect(&client);
    dlg->SetWindowPos(nullptr, 0, 0, client.Width(), ChildRect(*dlg, control).bottom + 5, SWP_NOMOVE | SWP_NOZORDER);
}

void SetFont(CWnd* dlg, int id, CFont* font) {
    // A null font handle in WM_SETFONT would switch the control to the system font. The control
    // does not take ownership, so the font must outlive its use there.
    if (!dlg || !dlg->m_hWnd || !font || !font->m_hObject) return;
    if (const HWND control = ::GetDlgItem(dlg->m_hWnd, id)) {
        ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font->m_hObject), TRUE);
    }
}

}  // namespace WndUtil
