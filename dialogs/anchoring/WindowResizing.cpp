// CWindowResizing: the capture of the layout, the layout pass, the minimum
// size, the size grip and its hit test.
#include <tresk/dialogs/anchoring/WindowResizing.h>

#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/DrawingTools.h>
#include <tresk/platform/ui/gdi/Icons.h>
#include <tresk/platform/ui/window/WindowMessages.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace {

// Controls this close to a side of the owner also follow that side.
constexpr int kNearSide = 25;
// A control starting this close to the top of a child-window owner (a page)
// stretches downwards with it.
constexpr int kAtTop = 3;
// The size grip's square.
constexpr int kGripSize = 12;

// Gives a child's place in the owner's client coordinates, the ones MoveWindow expects for a
// child, so that LayOut can work from stored rectangles directly.
CRect ChildRectInOwner(const CWnd& owner, HWND child) {
    CRect rect;
    ::GetWindowRect(child, &rect);
    owner.ScreenToClient(&rect);
    return rect;
}

// The flags a control gets from its distances to the owner's sides.
int DerivedFlags(const CRect& client, const CRect& r, bool popup) {
    // In a popup of 400 x 300, a button from (300, 260) to (390, 290) has the gaps 300, 10, 260
    // and 10. It gets right and bottom and so travels with the corner.
    const int dl = r.left - client.left;
    const int dr = client.right - r.right;
    const int dt = r.top - client.top;
    const int db = client.bottom - r.bottom;
    int flags = 0;
    // Equal gaps set neither flag, so a centred control more than kNearSide from both sides keeps
    // its place and width.
    if (dl < dr) flags |= CWindowResizing::eAlignLeft;
    if (dr < dl) flags |= CWindowResizing::eAlignRight;
    if (!popup) {
        flags |= CWindowResizing::eAlignTop;
    } else if (dt < db) {
        flags |= CWindowResizing::eAlignTop;
    } else if (dt > db) {
        flags |= CWindowResizing::eAlignBottom;
    }
    // These flags add to those above. A field from 10 to 390 in a width of 400 is near both sides,
    // gets both flags and stretches.
    if (dl <= kNearSide) flags |= CWindowResizing::eAlignLeft;
    if (dr <= kNearSide) flags |= CWindowResizing::eAlignRight;
    if (dt <= kNearSide) flags |= CWindowResizing::eAlignTop;
    // On a page, only a control that starts at the very top may follow the bottom; a row of
    // buttons at the lower edge keeps its distance from the top.
    if (db <= kNearSide && (popup || dt < kAtTop)) flags |= CWindowResizing::eAlignBottom;
    return flags;
}

// A rectangle moved and stretched by the size change (dx, dy) as the flags
// say.
CRect Anchored(CRect r, int flags, int dx, int dy) {
    const bool left = flags & CWindowResizing::eAlignLeft;
    const bool right = flags & CWindowResizing::eAlignRight;
    const bool top = flags & CWindowResizing::eAlignTop;
    const bool bottom = flags & CWindowResizing::eAlignBottom;
    // This flag outweighs the others: the control grows both ways and its top left corner stays.
    if (flags & CWindowResizing::eAlignSize) {
        r.right += dx;
        r.bottom += dy;
        return r;
    }
    // With dx = 50, a control from 300 to 390 becomes 300 to 440 with both flags and 350 to 440
    // with the right one alone. With the left flag or none it stays.
    if (left && right) {
        r.right += dx;
    } else if (right) {
        r.OffsetRect(dx, 0);
    }
    if (top && bottom) {
        r.bottom += dy;
    } else if (bottom) {
        r.OffsetRect(0, dy);
    }
    return r;
}

}  // namespace

CWindowResizing::CWindowResizing(CWnd* owner) : m_mapAligning(10), m_mapInitialPos(10) {
    // FALSE puts off allocating the table until the first entry is made.
    m_mapAligning.InitHashTable(17, FALSE);
    m_mapInitialPos.InitHashTable(17, FALSE);
    SetOwner(owner);
    SetMinSize(0, 0);
}

// The owner is only pointed to and must outlive its use here. Positions already captured are not
// renewed.
void CWindowResizing::SetOwner(CWnd* owner) { m_pOwner = owner; }

// A 0 means no limit in that direction.
void CWindowResizing::SetMinSize(int cx, int cy) {
    m_nMinWidth = cx;
    m_nMinHeight = cy;
}

bool CWindowResizing::OwnerIsPopup() const { return m_pOwner && (m_pOwner->GetStyle() & WS_POPUP); }

// Makes the present layout the new base. Flags set by hand are replaced by derived ones, so
// SetAligning and its relatives have to be called after this.
void CWindowResizing::CapturePositions() {
    if (!m_pOwner || !::IsWindow(m_pOwner->m_hWnd)) return;
    const bool popup = OwnerIsPopup();
    if (!m_mapAligning.IsEmpty()) {
        m_mapAligning.RemoveAll();
        m_mapInitialPos.RemoveAll();
    }
    CRect client;
    m_pOwner->GetClientRect(&client);
    // An empty client area, as in a minimised window, gives no usable distances.
    if (client.IsRectEmpty()) return;
    // The owner's own entry holds the size that LayOut measures changes against.
    m_mapInitialPos[m_pOwner->m_hWnd] = client;
    // Only direct children are recorded; windows inside them move along with their parent.
    for (HWND child = ::GetWindow(m_pOwner->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const CRect r = ChildRectInOwner(*m_pOwner, child);
        m_mapInitialPos[child] = r;
        m_mapAligning[child] = DerivedFlags(client, r, popup);
    }
}

void CWindowResizing::SetAligning(UINT id, int flags) {
    if (!m_pOwner) return;
    if (const HWND child = ::GetDlgItem(m_pOwner->m_hWnd, static_cast<int>(id))) SetAligning(child, flags);
}

// Replaces the derived flags; 0 pins the control. LayOut also skips a window without an initial
// position, so a control made after the capture needs SetInitialPos too.
void CWindowResizing::SetAligning(HWND hwnd, int flags) { m_mapAligning[hwnd] = flags; }

void CWindowResizing::AddAligning(UINT id, int flags) {
    if (!m_pOwner) return;
    const HWND child = ::GetDlgItem(m_pOwner->m_hWnd, static_cast<int>(id));
    if (!child) return;
    // The lookup avoids the index operator, which would add an entry for a window that was never
    // captured.
    if (auto* entry = m_mapAligning.PLookup(child)) entry->value |= flags;
}

// Gives the flags to every captured control that overlaps the group box, even in part; id 0 takes
// the whole owner instead. The area is measured now but the controls as captured, so call this
// before the owner changes size.
void CWindowResizing::SetAligningInGroupBox(UINT groupId, int flags) {
    if (!m_pOwner) return;
    const HWND owner = m_pOwner->m_hWnd;
    HWND group = nullptr;
    CRect area;
    if (groupId != 0) {
        group = ::GetDlgItem(owner, static_cast<int>(groupId));
        if (!group) return;
        SetAligning(group, flags);
        area = ChildRectInOwner(*m_pOwner, group);
    } else {
        m_pOwner->GetWindowRect(&area);
        m_pOwner->ScreenToClient(&area);
    }
    for (POSITION position = m_mapInitialPos.GetStartPosition(); position;) {
        HWND window = nullptr;
        CRect initial;
        m_mapInitialPos.GetNextAssoc(position, window, initial);
        CRect common;
        if (window != group && window != owner && common.IntersectRect(&initial, &area)) SetAligning(window, flags);
    }
}

// An empty rectangle takes the window out of the layout, since LayOut passes over windows without
// an initial position.
void CWindowResizing::SetInitialPos(HWND hwnd, const CRect& rect) {
    if (rect.IsRectEmpty()) {
        m_mapInitialPos.RemoveKey(hwnd);
    } else {
        m_mapInitialPos[hwnd] = rect;
    }
}

void CWindowResizing::DrawResizingCorner(CWnd* wnd) {
    if (!wnd || (wnd->GetStyle() & WS_CHILD)) return;
    CPaintDC dc(wnd);
    CRect client;
    wnd->GetClientRect(&client);
    const int r = client.right;
    const int b = client.bottom;
    CPen light(PS_SOLID, 1, RGB(255, 255, 255));
    CPen grey(PS_SOLID, 1, RGB(172, 168, 153));
    // The first selection returns the context's original pen, which is put back at the end so that
    // neither local pen is destroyed while selected.
    const HGDIOBJ previous = dc.SelectObject(&light);
    // Three light diagonals start 12, 8 and 4 pixels from the right edge; the grey pairs below
    // follow each of them one and two pixels further in.
    for (int i = 0; i <= 8; i += 4) {
        dc.MoveTo(r - kGripSize + i, b - 1);
        dc.LineTo(r, b - 13 + i);
    }
    dc.SelectObject(&grey);
    for (int i = 0; i <= 8; i += 4) {
        dc.MoveTo(r - 11 + i, b - 1);
        dc.LineTo(r, b - 12 + i);
        dc.MoveTo(r - 10 + i, b - 1);
        dc.LineTo(r, b - 11 + i);
    }
    dc.SelectObject(previous);
}

void CWindowResizing::OnInitDialog() {
    CRect client;
    m_pOwner->GetClientRect(&client);
    // The opening client size becomes the minimum, replacing one set before WM_INITDIALOG; a
    // different minimum has to be set afterwards.
    SetMinSize(client.Width(), client.Height());
    CapturePositions();
    CWnd* mainWindow = AfxGetMainWnd();
    if (mainWindow && mainWindow->m_hWnd && OwnerIsPopup()) {
        const LRESULT icon = mainWindow->SendMessage(WM_GETICON, ICON_SMALL, 0);
        m_pOwner->SendMessage(WM_SETICON, ICON_SMALL, icon);
    }
}

void CWindowResizing::LayOut() {
    CRect initialClient;
    // A WM_SIZE that comes before the first capture finds no entry and moves nothing.
    if (!m_mapInitialPos.Lookup(m_pOwner->m_hWnd, initialClient)) return;
    CRect client;
    m_pOwner->GetClientRect(&client);
    // The change is measured from the captured size, not from the last one, so errors do not add
    // up: going from 400 to 450 and back restores the first layout exactly.
    const int dx = client.Width() - initialClient.Width();
    const int dy = client.Height() - initialClient.Height();
    for (POSITION position = m_mapAligning.GetStartPosition(); position;) {
        HWND window = nullptr;
        int flags = 0;
        m_mapAligning.GetNextAssoc(position, window, flags);
        CRect initial;
        if (flags == 0 || !m_mapInitialPos.Lookup(window, initial)) continue;
        const CRect r = Anchored(initial, flags, dx, dy);
        ::MoveWindow(window, r.left, r.top, r.Width(), r.Height(), FALSE);
    }
    // The controls were moved without repainting, so one repaint of the owner covers them all.
    m_pOwner->Invalidate(TRUE);
}

// The side being dragged gives way and the opposite one stays. With a minimum of 400, dragging the
// left edge to a rectangle from 250 to 600 sets left back to 200.
void CWindowResizing::KeepMinimumSize(WPARAM edge, RECT& sizing) const {
    if (m_nMinWidth != 0 && sizing.right - sizing.left < m_nMinWidth) {
        if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT) {
            sizing.left = sizing.right - m_nMinWidth;
        } else {
            sizing.right = sizing.left + m_nMinWidth;
        }
    }
    if (m_nMinHeight != 0 && sizing.bottom - sizing.top < m_nMinHeight) {
        if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT) {
            sizing.top = sizing.bottom - m_nMinHeight;
        } else {
            sizing.bottom = sizing.top + m_nMinHeight;
        }
    }
}

void CWindowResizing::HitTest(LPARAM lParam) {
    // The point is in screen coordinates, which can be negative on a monitor left of or above the
    // main one; these macros keep the sign.
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    CRect window;
    m_pOwner->GetWindowRect(&window);
    const CRect grip(window.right - kGripSize, window.bottom - kGripSize, window.right, window.bottom);
    // Answering HTBOTTOMRIGHT makes the system size the window from the grip, and clearing
    // m_bCallDefault marks the answer as final. Elsewhere the flag stays 1.
    if (grip.PtInRect(point) && OwnerIsPopup()) {
        m_lResult = HTBOTTOMRIGHT;
        m_bCallDefault = 0;
    } else {
        m_lResult = HTERROR;
    }
}

LRESULT CWindowResizing::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Both members are set afresh for each message, so m_bCallDefault has to be read right after
    // the call it belongs to.
    m_bCallDefault = 1;
    m_lResult = 0;
    if (!m_pOwner) return m_lResult;
    switch (message) {
    case WM_INITDIALOG: OnInitDialog(); break;
    case WM_SIZE: LayOut(); break;
    case WM_SIZING:
        // The rectangle belongs to the system's drag operation and is corrected in place.
        if (auto* sizing = reinterpret_cast<RECT*>(lParam)) KeepMinimumSize(wParam, *sizing);
        break;
    case WM_PAINT: DrawResizingCorner(m_pOwner); break;
    case WM_NCHITTEST: HitTest(lParam); break;
    default: break;
    }
    return m_lResult;
}
