// The mark is a property of the window, so a handle that a destroyed
// window leaves behind never counts as marked.
#include <tresk/controls/imaging/KovVisualManagerHelper.h>

#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowProperty.h>

namespace {

// What the property points at: only whether a window has it counts.
const bool kMarked = true;

const tresk::ui::WindowProperty<const bool>& Mark() {
    static const tresk::ui::WindowProperty<const bool> mark;
    return mark;
}

}  // namespace

void CKovVisualManagerHelper::PreventHandlingFor(HWND hWnd, bool on) {
    if (!hWnd) return;
    Mark().Set(hWnd, on ? &kMarked : nullptr);
}

bool CKovVisualManagerHelper::IsPreventEnabledFor(HWND hWnd) {
    for (HWND window = hWnd; window; window = GetParent(window)) {
        if (Mark().Get(window)) return true;
    }
    return false;
}
