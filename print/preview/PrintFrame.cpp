// CPrintFrame: its place, its view, and the host window it covers.
#include <tresk/print/preview/PrintFrame.h>

#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/print/preview/PrintView.h>

// Hosts a print view for one job and manages the lifetime of both. StartPrinting creates the
// window, OnCreate makes the view inside it, and the view then previews or prints. A preview
// leaves the frame alive until OnClose; a plain print destroys it at once. The view and host must
// be set before StartPrinting.
IMPLEMENT_DYNCREATE(CPrintFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CPrintFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

// WS_POPUP | WS_MAXIMIZE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
// WS_MINIMIZEBOX | WS_MAXIMIZEBOX, not visible.
constexpr DWORD kFrameStyle = 0x81CF0000;

}  // namespace

CPrintFrame::CPrintFrame() = default;

CPrintFrame::~CPrintFrame() {
    if (m_pDeleted) *m_pDeleted = true;
}

void CPrintFrame::SetPrintView(CPrintView* pView) { m_pView = pView; }

void CPrintFrame::SetParent(CWnd* pParent) { m_pParent = pParent; }

void CPrintFrame::StartPrinting(int preview) {
    // Both pointers are copied because a failed Create can delete this frame, after which its
    // members are gone.
    CWnd* parent = m_pParent;
    CPrintView* view = m_pView;
    if (preview && parent) parent->EnableWindow(FALSE);
    bool deleted = false;
    // Points at a local variable, so it must be cleared before this function returns with the
    // frame still alive.
    m_pDeleted = &deleted;
    const BOOL created = Create(nullptr, nullptr, kFrameStyle, CRect(0, 0, 0, 0), nullptr, nullptr);
    if (!created) {
        // A window made and refused deletes its frame (and its view) itself.
        if (!deleted) {
            // A view that has a window is left to that window's destruction; one without a window
            // has nobody else to delete it.
            if (view && !view->m_hWnd) delete view;
            delete this;
        }
        if (preview && parent) parent->EnableWindow(TRUE);
        return;
    }
    m_pDeleted = nullptr;
    if (!view) {
        DestroyWindow();
        // DestroyWindow does not pass through OnClose, so the host has to be enabled here.
        if (preview && parent) parent->EnableWindow(TRUE);
        return;
    }
    if (preview) {
        SetWindowText(tresk::TranslateLibraryText(L"Druckvorschau"));
        view->OnFilePrintPreview();
        return;
    }
    view->OnFilePrint();
    // Printed or cancelled: the frame, its view and their job go.
    DestroyWindow();
}

BOOL CPrintFrame::PreCreateWindow(CREATESTRUCT& cs) {
    CRect rect(100, 0, 800, 768);
    // A host at (200, 100) to (1000, 700) gives a frame at 200, 100 of 800 by 600.
    if (m_pParent && m_pParent->m_hWnd) m_pParent->GetWindowRect(&rect);
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.Width();
    cs.cy = rect.Height();
    return CFrameWnd::PreCreateWindow(cs);
}

int CPrintFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
    if (m_pView) m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0, nullptr);
    return 0;
}

void CPrintFrame::OnClose() {
    if (m_pParent && m_pParent->m_hWnd) {
        // Enabled before it is brought to the front, since a disabled window cannot take input.
        m_pParent->EnableWindow(TRUE);
        ::SetForegroundWindow(m_pParent->m_hWnd);
    }
    CFrameWnd::OnClose();
}
