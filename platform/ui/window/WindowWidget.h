// The Qt widget behind a window, for code that works with Qt directly (the
// window pictures, tests that drive widgets). Internal to the library.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/window/WindowTypes.h>

class QWidget;

namespace tresk::ui {

// Null for a null or stale handle.
TRESK_TESTABLE QWidget* WidgetOfWindow(HWND hWnd);
// The window a widget (or, failing that, its nearest ancestor) stands for.
TRESK_TESTABLE HWND WindowOfWidget(const QWidget* widget);

}  // namespace tresk::ui
