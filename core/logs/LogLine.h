// The pieces of a daily log's lines, appended to a line in the ANSI code
// page. Internal to the library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tresk::logs {

// Appends a column as the log writes it: ';' becomes ',' and, when the text
// holds a line feed, every CR and LF becomes '|', so no text can shift the
// columns or split the record. `scratch` is working room the caller keeps.
void AppendColumn(std::string& line, std::wstring_view text, std::wstring& scratch);
// The message column: a column with a blank in front of a leading '-'.
void AppendMessage(std::string& line, std::wstring_view text, std::wstring& scratch);

// Appends "hh:mm:ss.mmm": the local time of day of `secondsSinceEpoch` and
// the tick count's milliseconds (the remainder of `tickCount` by 1000).
void AppendTimeOfDay(std::string& line, std::int64_t secondsSinceEpoch, std::uint32_t tickCount);

}  // namespace tresk::logs
