// Parameter texts in the original platform's form and the argument vectors
// they stand for. A program is always started with an argument vector; a
// parameter text is split by the original platform's command-line rules
// first, so quotation marks and backslashes mean what they meant there and
// no character (';', '|', '$', '`', ...) has any further meaning.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <tresk/platform/base/Export.h>

namespace tresk::processes {

// The arguments of a parameter text, by the rules the original platform
// applies to the words after the program name:
// - spaces and tabs outside quotation marks separate arguments;
// - 2n backslashes before a quotation mark give n backslashes, and the mark
//   opens or closes a quoted part;
// - 2n+1 backslashes before a quotation mark give n backslashes and a
//   literal quotation mark;
// - backslashes before anything else are kept as they are;
// - inside a quoted part, two quotation marks give one literal mark and end
//   the quoted part;
// - a quoted part that is never closed runs to the end of the text.
TRESK_TESTABLE std::vector<std::wstring> SplitCommandLineArguments(std::wstring_view parameters);

// `argument` in quotation marks, with its quotation marks and the
// backslashes before them and before the closing mark escaped, so that
// SplitCommandLineArguments gives it back as exactly one argument.
TRESK_TESTABLE std::wstring QuoteCommandLineArgument(std::wstring_view argument);

}  // namespace tresk::processes
