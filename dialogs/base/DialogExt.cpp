// CDialogExt: creation under the library's resources, the window procedure
// (position tracking and storage, the resizer), Enter and clicks, stored
// positions, tooltips and modification tracking.
#include <tresk/dialogs/base/DialogExt.h>

#include <tresk/core/registry/PersistenWnd.h>
#include <tresk/dialogs/anchoring/WindowResizing.h>
#include <tresk/dialogs/base/LibraryResourceScope.h>
#include <tresk/dialogs/utilities/ControlStates.h>
#include <tresk/platform/system/ModuleState.h>
#include <tresk/platform/system/registry/RegistryTypes.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/controls/ToolTipCtrl.h>
#include <tresk/platform/ui/window/Input.h>
#include <tresk/platform/ui/window/MessageQueue.h>

namespace {

// Bits of m_nPositionChanges, combined by OR: a dialog both moved and dragged to a new size holds
// 3.
constexpr int kMoved = 1;
constexpr int kSized = 2;
constexpr int kTooltipDelay = 1000;

// A given parent is taken as it is, even when disabled. The main window is used only while it
// exists and is enabled, so one that is blocked by a modal dialog is passed over and the result is
// null.
CWnd* DefaultParent(CWnd* parent) {
    if (parent) return parent;
    CWnd* mainWindow = AfxGetMainWnd();
    return mainWindow && mainWindow->m_hWnd && mainWindow->IsWindowEnabled() ? mainWindow : nullptr;
}

// The pair hwnd and uId identifies a tool, so adding, querying and updating must all build it
// here. TTF_IDISHWND says that uId holds a window handle; TTF_SUBCLASS lets the tooltip watch the
// control's mouse messages itself, without relaying by the dialog.
TTTOOLINFOW ToolFor(const CWnd& control, const wchar_t* text) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = ::GetParent(control.m_hWnd);
    tool.uId = reinterpret_cast<UINT_PTR>(control.m_hWnd);
    tool.hinst = AfxGetResourceHandle();
    tool.lpszText = const_cast<wchar_t*>(text);
    return tool;
}

}  // namespace

CDialogExt::CDialogExt(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, DefaultParent(pParent)) {
    // Looks at the argument, not at the main window that DefaultParent may have chosen: without an
    // explicit parent the offset stays 0.
    if (const auto* parent = dynamic_cast<const CDialogExt*>(pParent)) m_nHelpIdOffset = parent->m_nHelpIdOffset;
}

CDialogExt::~CDialogExt() {
    // Destroyed here, while the window is still this class's, so that its
    // position is stored.
    if (m_hWnd) DestroyWindow();
    // Deleted after DestroyWindow, because the messages sent during destruction still pass through
    // WindowProc, which uses the resizer.
    delete m_pResizing;
    if (m_pToolTip) m_pToolTip->DestroyWindow();
    delete m_pToolTip;
}

template <typename Creation>
auto CDialogExt::WithLibraryResources(Creation creation) {
    // The scope lasts until creation() returns: for Create that is the making of the window, for
    // DoModal the whole modal loop.
    const tresk::dialogs::LibraryResourceScope scope;
    return creation();
}

BOOL CDialogExt::Create(UINT nIDTemplate, CWnd* pParent) {
    return WithLibraryResources([&] { return CDialog::Create(nIDTemplate, pParent); });
}

INT_PTR CDialogExt::DoModal() {
    return WithLibraryResources([&] { return CDialog::DoModal(); });
}

BOOL CDialogExt::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
    // Recorded before the command is routed, so that a handler run by the base call can use
    // OnModified for the control that sent it.
    m_nLastCommandId = static_cast<int>(nID);
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDialogExt::TrackPosition(UINT message, WPARAM wParam) {
    switch (message) {
    case WM_SHOWWINDOW:
        // Moves made while the dialog was being set up do not count as changes. Hiding the window
        // keeps the bits.
        if (wParam) m_nPositionChanges = 0;
        break;
    case WM_DESTROY:
        // WM_DESTROY arrives while the window still exists, so its place can be read. A minimised
        // dialog is not stored, nor is one without a registry key.
        if (!m_strRegKey.IsEmpty() && !IsIconic(m_hWnd)) StorePosition();
        break;
    case WM_MOVE: m_nPositionChanges |= kMoved; break;
    // WM_SIZING comes only while the frame is dragged, so sizes set by the program leave this bit
    // alone; WM_MOVE comes for both kinds of move.
    case WM_SIZING: m_nPositionChanges |= kSized; break;
    default: break;
    }
}

// The order matters: a help message answered first reaches neither the tracking nor the resizer,
// and the tracking runs before the resizer because that may end the processing of a message.
LRESULT CDialogExt::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (LRESULT answer = 0; AnswerHelpRequest(message, lParam, answer)) return answer;
    TrackPosition(message, wParam);
    if (m_pResizing) {
        const LRESULT result = m_pResizing->WindowProc(message, wParam, lParam);
        if (!m_pResizing->m_bCallDefault) return result;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

// A modal dialog keeps its parent disabled while it runs, so an enabled parent marks a modeless
// one. A dialog without a parent counts as not modeless.
bool CDialogExt::IsModeless() const {
    const HWND parent = ::GetParent(m_hWnd);
    return parent && ::IsWindowEnabled(parent);
}

bool CDialogExt::HandleEnter(const MSG& msg) {
    if (IsModeless()) {
        // A negative key state means that Shift is held down; the focus then goes to the previous
        // control instead of the next.
        SendMessage(WM_NEXTDLGCTL, GetKeyState(VK_SHIFT) < 0 ? 1 : 0, 0);
        return true;
    }
    if (!m_bEnterAsTab || !msg.hwnd) return false;
    const bool edit = (::SendMessageW(msg.hwnd, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0;
    // This bit means "wants Enter" only in an edit control; other classes use it differently,
    // hence the separate test for an edit through DLGC_HASSETSEL.
    const bool wantsReturn = (static_cast<DWORD>(::GetWindowLongW(msg.hwnd, GWL_STYLE)) & ES_WANTRETURN) != 0;
    if (!edit || wantsReturn) return false;
    SendMessage(WM_NEXTDLGCTL, 0, 0);
    return true;
}

// A click into a modeless dialog that left the focus outside it brings the
// focus back to one of its controls.
void CDialogExt::FocusAfterClick() {
    const HWND focus = ::GetFocus();
    if (focus && (focus == m_hWnd || ::IsChild(m_hWnd, focus))) return;
    // One step forward and one back leave the focus on a control rather than on the dialog window
    // itself.
    SetFocus();
    SendMessage(WM_NEXTDLGCTL, 0, 0);
    SendMessage(WM_NEXTDLGCTL, 1, 0);
}

BOOL CDialogExt::PreTranslateMessage(MSG* pMsg) {
    // Enter must be caught before the base class sees it, which would press the default button.
    // The mouse click below is passed on after the focus is set.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && HandleEnter(*pMsg)) return TRUE;
    if (pMsg->message == WM_LBUTTONUP && IsModeless()) FocusAfterClick();
    return CDialog::PreTranslateMessage(pMsg);
}

void CDialogExt::SetRegistryPath(const wchar_t* key, const wchar_t* valueName) {
    m_strRegKey = key;
    m_strRegValue = valueName;
}

CRect CDialogExt::GetDlgItemRect(int id) const {
    CRect rect(0, 0, 0, 0);
    const HWND control = ::GetDlgItem(m_hWnd, id);
    // The empty rectangle also fits a control of zero size, so callers that must tell a missing
    // control apart check GetDlgItem themselves.
    if (!control) return rect;
    ::GetWindowRect(control, &rect);
    ScreenToClient(&rect);
    return rect;
}

CString CDialogExt::GetControlText(int id) const {
    CString text;
    if (const CWnd* control = GetDlgItem(id)) control->GetWindowText(text);
    return text;
}

void CDialogExt::MoveControl(int id, const CRect& rect) {
    const HWND control = ::GetDlgItem(m_hWnd, id);
    if (!control) return;
    ::MoveWindow(control, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
    // Without this the next size change would lay the control out from its old place.
    UpdateResizer(control, rect);
}

void CDialogExt::EnableResizing() {
    // A repeated call keeps the existing resizer together with its recorded positions and minimum
    // size.
    if (!m_pResizing) m_pResizing = new CWindowResizing(this);
}

bool CDialogExt::RestorePosition(bool keepNearParent, int width, int height) {
    if (persistenWnd::RestoreWndPosition(this, HKEY_CURRENT_USER, m_strRegKey, m_strRegValue, keepNearParent,
                                         m_nPositionChanges)) {
        return true;
    }
    // The size is set before centring, which depends on it. A value of 0 or less keeps the present
    // one: 600 and -1 give a width of 600 and the current height.
    if (width > 0 || height > 0) {
        CRect window;
        GetWindowRect(&window);
        SetWindowPos(nullptr, 0, 0, width > 0 ? width : window.Width(), height > 0 ? height : window.Height(),
                     SWP_NOMOVE | SWP_NOZORDER);
    }
    CenterWindow();
    // Placing the window here sends WM_MOVE, which sets the moved bit; clearing it keeps the
    // default place from counting as a change.
    m_nPositionChanges = 0;
    return false;
}

bool CDialogExt::StorePosition() {
    return persistenWnd::StoreWndPosition(this, HKEY_CURRENT_USER, m_strRegKey, m_strRegValue, m_nPositionChanges);
}

bool CDialogExt::AddTooltip(int id, const wchar_t* text) { return AddTooltip(GetDlgItem(id), text); }

bool CDialogExt::AddTooltip(CWnd* ctl, const wchar_t* text) {
    // The tooltip window is made on first use and shared by all controls of the dialog. A failed
    // creation is remembered and not tried again.
    if (!m_pToolTip && !m_bToolTipFailed) {
        m_pToolTip = new CToolTipCtrl;
        if (!m_pToolTip->Create(this, 0)) {
            delete m_pToolTip;
            m_pToolTip = nullptr;
            m_bToolTipFailed = true;
        }
    }
    if (!m_pToolTip || !ctl || !ctl->m_hWnd) return false;
    TTTOOLINFOW tool = ToolFor(*ctl, text);
    m_pToolTip->SetDelayTime(TTDT_INITIAL, kTooltipDelay);
    m_pToolTip->SetDelayTime(TTDT_RESHOW, kTooltipDelay);
    return m_pToolTip->SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != 0;
}

bool CDialogExt::SetTooltip(int id, const wchar_t* text) { return SetTooltip(GetDlgItem(id), text); }

bool CDialogExt::SetTooltip(CWnd* ctl, const wchar_t* text) {
    if (!m_pToolTip || !ctl || !ctl->m_hWnd) return false;
    // The tool is looked up under the owner AddTooltip registered it with.
    TTTOOLINFOW query = ToolFor(*ctl, nullptr);
    // Only a control already registered by AddTooltip passes; this function never adds one.
    if (!m_pToolTip->SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&query))) return false;
    TTTOOLINFOW tool = ToolFor(*ctl, text);
    m_pToolTip->SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    return true;
}

// The leading :: picks the free function; without it the member would call itself.
bool CDialogExt::IsCtrlModified(int id) const { return ::IsCtrlModified(this, static_cast<UINT>(id)) != 0; }

void CDialogExt::SetNotModified(int id) { ::SetNotModified(this, static_cast<UINT>(id)); }

void CDialogExt::OnModified() {
    // The id is 0 until a first command arrives, and nothing is saved then. The flag is cleared
    // last, since it decides whether the data is saved.
    if (m_nLastCommandId <= 0 || !IsCtrlModified(m_nLastCommandId)) return;
    UpdateData(TRUE);
    SetNotModified(m_nLastCommandId);
}
