// The per-thread state of the window layer.
#include <tresk/platform/ui/window/UiThreadState.h>

namespace tresk::ui {

UiThreadState& ThreadState() {
    thread_local UiThreadState state;
    return state;
}

void NoteDefaultProcessing(HWND hwnd, UINT message) {
    auto& frames = ThreadState().qtEvents;
    if (!frames.empty() && frames.back().hwnd == hwnd && frames.back().message == message) {
        frames.back().reachedDefault = true;
    }
}

}  // namespace tresk::ui
