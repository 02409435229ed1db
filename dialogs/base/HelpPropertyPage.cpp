// CHelpPropertyPage's window procedure.
#include <tresk/dialogs/base/HelpPropertyPage.h>

// Ends WM_HELP here with 0, before the base class can dispatch it further.
LRESULT CHelpPropertyPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_HELP) return 0;
    return CPropertyPage::WindowProc(message, wParam, lParam);
}
