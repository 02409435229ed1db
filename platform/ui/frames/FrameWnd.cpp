// CFrameWnd: creation, the active view, the layout of bars and pane, and the
// preview mode.
#include <tresk/platform/ui/frames/FrameWnd.h>

#include <algorithm>
#include <vector>

#include <tresk/platform/ui/frames/ControlBar.h>
#include <tresk/platform/ui/frames/FrameIds.h>
#include <tresk/platform/ui/frames/PrintInfo.h>
#include <tresk/platform/ui/frames/View.h>

// Resizing leads to RecalcLayout, which finds the pane by the id AFX_IDW_PANE_FIRST and not by a
// stored pointer. The preview swap depends on that: OnSetPreviewMode gives the pane another id,
// and the child that takes the free id is laid out in its place. The same call stores the
// procedure that OnClose runs in place of destroying the window. The active view is a plain
// pointer that steers OnCmdMsg and is replaced through SetActiveView.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::Create(const wchar_t* lpszClassName, const wchar_t* lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, const wchar_t*, DWORD dwExStyle, void*) {
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, 0, nullptr);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    // Keeps the frame's own painting out of the areas its bars and pane cover.
    cs.style |= WS_CLIPCHILDREN;
    return CWnd::PreCreateWindow(cs);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) { return CWnd::OnCreate(lpCreateStruct); }

void CFrameWnd::OnClose() {
    // Set only between entering and leaving preview mode, so a close request during a preview ends
    // the preview and does not reach DestroyWindow below.
    if (m_lpfnCloseProc) {
        // The preview closes first; `this` may be gone afterwards.
        m_lpfnCloseProc(this);
        return;
    }
    DestroyWindow();
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    // A minimized frame has no useful client area, so the children keep the sizes they had.
    if (nType != SIZE_MINIMIZED) RecalcLayout();
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM) {
    m_nIDLastMessage = static_cast<UINT>(wParam);
    return 0;
}

void CFrameWnd::PostNcDestroy() { delete this; }

CView* CFrameWnd::GetActiveView() const { return m_pViewActive; }

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
    CView* old = m_pViewActive;
    if (pViewNew == old) return;
    // While the old view hears of its deactivation no view is active, so commands sent meanwhile
    // go to the frame alone. The new view is stored before it is told, so its handler already
    // finds itself active.
    m_pViewActive = nullptr;
    if (bNotify && old) old->OnActivateView(FALSE, pViewNew, old);
    m_pViewActive = pViewNew;
    if (bNotify && pViewNew) pViewNew->OnActivateView(TRUE, pViewNew, old);
}

void CFrameWnd::RecalcLayout(BOOL) {
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    // The handles are collected first because moving a child runs its size handlers, which could
    // change the sibling chain during the walk.
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        children.push_back(child);
    }
    for (HWND child : children) {
        auto* bar = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(child));
        // The cast gives null for children that are no control bars. A bar with CBRS_TOP (0x2800)
        // passes the test for 0x2000; one with only CBRS_ALIGN_BOTTOM stays where it is.
        if (!bar || !::IsWindowVisible(child) || !(bar->GetBarStyle() & CBRS_ALIGN_TOP)) continue;
        const CSize size = bar->CalcFixedLayout(TRUE, TRUE);
        ::MoveWindow(child, client.left, client.top, client.Width(), size.cy, TRUE);
        // With a client height of 600 and bars of 30 and 25, the second bar starts at 30 and the
        // pane at 55 with height 545.
        client.top += size.cy;
    }
    if (const HWND pane = ::GetDlgItem(m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST))) {
        ::MoveWindow(pane, client.left, client.top, client.Width(), std::max(0, client.Height()), TRUE);
    }
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
    if (!pState) return;
    if (bPreview) {
        m_lpfnCloseProc = pState->lpfnCloseProc;
        // Changing the id frees AFX_IDW_PANE_FIRST for the preview view. The old id and visibility
        // go into the state, which the call that leaves preview mode must be given again.
        if (CWnd* pane = GetDlgItem(static_cast<int>(AFX_IDW_PANE_FIRST))) {
            pState->nIDMainPane = AFX_IDW_PANE_FIRST;
            pState->bMainPaneVisible = pane->IsWindowVisible();
            pane->ShowWindow(SW_HIDE);
            pane->SetDlgCtrlID(static_cast<int>(AFX_IDW_PANE_SAVE));
        }
        return;
    }
    m_lpfnCloseProc = nullptr;
    // The preview gives up the id before the pane gets it back; otherwise two children would share
    // it and a lookup could find the wrong one.
    if (CWnd* preview = GetDlgItem(static_cast<int>(AFX_IDW_PANE_FIRST))) preview->SetDlgCtrlID(0);
    if (CWnd* pane = GetDlgItem(static_cast<int>(AFX_IDW_PANE_SAVE))) {
        pane->SetDlgCtrlID(static_cast<int>(pState->nIDMainPane));
        if (pState->bMainPaneVisible) pane->ShowWindow(SW_SHOW);
    }
}
