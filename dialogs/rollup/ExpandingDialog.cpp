// CExpandingDialog: the work area, the opening place, growing and shrinking
// with the pages, the quiet close, and the pin and centre switches.
#include <tresk/dialogs/rollup/ExpandingDialog.h>

#include <algorithm>
#include <climits>

#include <tresk/core/config/KovenaVarsMgr.h>
#include <tresk/dialogs/base/DialogEx.h>
#include <tresk/dialogs/rollup/RollDlgButton.h>
#include <tresk/dialogs/rollup/RollupBitmaps.h>
#include <tresk/platform/ui/window/Input.h>
#include <tresk/platform/ui/window/WindowFunctions.h>

namespace {

constexpr const wchar_t* kPinVariable = L"EXDIALOG_PIN";
constexpr const wchar_t* kCentreVariable = L"EXDIALOG_CENTER";

RECT PrimaryScreen() { return RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}; }

BOOL CALLBACK FindTaskBar(HWND window, LPARAM found) {
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    if (CString(name) != L"Shell_TrayWnd") return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    // FALSE ends the enumeration at the first match.
    return FALSE;
}

// The desktop less the task bar, when a window of the task bar's class
// exists.
RECT WorkArea() {
    RECT area = PrimaryScreen();
    HWND taskBar = nullptr;
    EnumWindows(&FindTaskBar, reinterpret_cast<LPARAM>(&taskBar));
    if (!taskBar) return area;
    RECT bar{};
    GetWindowRect(taskBar, &bar);
    // Each test trims the edge the bar lies on. On a 1920 by 1080 screen, a bar from 1040 to 1080
    // across the bottom passes only this test and sets the bottom to 1040; one from 0 to 40 across
    // the top passes only the next and sets the top to 40.
    if (bar.top > area.top) area.bottom = bar.top;
    if (bar.bottom < area.bottom) area.top = bar.bottom;
    if (bar.left > area.left) area.right = bar.left;
    if (bar.right < area.right) area.left = bar.right;
    return area;
}

}  // namespace

namespace tresk::dialogs {
RECT& LastExpandingDialogPosition() {
    // The negative top marks that no place is kept yet; PlaceAtLastPosition tests for it.
    static RECT last{-1, -1, 0, 0};
    return last;
}
}  // namespace tresk::dialogs

BEGIN_MESSAGE_MAP(CExpandingDialog, CDialogExt)
    ON_MESSAGE(WM_ROLLUP_EXPAND, &CExpandingDialog::OnExpandChild)
    ON_MESSAGE(WM_ROLLUP_COLLAPSE, &CExpandingDialog::OnCollapseChild)
    ON_BN_CLICKED(IDC_EXDIALOG_PIN, &CExpandingDialog::OnPin)
    ON_BN_CLICKED(IDC_EXDIALOG_CENTER, &CExpandingDialog::OnCenter)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CExpandingDialog::CExpandingDialog(int nIDTemplate, CWnd* pParent, eOpenPos openPos)
    : CDialogExt(static_cast<UINT>(nIDTemplate), pParent), m_nIDTemplate(static_cast<UINT>(nIDTemplate)),
      m_eOpenPos(openPos), m_rcWorkArea(WorkArea()), m_bPinned(1), m_bCenter(0), m_pOpeningWnd(nullptr) {
    CKovenaVarsMgr* variables = CKovenaVarsMgr::GetInstance();
    // The member already holds its default, pinned, when the variable is read; the centre switch
    // starts as off.
    variables->get(kPinVariable, m_bPinned, eVarSaveToFile);
    variables->get(kCentreVariable, m_bCenter, eVarSaveToFile);
    m_btnPin.m_nBitmapId = tresk::dialogs::kPinBitmap;
    m_btnCenter.m_nBitmapId = tresk::dialogs::kCentreBitmap;
    // The buttons take over the loaded states because OnPin and OnCenter later read the state back
    // from them.
    m_btnPin.SetOn(m_bPinned);
    m_btnCenter.SetOn(m_bCenter);
}

CExpandingDialog::~CExpandingDialog() {
    // Destroyed while the object is still an expanding dialog, so that its
    // place is kept.
    if (m_hWnd) DestroyWindow();
}

void CExpandingDialog::DoDataExchange(CDataExchange*) {}

bool CExpandingDialog::OnInitDialog(DWORD helpIdBase, CTranslationModule* translation) {
    const bool initialised = DialogEx::OnInitDialog(this, helpIdBase, translation);
    // A pin button that the dialog hides (or lacks) cannot be switched off.
    CWnd* pin = GetDlgItem(IDC_EXDIALOG_PIN);
    // The button's own style bit is tested, which does not depend on whether the dialog itself is
    // on screen yet. The forced state is not written to the configuration.
    if (!pin || !(pin->GetStyle() & WS_VISIBLE)) m_bPinned = 1;
    // This constant is 0 and cannot be found with a bit test, so it is compared first.
    // eOpenByDialog, 2, has bit 0 clear and passes both branches, leaving the window where it is.
    if (m_eOpenPos == eOpenAtLastPosition) {
        PlaceAtLastPosition();
    } else if (m_eOpenPos & eOpenAtCursor) {
        PlaceAtCursor();
    }
    return initialised;
}

void CExpandingDialog::PlaceAtLastPosition() {
    RECT& last = tresk::dialogs::LastExpandingDialogPosition();
    if (last.top < 0) return;
    // Only the corner is reused, since this dialog may differ in size from the one closed last;
    // the kept right and bottom edges are then brought in line with it.
    SetWindowPos(nullptr, last.left, last.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CRect placed;
    GetWindowRect(&placed);
    last.right = placed.right;
    last.bottom = placed.bottom;
}

// The work area is widened to the right while the cursor lies beyond it;
// an area whose right edge is not positive cannot be widened, and then the
// screen is taken instead.
void CExpandingDialog::PlaceAtCursor() {
    POINT cursor{};
    GetCursorPos(&cursor);
    // With a right edge of 1920 and the cursor at 2500, one doubling gives 3840. The bound of
    // INT_MAX / 2 keeps the doubling from overflowing. The widened area stays in force for later
    // growth and centring.
    while (cursor.x > m_rcWorkArea.right && m_rcWorkArea.right > 0 && m_rcWorkArea.right <= INT_MAX / 2) {
        m_rcWorkArea.right *= 2;
    }
    if (cursor.x > m_rcWorkArea.right && m_rcWorkArea.right <= 0) m_rcWorkArea = PrimaryScreen();
    CRect window;
    GetWindowRect(&window);
    // Pulls the window back from the right edge: with the edge at 1920, a width of 400 and the
    // cursor at 1800, x becomes 1520.
    const int x = std::min<int>(cursor.x, m_rcWorkArea.right - window.Width());
    const int y = std::min<int>(cursor.y, m_rcWorkArea.bottom - window.Height());
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CExpandingDialog::QuietCloseOpenDialogs() {
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetNextWindow(GW_HWNDNEXT)) {
        if (child == m_pOpeningWnd) continue;
        // Only children with an attached button object get the message. It is sent, not posted, so
        // each button has handled it before the caller measures the window.
        if (dynamic_cast<CButton*>(CWnd::FromHandlePermanent(child->m_hWnd))) child->SendMessage(WM_ROLLUP_CLOSE, 0, 0);
    }
}

void CExpandingDialog::Centre(CRect& rect, WPARAM dx, LPARAM dy) const {
    if (!m_bCenter) return;
    const CRect area(m_rcWorkArea);
    // The amount arrives unsigned, so it is cast back to see its sign. Only a direction whose size
    // changed is centred; the other keeps its position. In an area from 0 to 1920, a width of 400
    // gives a left edge of 960 - 200 = 760.
    if (static_cast<LONG_PTR>(dx) > 0) {
        rect.MoveToXY(area.left + area.Width() / 2 - rect.Width() / 2, rect.top);
    }
    if (dy > 0) {
        rect.MoveToXY(rect.left, area.top + area.Height() / 2 - rect.Height() / 2);
    }
}

LRESULT CExpandingDialog::OnExpandChild(WPARAM dx, LPARAM dy) {
    // Has to come before the measuring below, because closing pages may shrink the window through
    // OnCollapseChild.
    if (!m_bPinned) QuietCloseOpenDialogs();
    const auto grown = [&] {
        CRect rect;
        GetWindowRect(&rect);
        rect.right += static_cast<int>(dx);
        rect.bottom += static_cast<int>(dy);
        return rect;
    };
    CRect rect = grown();
    if (rect.bottom > m_rcWorkArea.bottom) {
        const int height = rect.Height();
        // The window is moved up when its height allows. With the area's bottom at 1040, a window
        // from 500 to 1100 is 600 high and moves to 439 to 1039.
        if (height < m_rcWorkArea.bottom) {
            rect.top = m_rcWorkArea.bottom - height - 1;
            rect.bottom = m_rcWorkArea.bottom - 1;
        } else {
            // Too tall to be moved up, so the other pages are closed even when pinned, and the
            // window is measured afresh because its size may have changed.
            QuietCloseOpenDialogs();
            rect = grown();
        }
    }
    Centre(rect, dx, dy);
    MoveWindow(&rect, TRUE);
    return 0;
}

LRESULT CExpandingDialog::OnCollapseChild(WPARAM dx, LPARAM dy) {
    CRect rect;
    GetWindowRect(&rect);
    // The amounts are those by which the window shrinks, so they are positive here as well and
    // Centre can use the same sign test.
    rect.right -= static_cast<int>(dx);
    rect.bottom -= static_cast<int>(dy);
    Centre(rect, dx, dy);
    MoveWindow(&rect, TRUE);
    return 0;
}

void CExpandingDialog::OnPin() {
    m_bPinned = m_btnPin.IsOn();
    // Stored at once, so the next dialog's constructor can read the new state.
    CKovenaVarsMgr::GetInstance()->set(kPinVariable, m_bPinned, eVarSaveToFile);
}

void CExpandingDialog::OnCenter() {
    m_bCenter = m_btnCenter.IsOn();
    CKovenaVarsMgr::GetInstance()->set(kCentreVariable, m_bCenter, eVarSaveToFile);
}

void CExpandingDialog::OnDestroy() {
    CRect rect;
    // The window still exists while WM_DESTROY is handled, so its final place can be read here for
    // the next dialog that opens at the last position.
    GetWindowRect(&rect);
    tresk::dialogs::LastExpandingDialogPosition() = rect;
    CDialogExt::OnDestroy();
}
