// Id lists of controls.
#include <tresk/dialogs/utilities/IdLists.h>

#include <tresk/platform/ui/window/WindowFunctions.h>

namespace tresk::dialogs {

namespace {

// Turns a zero-terminated list of variable arguments into the window handles of the controls that
// exist.
constexpr UINT kLargestId = 65535;

}  // namespace

std::vector<HWND> ListedControls(HWND dialog, UINT firstId, va_list rest, bool signedIds) {
    std::vector<HWND> controls;
    for (UINT id = firstId; id != 0; id = va_arg(rest, UINT)) {
        const HWND control = dialog ? ::GetDlgItem(dialog, static_cast<int>(id)) : nullptr;
        if (control) {
            controls.push_back(control);
        } else if (signedIds ? static_cast<int>(id) > static_cast<int>(kLargestId) : id > kLargestId) {
            // Only a missing control gets here. For id -1, the unsigned reading 4294967295 exceeds
            // 65535 and ends the list, while the signed one does not.
            break;
        }
    }
    return controls;
}

}  // namespace tresk::dialogs
