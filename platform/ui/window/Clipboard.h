// The system clipboard behind QClipboard, and the seam through which tests
// see what the library puts on it.
#pragma once

#include <functional>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/window/WindowTypes.h>

namespace tresk::clipboard {

// Receives the text the library puts on the clipboard; true when the
// clipboard took it. The default puts it on QClipboard and checks that it is
// there.
using TextStore = std::function<bool(const CString& text)>;
// Installs `store` (an empty one restores QClipboard) and returns the one
// installed before.
TRESK_TESTABLE TextStore SetTextStore(TextStore store);

// Makes `text` the clipboard's only content on behalf of `owner`, a window or
// null. False when the owner is no window or the clipboard did not take it.
bool SetText(HWND owner, const CString& text);

}  // namespace tresk::clipboard
