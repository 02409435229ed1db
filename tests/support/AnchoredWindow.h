// A window that hands each of its messages to its resizer first, as the
// owner of a CWindowResizing must, for the anchoring tests and benchmarks.
#pragma once

#include <tresk/dialogs/anchoring/WindowResizing.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace tresk::testing {

class AnchoredWindow : public CWnd {
public:
    CWindowResizing resizing{this};

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        const LRESULT result = resizing.WindowProc(message, wParam, lParam);
        if (!resizing.m_bCallDefault) return result;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

}  // namespace tresk::testing
