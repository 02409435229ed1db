// What the user does in a modal dialog, run by a thread timer once the
// dialog's loop runs: schedule the actions, then start the dialog. Needs a
// tresk::ui::VirtualClock in the test, so that the loop moves time on to
// the timer at once.
#pragma once

#include <functional>
#include <utility>

#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/Timers.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowMessages.h>

namespace tresk::testing {

inline std::function<void(HWND dialog)>& PendingModalActions() {
    static std::function<void(HWND)> actions;
    return actions;
}

// `actions` get the active window, the dialog.
inline void WhenModal(std::function<void(HWND dialog)> actions) {
    PendingModalActions() = std::move(actions);
    ::SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(nullptr, id);
        const auto pending = std::move(PendingModalActions());
        PendingModalActions() = nullptr;
        if (pending) pending(::GetActiveWindow());
    });
}

// A key pressed in the control that has the focus, through the dialog's
// message loop.
inline void PressKey(UINT virtualKey) { ::PostMessageW(::GetFocus(), WM_KEYDOWN, virtualKey, 1); }

// The user's typing, as the control ends up showing it.
inline void Type(HWND dialog, int id, const wchar_t* text) { ::SetWindowTextW(::GetDlgItem(dialog, id), text); }

}  // namespace tresk::testing
