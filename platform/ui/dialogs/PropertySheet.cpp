// CPropertySheet: a dialog built in memory around a tab control, with the
// pages as child dialogs in the tab control's display area.
#include <tresk/platform/ui/dialogs/PropertySheet.h>

#include <algorithm>

#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/controls/TabCtrl.h>
#include <tresk/platform/ui/dialogs/DialogFunctions.h>
#include <tresk/platform/ui/dialogs/PropertyPage.h>
#include <tresk/platform/ui/window/Input.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/UiThreadState.h>

namespace {

using tresk::ui::ControlItem;
using tresk::ui::DialogItemTemplate;
using tresk::ui::DialogTemplate;
using tresk::ui::kButtonAtom;

// Margins, button sizes and gaps in dialog units.
constexpr int kMargin = 7;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kButtonGap = 4;

DialogItemTemplate ButtonItem(const wchar_t* text, int id, DWORD style) {
    return ControlItem(kButtonAtom, text, static_cast<DWORD>(id), WS_TABSTOP | style, 0, 0, kButtonWidth,
                       kButtonHeight);
}

// The sheet's own template: a caption, the first page's font, the tab
// control and the buttons; LayOut places them.
DialogTemplate SheetTemplate(const DialogTemplate& firstPage, const CString& caption) {
    DialogTemplate sheet;
    sheet.extended = true;
    // WS_VISIBLE is left out, so the sheet stays hidden while it fills and sizes itself; DoModal
    // shows it afterwards.
    sheet.style = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    sheet.exStyle = WS_EX_CONTROLPARENT;
    sheet.title = std::wstring(caption.GetString());
    if (firstPage.style & DS_SETFONT) {
        sheet.pointSize = firstPage.pointSize;
        sheet.weight = firstPage.weight;
        sheet.italic = firstPage.italic;
        sheet.charSet = firstPage.charSet;
        sheet.typeface = firstPage.typeface;
    } else {
        sheet.pointSize = 8;
        sheet.typeface = L"MS Shell Dlg";
    }
    DialogItemTemplate tabs = ControlItem(0, L"", AFX_IDC_TAB_CONTROL, WS_TABSTOP | WS_CLIPSIBLINGS, 0, 0, 0, 0);
    tabs.className = tresk::ui::TemplateName{WC_TABCONTROL, 0, false};
    sheet.items = {tabs, ButtonItem(L"OK", IDOK, BS_DEFPUSHBUTTON), ButtonItem(L"Cancel", IDCANCEL, BS_PUSHBUTTON),
                   ButtonItem(L"Apply", ID_APPLY_NOW, BS_PUSHBUTTON | WS_DISABLED)};
    return sheet;
}

// A control that reports DLGC_HASSETSEL, such as an edit box, gets its whole text selected (0 to
// -1), so that typing replaces it, as in a standard dialog.
void FocusControl(HWND control) {
    ::SetFocus(control);
    if (::SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) ::SendMessageW(control, EM_SETSEL, 0, -1);
}

// Reads the control's own WS_VISIBLE bit. IsWindowVisible would also ask the parents and so fail
// during Initialise, when the sheet is still hidden.
bool IsTabStop(HWND control) {
    const LONG style = ::GetWindowLongW(control, GWL_STYLE);
    return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

}  // namespace

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_pParentWnd(pParentWnd), m_nStartPage(iSelectPage) {
    AfxLoadString(nIDCaption, m_strCaption);
}

CPropertySheet::CPropertySheet(const wchar_t* pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption ? pszCaption : L""), m_pParentWnd(pParentWnd), m_nStartPage(iSelectPage) {}

CPropertySheet::~CPropertySheet() {
    for (CPropertyPage* page : m_pages) {
        // A page that was later added to another sheet points there, and that link must stay.
        if (page->m_pSheet == this) page->m_pSheet = nullptr;
    }
}

void CPropertySheet::AddPage(CPropertyPage* pPage) {
    // A null page, a repeated page and a page added while the window exists are ignored without
    // notice. The tabs are built from the list at start-up, so a later addition would have a page
    // but no tab.
    if (!pPage || m_hWnd || GetPageIndex(pPage) >= 0) return;
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
}

// Pages, tab texts and tabs share one index, so all three lose the same entry. Removing page 0
// while page 2 is shown moves m_nActive to 1; removing the shown page leaves it at -1, no page.
void CPropertySheet::ForgetPage(const CPropertyPage* page) {
    const int index = GetPageIndex(page);
    if (index < 0) return;
    m_pages.erase(m_pages.begin() + index);
    // The texts are filled by DoModal and may be fewer than the pages, hence the size check.
    if (index < static_cast<int>(m_tabTexts.size())) m_tabTexts.erase(m_tabTexts.begin() + index);
    if (m_hWnd) SendDlgItemMessage(AFX_IDC_TAB_CONTROL, TCM_DELETEITEM, static_cast<WPARAM>(index));
    if (m_nActive == index) m_nActive = -1;
    if (m_nActive > index) --m_nActive;
}

int CPropertySheet::GetPageCount() const { return static_cast<int>(m_pages.size()); }

CPropertyPage* CPropertySheet::GetPage(int nPage) const {
    return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<std::size_t>(nPage)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* pPage) const {
    const auto found = std::find(m_pages.begin(), m_pages.end(), pPage);
    return found == m_pages.end() ? -1 : static_cast<int>(found - m_pages.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const {
    return GetPage(m_hWnd ? m_nActive : static_cast<int>(m_nStartPage));
}

// Before the window exists this is the requested start page as given, which may lie past the last
// page; GetActivePage then yields null.
int CPropertySheet::GetActiveIndex() const { return m_hWnd ? m_nActive : static_cast<int>(m_nStartPage); }

BOOL CPropertySheet::SetActivePage(int nPage) {
    if (nPage < 0 || nPage >= GetPageCount()) return FALSE;
    if (!m_hWnd) {
        m_nStartPage = static_cast<UINT>(nPage);
        return TRUE;
    }
    if (nPage == m_nActive) return TRUE;
    // The shown page is asked before the new one is made. If either refuses, m_nActive stays as it
    // was.
    return LeaveActivePage() && ShowPage(nPage) ? TRUE : FALSE;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

void CPropertySheet::SetTitle(const wchar_t* lpszText) {
    m_strCaption = lpszText ? lpszText : L"";
    if (m_hWnd) SetWindowText(m_strCaption);
}

// TRUE says that the button was pressed, not that its work succeeded: a page can still refuse OK,
// Apply or Cancel.
BOOL CPropertySheet::PressButton(int nButton) {
    if (!m_hWnd) return FALSE;
    switch (nButton) {
    case PSBTN_OK: PressOk(); return TRUE;
    case PSBTN_CANCEL: PressCancel(); return TRUE;
    case PSBTN_APPLYNOW:
        if (!::IsWindowEnabled(::GetDlgItem(m_hWnd, ID_APPLY_NOW))) return FALSE;
        PressApply();
        return TRUE;
    default: return FALSE;
    }
}

// Reads the templates, disables the owner, creates the sheet (Initialise runs inside that call
// through WM_INITDIALOG), runs the loop and undoes it all in reverse. The result stays -1 unless
// EndModalLoop sets another.
INT_PTR CPropertySheet::DoModal() {
    if (m_hWnd || m_pages.empty()) return -1;
    DialogTemplate firstPage;
    HINSTANCE module = nullptr;
    m_tabTexts.clear();
    m_pageUnits = SIZE{0, 0};
    for (CPropertyPage* page : m_pages) {
        DialogTemplate pageTemplate;
        HINSTANCE pageModule = nullptr;
        // Templates are read before any window is made or disabled, so a missing one can return
        // with nothing to undo.
        if (!page->ReadPageTemplate(pageTemplate, pageModule)) return -1;
        if (page == m_pages.front()) {
            firstPage = pageTemplate;
            module = pageModule;
        }
        m_tabTexts.push_back(page->m_strCaption.IsEmpty() ? CString(pageTemplate.title.c_str()) : page->m_strCaption);
        // Width and height are maximised separately: pages of 200x100 and 150x140 give 200x140.
        m_pageUnits.cx = std::max<LONG>(m_pageUnits.cx, pageTemplate.cx);
        m_pageUnits.cy = std::max<LONG>(m_pageUnits.cy, pageTemplate.cy);
    }
    HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    if (!owner && AfxGetMainWnd()) owner = AfxGetMainWnd()->m_hWnd;
    if (!owner) owner = ::GetActiveWindow();
    // Only disabling the top-level window blocks all of the owner's window, so a child given as
    // parent is replaced by its root.
    if (owner) owner = ::GetAncestor(owner, GA_ROOT);
    // Remembered so that an owner already disabled by someone else, such as an outer modal dialog,
    // is not enabled on the way out.
    const bool disableOwner = owner && ::IsWindowEnabled(owner);
    if (disableOwner) ::EnableWindow(owner, FALSE);
    // Set before creation because a page may end the sheet during WM_INITDIALOG; setting them
    // later would wipe out that result.
    m_nModalResult = -1;
    m_bContinueModal = true;
    auto& state = tresk::ui::ThreadState();
    state.creatingWnd = this;
    const HWND sheet = tresk::ui::CreateDialogFromTemplate(SheetTemplate(firstPage, m_strCaption), module, owner,
                                                           nullptr, 0);
    if (state.creatingWnd == this) state.creatingWnd = nullptr;
    // OK or Cancel pressed while the sheet starts up end it before its loop.
    if (sheet && sheet == m_hWnd && m_bContinueModal) {
        ShowWindow(SW_SHOWNORMAL);
        RunModalLoop();
    }
    m_bContinueModal = false;
    // The owner is enabled before the sheet is destroyed. Otherwise Windows finds it disabled when
    // it looks for the next window to activate and may pick one of another program.
    if (disableOwner && ::IsWindow(owner)) ::EnableWindow(owner, TRUE);
    if (owner && ::GetActiveWindow() == m_hWnd) ::SetActiveWindow(owner);
    if (m_hWnd) DestroyWindow();
    for (CPropertyPage* page : m_pages) page->m_bModified = false;
    m_nActive = -1;
    return m_nModalResult;
}

LRESULT CPropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        Initialise();
        // The sheet has put the focus where it belongs.
        return FALSE;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// The order matters: the tabs must exist before LayOut measures the control around them, and
// LayOut must set m_pageRect before ShowPage places a page in it.
void CPropertySheet::Initialise() {
    for (std::size_t index = 0; index < m_tabTexts.size(); ++index) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(m_tabTexts[index].GetString());
        SendDlgItemMessage(AFX_IDC_TAB_CONTROL, TCM_INSERTITEMW, index, reinterpret_cast<LPARAM>(&item));
    }
    LayOut();
    // A start page past the end becomes the last one: 5 with three pages gives 2. A value too
    // large for int turns negative, ShowPage rejects it, and page 0 is tried instead.
    const int start = std::min(static_cast<int>(m_nStartPage), GetPageCount() - 1);
    m_nActive = -1;
    // If the fallback refuses as well, m_nActive stays -1 and the focus goes to the tab control.
    if (!ShowPage(start) && start != 0) ShowPage(0);
    UpdateApplyButton();
    CPropertyPage* active = GetPage(m_nActive);
    const HWND first = active ? ::GetNextDlgTabItem(active->m_hWnd, nullptr, FALSE) : nullptr;
    FocusControl(first && IsTabStop(first) ? first : ::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL));
    CenterWindow();
}

void CPropertySheet::LayOut() {
    // Not a real rectangle: left and top carry the margins, right and bottom the button's width
    // and height. MapDialogRect scales each horizontal and vertical value on its own, so one call
    // converts all four to pixels.
    RECT units{kMargin, kMargin, kButtonWidth, kButtonHeight};
    ::MapDialogRect(m_hWnd, &units);
    RECT gap{kButtonGap, 0, 0, 0};
    ::MapDialogRect(m_hWnd, &gap);
    CRect page(0, 0, m_pageUnits.cx, m_pageUnits.cy);
    ::MapDialogRect(m_hWnd, &page);
    const HWND tabs = ::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL);
    // With TRUE, TCM_ADJUSTRECT turns a display area into the control rectangle around it, whose
    // left and top come out negative for a page at 0,0. With a left edge of -4 and a margin of 11,
    // dx is 15: the tab control starts at 11 and the page at 15.
    CRect tabRect = page;
    ::SendMessageW(tabs, TCM_ADJUSTRECT, TRUE, reinterpret_cast<LPARAM>(static_cast<RECT*>(&tabRect)));
    const int dx = units.left - tabRect.left;
    const int dy = units.top - tabRect.top;
    tabRect.OffsetRect(dx, dy);
    page.OffsetRect(dx, dy);
    m_pageRect = page;
    ::MoveWindow(tabs, tabRect.left, tabRect.top, tabRect.right - tabRect.left, tabRect.bottom - tabRect.top, TRUE);
    const int buttonTop = tabRect.bottom + units.top;
    // Buttons are placed from the right edge inwards, so they read OK, Cancel, Apply. With a right
    // edge of 400, width 75 and gap 6, Apply starts at 325, Cancel at 244 and OK at 163.
    int right = tabRect.right;
    for (const int id : {ID_APPLY_NOW, IDCANCEL, IDOK}) {
        ::MoveWindow(::GetDlgItem(m_hWnd, id), right - units.right, buttonTop, units.right, units.bottom, TRUE);
        right -= units.right + gap.left;
    }
    // The client size is grown by the caption and borders. Only the size is set here; Initialise
    // centres the window afterwards, when its size is final.
    RECT window{0, 0, tabRect.right + units.left, buttonTop + units.bottom + units.top};
    ::AdjustWindowRectEx(&window, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(nullptr, 0, 0, window.right - window.left, window.bottom - window.top, SWP_NOMOVE | SWP_NOZORDER);
}

// Makes the page on first use, asks it, and only then hides the old one, so a refusal leaves the
// old page in view. It does not ask the old page; callers that need its consent call
// LeaveActivePage first.
bool CPropertySheet::ShowPage(int index) {
    CPropertyPage* page = GetPage(index);
    if (!page) return false;
    if (!page->m_hWnd && !page->CreatePage(this)) return false;
    page->MoveWindow(&m_pageRect);
    if (!page->OnSetActive()) {
        // Puts the tab selection back on the page still shown. TCM_SETCURSEL sends no selection
        // notifications, so this does not come back through OnNotify.
        SendDlgItemMessage(AFX_IDC_TAB_CONTROL, TCM_SETCURSEL, static_cast<WPARAM>(m_nActive));
        return false;
    }
    if (CPropertyPage* previous = GetPage(m_nActive); previous && previous != page && previous->m_hWnd) {
        previous->ShowWindow(SW_HIDE);
    }
    m_nActive = index;
    SendDlgItemMessage(AFX_IDC_TAB_CONTROL, TCM_SETCURSEL, static_cast<WPARAM>(index));
    page->ShowWindow(SW_SHOW);
    return true;
}

bool CPropertySheet::LeaveActivePage() {
    CPropertyPage* active = GetPage(m_nActive);
    // With no page shown, or one without a window, there is nobody to ask and leaving is allowed.
    return !active || !active->m_hWnd || active->OnKillActive();
}

bool CPropertySheet::ApplyPages() {
    for (int index = 0; index < GetPageCount(); ++index) {
        CPropertyPage* page = m_pages[static_cast<std::size_t>(index)];
        // Pages never shown have no window and are skipped. If page 1 of three refuses, page 0 has
        // already been applied, page 2 is not asked, and the sheet turns to page 1.
        if (page->m_hWnd && !page->OnApply()) {
            if (index != m_nActive) ShowPage(index);
            return false;
        }
    }
    // Reached only when no page refused; after a refusal the flags stay set, and Apply with them.
    for (CPropertyPage* page : m_pages) page->m_bModified = false;
    UpdateApplyButton();
    return true;
}

void CPropertySheet::PressOk() {
    if (LeaveActivePage() && ApplyPages()) EndModalLoop(IDOK);
}

void CPropertySheet::PressApply() {
    if (LeaveActivePage()) ApplyPages();
}

void CPropertySheet::PressCancel() {
    // Only the shown page can stop Cancel; the other pages made so far are just told through
    // OnReset.
    if (CPropertyPage* active = GetPage(m_nActive); active && active->m_hWnd && !active->OnQueryCancel()) return;
    for (CPropertyPage* page : m_pages) {
        if (page->m_hWnd) page->OnReset();
    }
    EndModalLoop(IDCANCEL);
}

void CPropertySheet::UpdateApplyButton() {
    // SetModified may be called before the sheet has a window. The flag is kept, and Initialise
    // calls this again once the button exists.
    if (!m_hWnd) return;
    const bool modified = std::any_of(m_pages.begin(), m_pages.end(), [](const CPropertyPage* page) { return page->m_bModified; });
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_APPLY_NOW), modified ? TRUE : FALSE);
}

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int code = HIWORD(wParam);
    if (code == BN_CLICKED || code == 0) {
        switch (LOWORD(wParam)) {
        case IDOK: PressOk(); return TRUE;
        case IDCANCEL: PressCancel(); return TRUE;
        case ID_APPLY_NOW: PressApply(); return TRUE;
        default: break;
        }
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == static_cast<UINT_PTR>(AFX_IDC_TAB_CONTROL)) {
        // Sent while the old tab is still selected; a TRUE result makes the control keep it.
        if (header->code == TCN_SELCHANGING) {
            *pResult = LeaveActivePage() ? FALSE : TRUE;
            return TRUE;
        }
        if (header->code == TCN_SELCHANGE) {
            const int selected = static_cast<int>(SendDlgItemMessage(AFX_IDC_TAB_CONTROL, TCM_GETCURSEL));
            // By now the control has moved its selection. ShowPage restores it when the page
            // refuses, but not when the page could not be made, so it is restored here for both.
            if (!ShowPage(selected)) SendDlgItemMessage(AFX_IDC_TAB_CONTROL, TCM_SETCURSEL, static_cast<WPARAM>(m_nActive));
            *pResult = 0;
            return TRUE;
        }
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

std::vector<HWND> CPropertySheet::TabOrder() const {
    std::vector<HWND> order{::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL)};
    // The page's controls are nested one level below the sheet, so they are inserted by hand, in
    // their window order.
    if (CPropertyPage* active = GetPage(m_nActive); active && active->m_hWnd) {
        for (CWnd* child = active->GetTopWindow(); child; child = child->GetNextWindow()) order.push_back(child->m_hWnd);
    }
    for (const int id : {IDOK, IDCANCEL, ID_APPLY_NOW}) order.push_back(::GetDlgItem(m_hWnd, id));
    // Removes missing, hidden and disabled controls; Apply, for example, drops out while no page
    // is modified.
    order.erase(std::remove_if(order.begin(), order.end(), [](HWND control) { return !control || !IsTabStop(control); }),
                order.end());
    return order;
}

bool CPropertySheet::HandleKey(const MSG& msg) {
    const LRESULT code = ::SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg));
    // A control that claims this very key gets it before the sheet does.
    if (code & DLGC_WANTMESSAGE) return false;
    const HWND focus = ::GetFocus();
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (msg.wParam) {
    case VK_TAB: {
        if (GetKeyState(VK_CONTROL) < 0) {
            const int count = GetPageCount();
            // Adding count - 1 steps back without going negative: from page 0 of three, Shift
            // gives (0 + 2) % 3 = 2. SetActivePage lets the current page refuse, but the key is
            // used up either way.
            SetActivePage((m_nActive + (shift ? count - 1 : 1)) % count);
            return true;
        }
        if (code & DLGC_WANTTAB) return false;
        const std::vector<HWND> order = TabOrder();
        if (order.empty()) return true;
        const auto at = std::find(order.begin(), order.end(), focus);
        const auto size = static_cast<std::ptrdiff_t>(order.size());
        // The same wrap-around: with five stops, Tab on the last gives 5 % 5 = 0. If the focus is
        // on none of the stops, Tab starts at the first and Shift+Tab at the last.
        std::ptrdiff_t next = at == order.end() ? 0 : (at - order.begin()) + (shift ? size - 1 : 1);
        if (at == order.end() && shift) next = size - 1;
        FocusControl(order[static_cast<std::size_t>(next % size)]);
        return true;
    }
    case VK_RETURN:
        // The click goes to the button's own parent, so a button on a page reaches that page and
        // not the sheet. A disabled button swallows the key instead of letting it press OK.
        if (focus && (::SendMessageW(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
            if (::IsWindowEnabled(focus)) {
                ::SendMessageW(::GetParent(focus), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(focus), BN_CLICKED),
                               reinterpret_cast<LPARAM>(focus));
            }
            return true;
        }
        PressOk();
        return true;
    case VK_ESCAPE:
        PressCancel();
        return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        CPropertyPage* active = GetPage(m_nActive);
        MSG copy = msg;
        // Within the page, the dialog manager moves between grouped controls such as radio
        // buttons. Outside it, as on the tab control, FALSE lets the arrow key go on to the
        // control. The copy is there because the function takes a non-const message.
        return active && active->m_hWnd && ::IsChild(active->m_hWnd, msg.hwnd) && ::IsDialogMessageW(active->m_hWnd, &copy);
    }
    default:
        return false;
    }
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg) {
    // IsChild also covers deeper descendants, so keys in a page's controls arrive here too.
    if (pMsg->message == WM_KEYDOWN && m_hWnd && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)) &&
        HandleKey(*pMsg)) {
        return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}
