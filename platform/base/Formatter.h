// The library's printf-style formatter. It follows the wide printf rules of the
// original platform: in a wide format %s and %c are wide and %S and %C narrow
// (the other way round in a narrow format), %ls/%hs name the width explicitly,
// the I64, I32, ll, l and h prefixes set integer widths (%ld is 32 bits),
// exponents have at least two digits and %n is refused. Arguments are checked
// by kind: a conversion given an argument it cannot take writes nothing.
// Numbers are always written as in the "C" locale.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/FormatArgument.h>

namespace tresk::format {

// A width or precision above this makes its conversion write nothing, so
// that neither a format nor a '*' argument can make one conversion write
// more than about this many characters: a call's work stays proportional to
// its format's length.
inline constexpr int kMaxFieldLength = 1 << 16;

// Appends `format`, with its conversions filled from `arguments`, to `out`.
// A null format appends nothing.
TRESK_API void AppendFormatted(std::wstring& out, const wchar_t* format, std::span<const Argument> arguments);
TRESK_API void AppendFormatted(std::string& out, const char* format, std::span<const Argument> arguments);

// The sequence of conversions of a format, as a canonical text: two formats
// with equal signatures read the same arguments in the same way. Plain
// conversions keep their order; numbered placeholders ("1!%s") are listed by
// their number. Used to reject translated formats that would read their
// arguments differently from the source text.
TRESK_TESTABLE std::wstring ConversionSignature(const wchar_t* format);

// What AppendFormatted takes from the arguments for `format`, in order: one
// entry for each '*' width or precision (an integer) and each conversion's
// value. %n, "%%" and invalid sequences take nothing.
enum class ArgumentUse : std::uint8_t { Integer, Floating, Text, Pointer };
TRESK_TESTABLE std::vector<ArgumentUse> ArgumentUses(const wchar_t* format);

}  // namespace tresk::format
