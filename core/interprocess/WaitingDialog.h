// The dialog that cancellable requests run behind. It belongs to the dialog
// framework, a layer above, which installs it when the library loads; without
// it the work runs on the calling thread without a dialog. Internal to the
// library.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

class CWnd;

namespace tresk::interprocess {

using WorkerProcedure = UINT (*)(void* parameter);

struct WaitingDialog {
    // Runs worker(parameter) on a thread of its own behind a modal dialog
    // owned by `owner` that shows `message` and an enabled cancel button
    // labelled `buttonText`: true when the worker returned non-zero, false
    // when it returned 0 or the user cancelled.
    bool (*run)(CWnd* owner, const CString& message, const CString& buttonText, WorkerProcedure worker,
                void* parameter) = nullptr;
    // Whether the user cancelled the dialog running now; a worker asks it
    // while it waits and returns soon after.
    bool (*cancelled)() = nullptr;
};

// Installs the dialog (an empty one: none) and returns the one before.
TRESK_TESTABLE WaitingDialog SetWaitingDialog(WaitingDialog dialog);
WaitingDialog InstalledWaitingDialog();

}  // namespace tresk::interprocess
