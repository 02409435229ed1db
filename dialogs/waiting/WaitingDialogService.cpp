// What the inter-process requests ask of the dialogs, installed when the
// library loads: the worker-thread dialog their cancellable runs wait behind.
#include <tresk/core/interprocess/WaitingDialog.h>
#include <tresk/dialogs/waiting/ThreadWaitingDlg.h>

namespace {

bool RunBehindDialog(CWnd* owner, const CString& message, const CString& buttonText,
                     tresk::interprocess::WorkerProcedure worker, void* parameter) {
    CThreadWaitingDlg dialog(owner, message, buttonText, worker, parameter, true, true);
    return dialog.StartThreadShowDialog();
}

const tresk::interprocess::WaitingDialog installedBefore =
    tresk::interprocess::SetWaitingDialog({&RunBehindDialog, &CThreadWaitingDlg::IsCancelRequested});

}  // namespace
