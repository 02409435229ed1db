// The fixed-width placeholder fields of text templates: a field starts at its
// '$' and its value is padded to the field's width, so the columns of the
// line stay where they are. Internal to the library.
#pragma once

#include <string>
#include <string_view>

#include <tresk/platform/base/Export.h>

namespace tresk::texttemplate {

// The name of the placeholder whose '$' stands at `dollar`: up to the next
// white space or '$'.
TRESK_TESTABLE std::wstring_view PlaceholderName(std::wstring_view line, std::size_t dollar);

// Puts `value` into the field whose '$' stands at `dollar`:
// - a '|' before the next '$' (or with no next '$') ends the field, which
//   then includes the '|', and the value is right-aligned;
// - else the field ends two characters before the next '$', keeping one
//   separator, and the value is left-aligned;
// - with neither, the value replaces the rest of the line.
// An empty value is written as one blank. False, with `line` unchanged, when
// the value is longer than the field; else `end` is where the line goes on
// after the value.
TRESK_TESTABLE bool FillPlaceholderField(std::wstring& line, std::size_t dollar, std::wstring_view value,
                                         std::size_t& end);

// True for an empty line or one of white space only.
TRESK_TESTABLE bool IsBlankLine(std::wstring_view line);

}  // namespace tresk::texttemplate
