// Mapping modes of device contexts: logical coordinates become device pixels
// through the window's origin and extent (logical) and the viewport's
// (device): device = (logical - window origin) × viewport extent / window
// extent + viewport origin. The fixed modes measure in their unit at the
// layer's 96 pixels an inch, with y growing upward; MM_TEXT is one pixel a
// unit. Drawing, lines, rectangles, texts and bitmaps alike, goes through the
// mapping; one-pixel pens stay one device pixel wide. And saving and
// restoring a context's state.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/gdi/Gdi.h>

inline constexpr int MM_TEXT = 1;
inline constexpr int MM_LOMETRIC = 2;
inline constexpr int MM_HIMETRIC = 3;
inline constexpr int MM_LOENGLISH = 4;
inline constexpr int MM_HIENGLISH = 5;
inline constexpr int MM_TWIPS = 6;
inline constexpr int MM_ISOTROPIC = 7;
inline constexpr int MM_ANISOTROPIC = 8;

// Saves the selected font, pen and brush, the colours, the background mode,
// the current position and the mapping; the number of the saved state (from
// 1), 0 for an unknown context.
TRESK_API int SaveDC(HDC hdc);
// Puts back the state saved as number `savedDC` (a negative number counts
// back from the last one, -1 being it) and forgets it and every one saved
// after it; FALSE, with nothing changed, when there is no such state.
TRESK_API BOOL RestoreDC(HDC hdc, int savedDC);

// Switches the mapping mode and gives the previous one, 0 for an unknown
// context or mode. The fixed modes set both extents; MM_ISOTROPIC and
// MM_ANISOTROPIC keep the extents the context had, so switching from
// MM_TEXT starts them at one to one.
TRESK_API int SetMapMode(HDC hdc, int mode);
TRESK_API int GetMapMode(HDC hdc);
// Origins: the viewport's in device pixels, the window's in logical units.
TRESK_API BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* previous);
TRESK_API BOOL GetViewportOrgEx(HDC hdc, POINT* origin);
TRESK_API BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* previous);
TRESK_API BOOL GetWindowOrgEx(HDC hdc, POINT* origin);
// Extents count only in MM_ISOTROPIC and MM_ANISOTROPIC; other modes keep
// theirs and answer TRUE. A zero extent is refused. MM_ISOTROPIC then
// shrinks one side of the viewport extent so both directions have the same
// scale.
TRESK_API BOOL SetViewportExtEx(HDC hdc, int cx, int cy, SIZE* previous);
TRESK_API BOOL GetViewportExtEx(HDC hdc, SIZE* extent);
TRESK_API BOOL SetWindowExtEx(HDC hdc, int cx, int cy, SIZE* previous);
TRESK_API BOOL GetWindowExtEx(HDC hdc, SIZE* extent);
// Converts points in place between logical and device coordinates, rounded
// to the nearest.
TRESK_API BOOL LPtoDP(HDC hdc, POINT* points, int count);
TRESK_API BOOL DPtoLP(HDC hdc, POINT* points, int count);
