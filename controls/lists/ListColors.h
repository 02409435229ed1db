// The shading colours of the coloured lists and combos. Internal to the
// library.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/gdi/Gdi.h>

namespace tresk::controls {

// Each channel x becomes x + (255 - x) * percent / 100.
TRESK_TESTABLE COLORREF Lighten(COLORREF color, int percent);
// The selected rows' background: the middle of the window and the
// highlight colour, darkened by 30.
TRESK_TESTABLE COLORREF ListSelectionColor();
// The face colour lightened, for shaded rows.
COLORREF LightenedFace(int percent);

}  // namespace tresk::controls
