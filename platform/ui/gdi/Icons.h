// Icons: images of one size behind icon handles, loaded from icon files on
// disk or in a module's resources, and the icon the system associates with a
// file. The system's own icons (IDI_...) are the ids LoadIconW hands out
// for a null module (controls/Static.h).
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT IMAGE_ICON = 1;
inline constexpr UINT LR_DEFAULTCOLOR = 0x0000;
inline constexpr UINT LR_LOADFROMFILE = 0x0010;
inline constexpr UINT LR_CREATEDIBSECTION = 0x2000;
inline constexpr UINT LR_DEFAULTSIZE = 0x0040;

// Which icon of a window WM_SETICON and WM_GETICON mean.
inline constexpr WPARAM ICON_SMALL = 0;
inline constexpr WPARAM ICON_BIG = 1;

// An icon of cx by cy pixels (0 for the default size: 32, or with
// LR_DEFAULTSIZE too), made from the image of the icon file nearest in size:
// the module's icon resource `name` (a number), or with LR_LOADFROMFILE the
// icon file `name`. Null when there is no such icon or `type` is not
// IMAGE_ICON. With IMAGE_BITMAP, the module's bitmap resource `name` at its
// own size (the size and flags are not used); null when there is none.
TRESK_API HANDLE LoadImageW(HINSTANCE instance, const wchar_t* name, UINT type, int cx, int cy, UINT flags);
// The icon the system associates with the file (the first, `*index` 0);
// null when there is none.
TRESK_API HICON ExtractAssociatedIconW(HINSTANCE instance, wchar_t* path, WORD* index);
TRESK_API BOOL DestroyIcon(HICON icon);
