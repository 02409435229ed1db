// The image behind an icon handle of gdi/Icons.h, for the window layer's
// Qt side and its tests. Internal to the library.
#pragma once

#include <QImage>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/window/WindowTypes.h>

namespace tresk::ui {

// The image of an icon made by LoadImageW or ExtractAssociatedIconW; a null
// image for any other handle.
TRESK_TESTABLE QImage IconImage(HICON icon);
// The image of a system icon (LoadIconW with no module) at `size` pixels; a
// null image for any other handle.
QImage SystemIconImage(HICON icon, int size);

}  // namespace tresk::ui
