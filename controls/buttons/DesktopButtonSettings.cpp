// The settings all flat buttons share, kept for the user-interface thread.
#include <tresk/controls/buttons/DesktopButtonSettings.h>

#include <tresk/controls/buttons/DesktopButton.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace tresk::controls {
namespace {

// Holds two pixel distances that the drawing code reads at each paint, so a change shows when a
// button is next painted, and the handle of a main window that is looked up once and then kept.
int g_bitmapBorderDistance = 2;
int g_textBorderDistance = 2;

HWND TakeMainWindow() {
    const CWnd* mainWindow = AfxGetMainWnd();
    return mainWindow && mainWindow->m_hWnd ? mainWindow->m_hWnd : GetForegroundWindow();
}

}  // namespace

int BitmapBorderDistance() { return g_bitmapBorderDistance; }

int TextBorderDistance() { return g_textBorderDistance; }

void NoteMainWindow() { ButtonsMainWindow(); }

HWND ButtonsMainWindow() {
    // The static is initialised by the first call only; a main window made later is not picked up.
    static const HWND mainWindow = TakeMainWindow();
    return mainWindow;
}

}  // namespace tresk::controls

namespace DesktopButton {

void SetBitmapBorderDist(int distance) { tresk::controls::g_bitmapBorderDistance = distance; }

void SetTextBorderDist(int distance) { tresk::controls::g_textBorderDistance = distance; }

}  // namespace DesktopButton
