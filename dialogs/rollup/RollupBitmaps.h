// The library's bitmaps of the roll-up and on/off buttons: the arrows of a
// closed (1026) and an open page (1027), the centring symbol (1028) and the
// pin (1029). Their light grey (0xC0C0C0) is the background of the place
// they are drawn on. Internal to the library.
#pragma once

#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/gdi/DC.h>

namespace tresk::dialogs {

inline constexpr UINT kArrowDownBitmap = 1026;
inline constexpr UINT kArrowUpBitmap = 1027;
inline constexpr UINT kCentreBitmap = 1028;
inline constexpr UINT kPinBitmap = 1029;

// The size of bitmap `id`; empty for an id the library has no bitmap of.
CSize RollupBitmapSize(UINT id);
// Copies at most `width` by `height` pixels of the bitmap with its top-left
// corner at (x, y), its light grey drawn in `background`; pixels beyond the
// bitmap's size are background too. False for an unknown id.
bool DrawRollupBitmap(CDC& dc, UINT id, int x, int y, int width, int height, COLORREF background);

}  // namespace tresk::dialogs
