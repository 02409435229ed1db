// The window of the print frame that is open, for the tests of printing
// through the frame.
#pragma once

#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/print/preview/PrintFrame.h>

namespace tresk::testing {

// Null when no print frame is open.
inline HWND OpenPrintFrameWindow() {
    HWND found = nullptr;
    ::EnumWindows(
        [](HWND hWnd, LPARAM result) {
            if (!dynamic_cast<CPrintFrame*>(CWnd::FromHandlePermanent(hWnd))) return TRUE;
            *reinterpret_cast<HWND*>(result) = hWnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

}  // namespace tresk::testing
