// CThreadWaitingDlg: runs a worker procedure on a thread of its own behind a
// modal dialog with a message, a progress bar (or a marquee) and a cancel
// button. The dialog closes by itself when the worker ends; the worker's
// exit code decides the result. Its state is process-wide, so only one such
// dialog may exist at a time.
#pragma once

#include <tresk/dialogs/base/DialogExt.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/controls/ProgressCtrl.h>

using AFX_THREADPROC = UINT (*)(void* parameter);

class TRESK_API CThreadWaitingDlg : public CDialogExt {
public:
    // The dialog's template in the library's resources.
    enum { IDD = 3043 };
    // The timer that watches the worker.
    static constexpr UINT_PTR kPollTimerId = 65053;

    CThreadWaitingDlg(CWnd* pParent, CString message, CString buttonText, AFX_THREADPROC proc, void* param,
                      bool cancelEnabled, bool marquee);
    ~CThreadWaitingDlg() override;

    // Starts the worker, shows the dialog until the worker ends or the user
    // cancels, and waits for the worker: true when it returned non-zero,
    // false when it returned 0 or the user cancelled.
    bool StartThreadShowDialog();
    void SetProgressBarPercentage(int pos);
    void SetProgressBarRange(int lower, int upper);
    // Whether the user cancelled the dialog: a worker asks this while it
    // works and returns soon after a yes, since nothing stops it from outside.
    static bool IsCancelRequested();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    CString m_strMessage;
    CString m_strButton;
    CProgressCtrl m_progress;
    bool m_bMarquee;
    bool m_bFinished = false;

private:
    static void pollWorker(HWND window, UINT message, UINT_PTR id, DWORD time);
    void LayOut();
};
