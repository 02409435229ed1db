// CKovVisualManagerHelper: the windows that the host program's visual
// manager is to leave alone, with their child windows. A host's visual
// manager asks before it draws a window.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/window/WindowTypes.h>

class TRESK_API CKovVisualManagerHelper {
public:
    CKovVisualManagerHelper() = delete;

    // Marks the window (on) or takes the mark away (off); a null window is
    // ignored. A window's mark goes with the window.
    static void PreventHandlingFor(HWND hWnd, bool on);
    // Whether the window or one of its ancestors is marked.
    static bool IsPreventEnabledFor(HWND hWnd);
};
