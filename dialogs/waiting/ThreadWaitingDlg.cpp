// The worker-thread dialog. The worker is never stopped from outside: a
// cancel ends the dialog, raises the cancel flag the worker asks, and the
// dialog's thread goes on handling messages until the worker has returned.
#include <tresk/dialogs/waiting/ThreadWaitingDlg.h>

#include <algorithm>
#include <atomic>

#include <tresk/core/startup/App.h>
#include <tresk/dialogs/base/DialogEx.h>
#include <tresk/dialogs/waiting/ThreadWaitingDlgTemplate.h>
#include <tresk/platform/system/CriticalSection.h>
#include <tresk/platform/system/Threads.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/dialogs/DataExchange.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/Timers.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowMessages.h>

namespace {

using tresk::dialogs::kThreadWaitingMessage;
using tresk::dialogs::kThreadWaitingProgress;

// The process-wide state of the one dialog that may exist at a time.
CCriticalSection s_csThreadWaiting;
CThreadWaitingDlg* s_pThreadWaitingDlg = nullptr;
AFX_THREADPROC s_pfnWorker = nullptr;
void* s_pWorkerParam = nullptr;
bool s_bCancelEnabled = false;
HANDLE s_hWorkerThread = nullptr;
UINT_PTR s_nPollTimer = 0;
std::atomic<bool> s_bCancelRequested{false};
std::atomic<UINT> s_nWorkerResult{0};
DWORD s_nDialogThread = 0;

// Runs the worker and wakes the dialog's thread when it returns.
DWORD RunWorker(void*) {
    s_nWorkerResult = s_pfnWorker(s_pWorkerParam);
    PostThreadMessageW(s_nDialogThread, WM_NULL, 0, 0);
    return 0;
}

bool WorkerEnded() { return WaitForSingleObject(s_hWorkerThread, 0) == WAIT_OBJECT_0; }

// Handles the thread's messages until the worker has returned.
void AwaitWorker() {
    while (!WorkerEnded()) {
        tresk::ui::PumpMessages();
        if (!WorkerEnded()) tresk::ui::WaitForWork();
    }
}

}  // namespace

CThreadWaitingDlg::CThreadWaitingDlg(CWnd* pParent, CString message, CString buttonText, AFX_THREADPROC proc,
                                     void* param, bool cancelEnabled, bool marquee)
    : CDialogExt(IDD, pParent), m_strMessage(message), m_strButton(buttonText), m_bMarquee(marquee) {
    s_csThreadWaiting.Lock();
    s_csThreadWaiting.Unlock();
    s_pThreadWaitingDlg = this;
    s_pfnWorker = proc;
    s_pWorkerParam = param;
    s_bCancelEnabled = cancelEnabled;
    s_bCancelRequested = false;
}

CThreadWaitingDlg::~CThreadWaitingDlg() {
    s_csThreadWaiting.Lock();
    s_csThreadWaiting.Unlock();
    s_pThreadWaitingDlg = nullptr;
    if (s_nPollTimer != 0) {
        ::KillTimer(nullptr, s_nPollTimer);
        s_nPollTimer = 0;
    }
}

bool CThreadWaitingDlg::IsCancelRequested() { return s_bCancelRequested; }

void CThreadWaitingDlg::DoDataExchange(CDataExchange* pDX) {
    CDialogExt::DoDataExchange(pDX);
    DDX_Control(pDX, kThreadWaitingProgress, m_progress);
}

BOOL CThreadWaitingDlg::OnInitDialog() {
    DialogEx::OnInitDialog(this, 0, gpLibTranslation);
    if (m_bMarquee) m_progress.ModifyStyle(0, PBS_MARQUEE);
    m_progress.SetMarquee(m_bMarquee, 50);
    SetDlgItemText(kThreadWaitingMessage, m_strMessage);
    SetDlgItemText(IDCANCEL, m_strButton);
    if (CWnd* button = GetDlgItem(IDCANCEL)) button->EnableWindow(s_bCancelEnabled);
    LayOut();
    return FALSE;
}

// The bar, the message and the button one below the other, as wide as the
// message (at least 300 pixels).
void CThreadWaitingDlg::LayOut() {
    CClientDC dc(this);
    CFont* previous = dc.SelectObject(GetFont());
    CRect text(0, 0, 0, 0);
    dc.DrawText(m_strMessage, &text, DT_CALCRECT | DT_NOPREFIX);
    dc.SelectObject(previous);
    const int width = std::max(300, static_cast<int>(text.Width()));
    const int height = text.Height();
    m_progress.MoveWindow(5, 5, width, 30);
    // The message keeps its centre but gets a few pixels more on both
    // sides: the label lays its text out with fractional advances, which may
    // need a little more than the measured width, and would otherwise wrap
    // the last word away.
    constexpr int kSlack = 4;
    if (CWnd* message = GetDlgItem(kThreadWaitingMessage)) {
        message->MoveWindow(5 - kSlack, 50, width + 2 * kSlack, height);
    }
    if (CWnd* button = GetDlgItem(IDCANCEL)) button->MoveWindow(5, height + 65, width, 30);
    SetWindowPos(nullptr, 0, 0, width + 15, height + 105, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
}

bool CThreadWaitingDlg::StartThreadShowDialog() {
    s_nDialogThread = GetCurrentThreadId();
    s_nWorkerResult = 0;
    s_hWorkerThread = CreateThread(nullptr, 0, &RunWorker, nullptr, CREATE_SUSPENDED, nullptr);
    if (!s_hWorkerThread) return false;
    ResumeThread(s_hWorkerThread);
    s_nPollTimer = ::SetTimer(nullptr, kPollTimerId, 10, &pollWorker);
    DoModal();
    if (s_nPollTimer != 0) {
        ::KillTimer(nullptr, s_nPollTimer);
        s_nPollTimer = 0;
    }
    // Closed before the worker ended: the user cancelled.
    if (!m_bFinished) s_bCancelRequested = true;
    AwaitWorker();
    const bool result = m_bFinished && s_nWorkerResult != 0;
    CloseHandle(s_hWorkerThread);
    s_hWorkerThread = nullptr;
    return result;
}

void CThreadWaitingDlg::pollWorker(HWND, UINT, UINT_PTR, DWORD) {
    s_csThreadWaiting.Lock();
    s_csThreadWaiting.Unlock();
    CThreadWaitingDlg* dialog = s_pThreadWaitingDlg;
    if (!dialog || !dialog->GetSafeHwnd() || !s_hWorkerThread || !WorkerEnded()) return;
    dialog->m_bFinished = true;
    dialog->EndDialog(0);
}

void CThreadWaitingDlg::SetProgressBarPercentage(int pos) { m_progress.SetPos(pos); }

void CThreadWaitingDlg::SetProgressBarRange(int lower, int upper) { m_progress.SetRange32(lower, upper); }
