// The font description of a text print object.
#include <tresk/print/engine/ObjectFont.h>

#include <cstdlib>

#include <tresk/print/fonts/DynamicFont.h>

namespace tresk::print {

DynamicFontInfo ObjectFont(const PRINTOBJ& object) {
    DynamicFontInfo info;
    info.face = object.face;
    info.size = object.size;
    info.color = object.textColor;
    info.rotation = object.rotation;
    info.bold = object.bold != 0;
    info.italic = object.italic != 0;
    info.underline = object.underline != 0;
    info.charset = 1;
    info.height = object.size < 0 ? std::abs(CDynamicFont::RelativeSizeToHeight(object.size)) : object.size;
    return info;
}

}  // namespace tresk::print
