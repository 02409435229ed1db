// Texts as a workbook package stores them: UTF-8, with the characters XML
// cannot hold (control characters, lone surrogates) written as "_xHHHH_"
// and a literal "_xHHHH_" marked by an escaped underscore; and the escaping of
// texts and attribute values in the XML the writer makes. Internal to the
// library.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <tresk/platform/base/Export.h>

namespace tresk::workbook {

// The stored form of a cell text.
TRESK_TESTABLE std::string EncodeCellText(std::wstring_view text);
// The characters of a stored cell text (also of one that is not in the
// stored form's canonical spelling).
TRESK_TESTABLE std::wstring DecodeCellText(std::string_view stored);
// A text read from a package in the canonical stored form; nothing when it
// is not valid UTF-8.
TRESK_TESTABLE std::optional<std::string> CanonicalCellText(std::string_view text);

TRESK_TESTABLE bool IsValidUtf8(std::string_view bytes);

// Appends `text` (UTF-8) escaped for element content or, with `attribute`,
// for an attribute value in double quotes. Characters XML cannot hold are
// left out.
TRESK_TESTABLE void AppendEscaped(std::string& out, std::string_view text, bool attribute = false);

}  // namespace tresk::workbook
