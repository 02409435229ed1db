// Making and recognising the names of the log files.
#include <tresk/core/logs/LogFileNames.h>

#include <ctime>
#include <string_view>

#include <tresk/platform/base/Characters.h>

namespace tresk::logs {
namespace {

// Consumes a run of at least one digit at the front of `text`.
bool TakeDigits(std::wstring_view& text) {
    std::size_t count = 0;
    while (count < text.size() && text[count] >= L'0' && text[count] <= L'9') ++count;
    text.remove_prefix(count);
    return count > 0;
}

bool TakePrefix(std::wstring_view& text, std::wstring_view prefix) {
    if (text.size() < prefix.size() || text::CompareNoCase(text.substr(0, prefix.size()), prefix) != 0) return false;
    text.remove_prefix(prefix.size());
    return true;
}

// What follows a stem: any number of "_<digits>", then ".csv" and nothing else.
bool IsLogSuffix(std::wstring_view rest) {
    while (!rest.empty() && rest[0] == L'_') {
        rest.remove_prefix(1);
        if (!TakeDigits(rest)) return false;
    }
    return TakePrefix(rest, L".csv") && rest.empty();
}

bool IsDailyName(std::wstring_view name) {
    return TakePrefix(name, L"Log_") && TakeDigits(name) && TakePrefix(name, L".") && TakeDigits(name) &&
           TakePrefix(name, L".") && TakeDigits(name) && IsLogSuffix(name);
}

}  // namespace

CString DailyLogName() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    CString name;
    name.Format(L"Log_%i.%i.%i.csv", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return name;
}

bool IsOwnLogFileName(const CString& name, const CString& stem) {
    std::wstring_view rest = name.View();
    if (IsDailyName(rest)) return true;
    return !stem.IsEmpty() && TakePrefix(rest, stem.View()) && IsLogSuffix(rest);
}

}  // namespace tresk::logs
