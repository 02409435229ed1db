// Control colours: before a control paints, it asks its parent for its
// colours with the WM_CTLCOLOR... message of its kind, and the answer (the
// brush, the context's text colour, and its background colour when the mode
// is opaque) becomes the palette of its Qt widget. A parent that does not
// answer leaves the widget's own palette. Internal to the window layer.
#pragma once

#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

class QRect;
class QWidget;

namespace tresk::ui {

// The WM_CTLCOLOR... message a window asks its colours with: WM_CTLCOLOREDIT
// for an enabled, writable edit, WM_CTLCOLORSTATIC for other edits, statics,
// check boxes, radio buttons and group boxes, WM_CTLCOLORBTN for push
// buttons, WM_CTLCOLORLISTBOX for list boxes, WM_CTLCOLORDLG for dialogs;
// 0 for windows that draw their own colours.
UINT ControlColorMessage(HWND hWnd);

// Called for every widget that is about to paint: when it is a control's own
// widget (or the viewport of one, or a combo box's dropped list), the
// control's colours are asked for and applied. The rectangle is the part
// about to be painted, for a background that Qt fills before the paint.
void RefreshControlColors(QWidget* painted, const QRect& area);

// Asks for the colours of a combo box's dropped list (WM_CTLCOLORLISTBOX,
// sent to the box itself, which passes it to its parent) and applies them.
void RefreshDroppedListColors(HWND combo);

}  // namespace tresk::ui
