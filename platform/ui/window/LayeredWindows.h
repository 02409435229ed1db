// Layered windows: top-level windows drawn with a constant opacity.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

inline constexpr DWORD WS_EX_LAYERED = 0x00080000;
inline constexpr DWORD LWA_COLORKEY = 0x00000001;
inline constexpr DWORD LWA_ALPHA = 0x00000002;

// With LWA_ALPHA the window is drawn with the opacity alpha / 255 (0
// invisible, 255 opaque). A colour key is accepted and not applied. FALSE
// for a handle that names no window.
TRESK_API BOOL SetLayeredWindowAttributes(HWND hWnd, COLORREF key, BYTE alpha, DWORD flags);
