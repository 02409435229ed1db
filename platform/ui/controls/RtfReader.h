// Reading the RTF the library's rich-edit controls hold: text in the code
// page of its font or as Unicode, fonts, colours, character and paragraph
// formats, line breaks, tabs and PNG and JPEG pictures. Of a field only its
// result is read and of an object only its result; nothing is resolved or
// run. Other destinations are skipped. Groups deeper than kMaxGroupDepth go
// on in the state of the deepest one, a picture's data beyond
// kMaxPictureBytes drops the picture, and every length in the text is
// bounded by the text. Internal to the library.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/controls/RichText.h>

namespace tresk::ui::richtext {

inline constexpr std::size_t kMaxGroupDepth = 1000;
inline constexpr std::size_t kMaxPictureBytes = 16 * 1024 * 1024;

// The document of an RTF text; none when the bytes do not begin with "{\rtf"
// as RTF's own control word (so "{\rtfx" is no RTF).
TRESK_TESTABLE std::optional<Document> ReadRtf(std::string_view bytes);

}  // namespace tresk::ui::richtext
