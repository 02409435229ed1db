// The two dialog fonts the library's dialogs share: the normal one (7 points
// of "MS Shell Dlg") and its bold form for texts the user typed. Both are
// made together on first request, which must come from the interface
// thread, and kept until the process ends.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>

class CFont;

TRESK_API CFont* kovGetNormalFont();
TRESK_API CFont* kovGetUserEditFont();

// Makes `font` (deleting the font it held) a font of the face (cut to 31
// characters), height and weight; the result of attaching it.
TRESK_API int CreateFontIndirectW(CFont& font, const wchar_t* face, LONG height, LONG weight);
