// Control bars: their commands, the refresh of their buttons, and dialog bars
// made from templates.
#include <tresk/platform/ui/frames/ControlBar.h>

#include <utility>
#include <vector>

#include <tresk/platform/system/Resources.h>
#include <tresk/platform/ui/dialogs/DialogFunctions.h>
#include <tresk/platform/ui/frames/CmdUI.h>
#include <tresk/platform/ui/frames/FrameWnd.h>
#include <tresk/platform/ui/window/UiThreadState.h>

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CControlBar::CControlBar() = default;

CControlBar::~CControlBar() = default;

CSize CControlBar::CalcFixedLayout(BOOL, BOOL) { return m_sizeDefault; }

BOOL CControlBar::PreTranslateMessage(MSG* pMsg) { return CWnd::PreTranslateMessage(pMsg); }

BOOL CControlBar::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The bar's buttons are the frame's commands.
    CWnd* owner = GetOwner();
    if (!owner) return FALSE;
    // The owner gets the message unchanged, and the bar reports it as handled whatever the owner
    // did with it.
    owner->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
}

void CControlBar::PostNcDestroy() {
    // Nothing may touch the object after this line; the flag therefore suits only bars made with
    // new.
    if (m_bAutoDelete) delete this;
}

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    // A hidden bar is left stale; it catches up at the first refresh after it is shown.
    if (!IsWindowVisible()) return 0;
    auto* frame = dynamic_cast<CFrameWnd*>(GetOwner());
    // wParam carries the flag that disables commands without a handler. An owner that is not a
    // CFrameWnd gets no refresh.
    if (frame) OnUpdateCmdUI(frame, static_cast<BOOL>(wParam));
    return 0;
}

CDialogBar::CDialogBar() = default;

CDialogBar::~CDialogBar() = default;

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) {
    return Create(pParentWnd, MAKEINTRESOURCEW(nIDTemplate), nStyle, nID);
}

BOOL CDialogBar::Create(CWnd* pParentWnd, const wchar_t* lpszTemplateName, UINT nStyle, UINT nID) {
    // Only numeric template ids are accepted, and a bar that already has a window is not made
    // again.
    if (m_hWnd || !pParentWnd || !IS_INTRESOURCE(lpszTemplateName)) return FALSE;
    const auto id = static_cast<UINT>(reinterpret_cast<UINT_PTR>(lpszTemplateName));
    tresk::ui::DialogTemplate dialogTemplate;
    HINSTANCE module = nullptr;
    if (!tresk::ui::FindDialogResource(id, dialogTemplate, module)) {
        // The framework's own bars, such as the preview toolbar, come with
        // the library.
        module = TRESK_THIS_MODULE();
        auto own = tresk::ui::ReadDialogTemplate(tresk::resources::FindDialogTemplate(module, id));
        if (!own) return FALSE;
        dialogTemplate = std::move(*own);
    }
    // A bar is a child of its frame, shown when the frame lays it out.
    dialogTemplate.style &= ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE);
    dialogTemplate.style |= WS_CHILD | WS_CLIPSIBLINGS;
    dialogTemplate.x = 0;
    dialogTemplate.y = 0;
    auto& state = tresk::ui::ThreadState();
    state.creatingWnd = this;
    const HWND bar = tresk::ui::CreateDialogFromTemplate(dialogTemplate, module, pParentWnd->m_hWnd, nullptr, 0);
    if (state.creatingWnd == this) state.creatingWnd = nullptr;
    // As with property pages, the window counts only if creation attached it to this object,
    // announced in creatingWnd.
    if (!bar || bar != m_hWnd) return FALSE;
    m_dwStyle = nStyle;
    // The template gives the bar window no id of its own, so it is set once the window exists.
    SetDlgCtrlID(static_cast<int>(nID));
    CRect rect;
    GetWindowRect(&rect);
    // Measured from the finished window, so the size is in pixels and no longer in the template's
    // dialog units.
    m_sizeDefault = rect.Size();
    ShowWindow(SW_SHOW);
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CSize size = m_sizeDefault;
    // Only a stretched horizontal bar takes the parent's width: 300x20 in a client area 800 wide
    // becomes 800x20. Otherwise the default size stands.
    if (bStretch && bHorz && GetParent()) {
        CRect frame;
        GetParent()->GetClientRect(&frame);
        size.cx = frame.Width();
    }
    return size;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    // The handles are collected first because an update handler may destroy or reorder controls,
    // which would break a walk along the live windows. IsWindow below then skips those that have
    // gone.
    std::vector<HWND> controls;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        controls.push_back(child);
    }
    for (HWND control : controls) {
        const int id = ::GetDlgCtrlID(control);
        if (id <= 0 || id == IDC_STATIC || !::IsWindow(control)) continue;
        // A new state for each control keeps one command's id and control from carrying over to
        // the next.
        CCmdUI state;
        state.m_nID = static_cast<UINT>(id);
        state.m_pOther = CWnd::FromHandle(control);
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
