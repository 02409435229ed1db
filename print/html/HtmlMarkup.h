// The pieces of the HTML subset that CHtmlDrawer reads inside a word or a
// tag: named character entities and the attributes of the font tag.
// Internal to the library.
#pragma once

#include <string_view>

#include <tresk/platform/base/String.h>
#include <tresk/print/fonts/DynamicFontInfo.h>

namespace tresk::html {

// The word with its entities ("&amp;", "&Ouml;", ...) decoded; an unknown
// one is dropped, and a '&' without a later ';' ends the decoding.
CString DecodeEntities(std::wstring_view word);

// Applies the attributes of a font tag (the tag text after "font": face,
// size as a relative size, color as "#RRGGBB") to the description.
void ApplyFontAttributes(std::wstring_view attributes, DynamicFontInfo& font);

// The text without the white space at either end.
std::wstring_view Trimmed(std::wstring_view text);

// Whether the texts are equal without regard to case, and whether the text
// starts with the prefix so compared.
bool EqualNoCase(std::wstring_view text, std::wstring_view other);
bool StartsNoCase(std::wstring_view text, std::wstring_view prefix);

}  // namespace tresk::html
