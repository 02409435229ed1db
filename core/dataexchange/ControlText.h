// Reading and rewriting the text of the control an exchange works on.
// Internal to the library.
#pragma once

#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/window/WindowTypes.h>

namespace tresk::dataexchange {

// The control's text, cut after `maxLength` characters; empty for no control.
CString ControlText(HWND control, int maxLength);
// The whole text.
CString ControlText(HWND control);
// Gives the control `text` and puts its selection back, the caret in view.
void SetTextKeepingSelection(HWND control, const CString& text);

}  // namespace tresk::dataexchange
