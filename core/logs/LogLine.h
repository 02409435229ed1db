// The pieces of a daily log's lines. Internal to the library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tresk::logs {

// A column as the log writes it: ';' becomes ',' and, when the text holds a
// line feed, every CR and LF becomes '|', so no text can shift the columns
// or split the record.
std::wstring EscapeColumn(std::wstring_view text);
// The message column: EscapeColumn, and a blank in front of a leading '-'.
std::wstring EscapeMessage(std::wstring_view text);

// "hh:mm:ss.mmm": the local time of day of `secondsSinceEpoch` and the tick
// count's milliseconds (the remainder of `tickCount` by 1000).
std::wstring TimeOfDayText(std::int64_t secondsSinceEpoch, std::uint32_t tickCount);

}  // namespace tresk::logs
