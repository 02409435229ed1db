// DynamicFontInfo: the description of a print font, from which the GDI font
// is built only when text is measured or drawn.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

struct TRESK_API DynamicFontInfo {
    CString face;
    // Points when 0 or more; -1 to -6 are the relative sizes of the HTML font
    // tag (CDynamicFont::RelativeSizeToHeight).
    int size = 0;
    COLORREF color = 0;
    // Clockwise, in degrees: 0, 90, 180 or 270 in the print engine.
    int rotation = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    BYTE charset = 0;
    // Drawn at three quarters of the height, lowered or raised.
    bool subscript = false;
    bool superscript = false;
    // The text metrics of the font as last built, in logical units; not part
    // of what tells descriptions apart.
    int descent = 0;
    int height = 0;
};
