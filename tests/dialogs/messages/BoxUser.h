// What a user does while a message box is up: steps that run one after
// another on the virtual clock, each a given time after the one before, and
// the box's controls as the user sees them.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/dialogs/DialogFunctions.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/Timers.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowStyles.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace tresk::testing {

using BoxAction = std::function<void(HWND box)>;

class BoxUser {
public:
    // The result of a box that the steps left open.
    static constexpr int kAbandoned = -99;

    // Shows the box with `show` while the steps run; the box is the active
    // window when a step runs. Steps left when the box has ended do not run.
    int Run(std::vector<std::pair<DWORD, BoxAction>> steps, const std::function<int()>& show) {
        s_steps = std::move(steps);
        // A box the steps failed to end is ended, so a failing test ends.
        s_steps.emplace_back(10000, [](HWND) { EndDialog(s_box, kAbandoned); });
        s_next = 0;
        s_box = nullptr;
        s_timer = s_steps.empty() ? 0 : SetTimer(nullptr, 0, s_steps.front().first, &RunStep);
        const int result = show();
        if (s_timer) KillTimer(nullptr, s_timer);
        s_timer = 0;
        return result;
    }

private:
    static void RunStep(HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        s_timer = 0;
        if (const HWND active = GetActiveWindow()) s_box = active;
        const BoxAction action = s_steps[s_next].second;
        if (++s_next < s_steps.size()) s_timer = SetTimer(nullptr, 0, s_steps[s_next].first, &RunStep);
        action(s_box);
    }

    static inline std::vector<std::pair<DWORD, BoxAction>> s_steps;
    static inline std::size_t s_next = 0;
    static inline UINT_PTR s_timer = 0;
    static inline HWND s_box = nullptr;
};

// The box's children of a class, in their order.
inline std::vector<HWND> ChildrenOfClass(HWND box, const wchar_t* className) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[64] = {};
        GetClassNameW(child, name, 64);
        if (std::wstring(name) == className) children.push_back(child);
    }
    return children;
}

// The push buttons, without the check box.
inline std::vector<HWND> PushButtons(HWND box) {
    std::vector<HWND> buttons;
    for (HWND button : ChildrenOfClass(box, L"Button")) {
        if ((GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) <= BS_DEFPUSHBUTTON) buttons.push_back(button);
    }
    return buttons;
}

inline CString TextOf(HWND window) {
    CString text;
    CWnd::FromHandle(window)->GetWindowText(text);
    return text;
}

}  // namespace tresk::testing
