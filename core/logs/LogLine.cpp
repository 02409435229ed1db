// Escaping the columns and writing the time of a log line.
#include <tresk/core/logs/LogLine.h>

#include <ctime>
#include <mutex>

namespace tresk::logs {

std::wstring EscapeColumn(std::wstring_view text) {
    std::wstring column(text);
    const bool breaksLines = column.find(L'\n') != std::wstring::npos;
    for (wchar_t& c : column) {
        if (c == L';') {
            c = L',';
        } else if (breaksLines && (c == L'\r' || c == L'\n')) {
            c = L'|';
        }
    }
    return column;
}

std::wstring EscapeMessage(std::wstring_view text) {
    std::wstring message = EscapeColumn(text);
    if (!message.empty() && message[0] == L'-') message.insert(message.begin(), L' ');
    return message;
}

std::wstring TimeOfDayText(std::int64_t secondsSinceEpoch, std::uint32_t tickCount) {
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
    wchar_t text[16];
    const unsigned milliseconds = tickCount % 1000;
    auto two = [](wchar_t* at, int value) {
        at[0] = static_cast<wchar_t>(L'0' + value / 10 % 10);
        at[1] = static_cast<wchar_t>(L'0' + value % 10);
    };
    two(text, local.tm_hour);
    text[2] = L':';
    two(text + 3, local.tm_min);
    text[5] = L':';
    two(text + 6, local.tm_sec);
    text[8] = L'.';
    text[9] = static_cast<wchar_t>(L'0' + milliseconds / 100);
    two(text + 10, static_cast<int>(milliseconds % 100));
    return std::wstring(text, 12);
}

}  // namespace tresk::logs
