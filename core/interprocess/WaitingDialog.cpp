// The installed waiting dialog of cancellable requests.
#include <tresk/core/interprocess/WaitingDialog.h>

#include <mutex>

namespace tresk::interprocess {
namespace {

// Keeps one process-wide pair of dialog functions behind a mutex; both the swap and the read copy
// the whole pair while holding it, so no caller sees half of a replacement.
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

WaitingDialog& Installed() {
    static WaitingDialog dialog;
    return dialog;
}

}  // namespace

WaitingDialog SetWaitingDialog(WaitingDialog dialog) {
    const std::lock_guard guard(Lock());
    const WaitingDialog before = Installed();
    Installed() = dialog;
    return before;
}

WaitingDialog InstalledWaitingDialog() {
    const std::lock_guard guard(Lock());
    return Installed();
}

}  // namespace tresk::interprocess
