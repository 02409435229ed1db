// Escaping the columns and writing the time of a log line.
#include <tresk/core/logs/LogLine.h>

#include <ctime>
#include <cwchar>
#include <mutex>

#include <tresk/platform/base/CodePage.h>

namespace tresk::logs {
namespace {

// Escapes the bytes of a column that was just appended from `start` on. The
// code pages converted in place write ';', CR and LF as their ASCII bytes and
// use those bytes for nothing else, so the bytes can be escaped as well as
// the characters.
void EscapeBytes(std::string& line, std::size_t start) {
    char* const begin = line.data() + start;
    char* const end = line.data() + line.size();
    const bool breaksLines = std::char_traits<char>::find(begin, static_cast<std::size_t>(end - begin), '\n');
    for (char* c = begin; c != end; ++c) {
        if (*c == ';') {
            *c = ',';
        } else if (breaksLines && (*c == '\r' || *c == '\n')) {
            *c = '|';
        }
    }
}

}  // namespace

void AppendColumn(std::string& line, std::wstring_view text, std::wstring& scratch) {
    using codepage::kAnsi;
    if (codepage::ConvertsInPlace(kAnsi)) {
        const std::size_t start = line.size();
        line.resize(start + codepage::MaxEncodedLength(text.size()));
        line.resize(start + codepage::EncodeInto(text, kAnsi, line.data() + start));
        EscapeBytes(line, start);
        return;
    }
    scratch.assign(text);
    const bool breaksLines = scratch.find(L'\n') != std::wstring::npos;
    for (wchar_t& c : scratch) {
        if (c == L';') {
            c = L',';
        } else if (breaksLines && (c == L'\r' || c == L'\n')) {
            c = L'|';
        }
    }
    line += codepage::FromWide(scratch, kAnsi);
}

void AppendMessage(std::string& line, std::wstring_view text, std::wstring& scratch) {
    if (!text.empty() && text[0] == L'-') line += ' ';
    AppendColumn(line, text, scratch);
}

void AppendTimeOfDay(std::string& line, std::int64_t secondsSinceEpoch, std::uint32_t tickCount) {
    // The local time of the last second asked for, as lines come many a second.
    static std::mutex lock;
    static std::int64_t cachedSecond = -1;
    static std::tm cached{};
    std::tm local;
    {
        const std::lock_guard guard(lock);
        if (secondsSinceEpoch != cachedSecond) {
            const std::time_t seconds = static_cast<std::time_t>(secondsSinceEpoch);
            if (!::localtime_r(&seconds, &cached)) cached = std::tm{};
            cachedSecond = secondsSinceEpoch;
        }
        local = cached;
    }
    const unsigned milliseconds = tickCount % 1000;
    const char text[12] = {
        static_cast<char>('0' + local.tm_hour / 10 % 10), static_cast<char>('0' + local.tm_hour % 10), ':',
        static_cast<char>('0' + local.tm_min / 10 % 10),  static_cast<char>('0' + local.tm_min % 10),  ':',
        static_cast<char>('0' + local.tm_sec / 10 % 10),  static_cast<char>('0' + local.tm_sec % 10),  '.',
        static_cast<char>('0' + milliseconds / 100),      static_cast<char>('0' + milliseconds / 10 % 10),
        static_cast<char>('0' + milliseconds % 10),
    };
    line.append(text, sizeof text);
}

}  // namespace tresk::logs
