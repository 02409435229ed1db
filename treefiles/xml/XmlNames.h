// What XML 1.0 lets a document hold: names of elements and attributes, and
// characters of text. Internal to the library.
#pragma once

#include <string_view>

#include <tresk/platform/base/Export.h>

namespace tresk::treefiles {

// Whether `name` is an XML name (a name-start character, then name characters).
TRESK_TESTABLE bool IsXmlName(std::wstring_view name);
// Whether every character of `text` is one XML can hold.
TRESK_TESTABLE bool IsXmlText(std::wstring_view text);

}  // namespace tresk::treefiles
