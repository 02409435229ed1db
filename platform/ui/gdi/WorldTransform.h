// World transforms of device contexts: in the advanced graphics mode a
// context turns, scales, shears and moves its logical coordinates (world
// space) into page space before the mapping mode takes page space to device
// pixels. A world point (x, y) lands in page space at
// (x × eM11 + y × eM21 + eDx, x × eM12 + y × eM22 + eDy). Texts turn with the
// world, so a text under a turned world stands upright in the turned frame.
// SaveDC and RestoreDC keep the graphics mode and the world transform with
// the mapping.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/gdi/Gdi.h>

inline constexpr int GM_COMPATIBLE = 1;
inline constexpr int GM_ADVANCED = 2;

// ModifyWorldTransform's modes: back to the identity, or the given
// transform applied before (left) or after (right) the present one.
inline constexpr DWORD MWT_IDENTITY = 1;
inline constexpr DWORD MWT_LEFTMULTIPLY = 2;
inline constexpr DWORD MWT_RIGHTMULTIPLY = 3;

struct XFORM {
    float eM11;
    float eM12;
    float eM21;
    float eM22;
    float eDx;
    float eDy;
};

// The mode before, 0 for an unknown context or mode. Going back to
// GM_COMPATIBLE needs the identity as the world transform.
TRESK_API int SetGraphicsMode(HDC hdc, int mode);
TRESK_API int GetGraphicsMode(HDC hdc);
// FALSE outside the advanced mode and for a transform that cannot be
// inverted.
TRESK_API BOOL SetWorldTransform(HDC hdc, const XFORM* xform);
TRESK_API BOOL GetWorldTransform(HDC hdc, XFORM* xform);
TRESK_API BOOL ModifyWorldTransform(HDC hdc, const XFORM* xform, DWORD mode);
