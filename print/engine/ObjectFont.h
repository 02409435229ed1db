// The font description of a text print object, as wrapping measures it and
// drawing draws it. Internal to the library.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/print/engine/PrintObject.h>
#include <tresk/print/fonts/DynamicFontInfo.h>

namespace tresk::print {

// Face, size (a relative size turned into its height), text colour,
// rotation, bold, italic and underline; charset 1, no sub- or superscript.
DynamicFontInfo ObjectFont(const PRINTOBJ& object);

}  // namespace tresk::print
