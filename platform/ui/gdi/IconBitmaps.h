// Icons drawn into images, for image lists that hold icons. Internal to the
// library.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/gdi/Image.h>
#include <tresk/platform/ui/window/WindowTypes.h>

namespace tresk::ui {

// Makes `image` a 32-bit bitmap of cx x cy pixels filled with `background`
// and the icon stretched (smoothly) over it; false for an unknown icon or a
// size below 1.
TRESK_TESTABLE bool DrawIconIntoImage(HICON icon, int cx, int cy, COLORREF background, CImage& image);

}  // namespace tresk::ui
