// Writing a rich-text document as RTF: a font and a colour table, then each
// paragraph's format and its runs, every run with its full character format.
// Text in code page 1252 is written as its bytes, any other character as
// Unicode with '?' for readers without it; pictures as hexadecimal data.
// Internal to the library.
#pragma once

#include <string>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/controls/RichText.h>

namespace tresk::ui::richtext {

TRESK_TESTABLE std::string WriteRtf(const Document& document);

}  // namespace tresk::ui::richtext
