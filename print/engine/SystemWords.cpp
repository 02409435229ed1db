// Date and time words: the pictures "dd.MM.yy", "MM/dd/yy", "dddd, dd. MMMM
// yyyy", "dddd, MMMM dd yyyy", "HH:mm:ss" and "hh:mm:ss" with AM or PM, in
// UTC, with the day and month names of the library's default locale.
#include <tresk/print/engine/SystemWords.h>

namespace tresk::print {
namespace {

// Turns a moment in seconds into the text for a date or time word. DateTimeWordText splits the
// seconds into UTC calendar fields once with ToUtc, then picks the format by comparing the word;
// the combined words join the short date and time texts with a blank. An unknown word leaves the
// caller's text untouched.
constexpr const wchar_t* kDayNames[] = {L"Sunday",   L"Monday", L"Tuesday", L"Wednesday",
                                        L"Thursday", L"Friday", L"Saturday"};
constexpr const wchar_t* kMonthNames[] = {L"January", L"February", L"March",     L"April",   L"May",      L"June",
                                          L"July",    L"August",   L"September", L"October", L"November", L"December"};

// The month runs from 1 and the weekday from 0 for Sunday, so the name tables are read at month -
// 1 but at weekday itself.
struct UtcMoment {
    int year, month, day, weekday, hour, minute, second;
};

// Civil date from days since 1970 (proleptic Gregorian), valid for every
// 64-bit second count without overflow in the ranges a clock gives.
UtcMoment ToUtc(std::int64_t seconds) {
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Division truncates toward zero, so a moment before 1970 needs a step back: -1 second becomes
    // day -1 with 86399 seconds left, 23:59:59 on 31 December 1969.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // The 11 is 4 for Thursday plus 7, which keeps the sum positive for negative days: day -1
    // gives 10 % 7 = 3, Wednesday.
    const std::int64_t weekday = ((days % 7) + 11) % 7;  // 1 January 1970 was a Thursday
    // Days are now counted from 1 March of year 0, which puts the leap day at the end of the
    // counted year. Day 0 becomes 719468: era 4, year 369 of the era, day 306 of the year.
    const std::int64_t shifted = days + 719468;
    const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const std::int64_t dayOfEra = shifted - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months from March on repeat in groups of five with 153 days. Day 306 gives index 10, which
    // is January, and day 1.
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February close the counted year but belong to the next civil one: 369 + 1600 + 1
    // = 1970.
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year,
            month,
            day,
            static_cast<int>(weekday),
            static_cast<int>(rest / 3600),
            static_cast<int>(rest / 60 % 60),
            static_cast<int>(rest % 60)};
}

CString DateText(const UtcMoment& at) {
    CString text;
    text.Format(L"%02d.%02d.%02d", at.day, at.month, at.year % 100);
    return text;
}

CString EnglishDateText(const UtcMoment& at) {
    CString text;
    text.Format(L"%02d/%02d/%02d", at.month, at.day, at.year % 100);
    return text;
}

CString TimeText(const UtcMoment& at) {
    CString text;
    text.Format(L"%02d:%02d:%02d", at.hour, at.minute, at.second);
    return text;
}

CString EnglishTimeText(const UtcMoment& at) {
    // Hours 0 and 12 both show as 12, and 13 shows as 01.
    const int twelveHour = at.hour % 12 == 0 ? 12 : at.hour % 12;
    CString text;
    text.Format(L"%02d:%02d:%02d %s", twelveHour, at.minute, at.second, at.hour < 12 ? L"AM" : L"PM");
    return text;
}

}  // namespace

bool DateTimeWordText(const CString& word, std::int64_t utcSeconds, CString& text) {
    const UtcMoment at = ToUtc(utcSeconds);
    if (word == L"DATE") {
        text = DateText(at);
    } else if (word == L"DATE_ENGLISH") {
        text = EnglishDateText(at);
    } else if (word == L"DATELONG") {
        text.Format(L"%s, %02d. %s %04d", kDayNames[at.weekday], at.day, kMonthNames[at.month - 1], at.year);
    } else if (word == L"DATELONG_ENGLISH") {
        text.Format(L"%s, %s %02d %04d", kDayNames[at.weekday], kMonthNames[at.month - 1], at.day, at.year);
    } else if (word == L"TIME") {
        text = TimeText(at);
    } else if (word == L"TIME_ENGLISH") {
        text = EnglishTimeText(at);
    } else if (word == L"DATETIME") {
        text = DateText(at) + L" " + TimeText(at);
    } else if (word == L"DATETIME_ENGLISH") {
        text = EnglishDateText(at) + L" " + EnglishTimeText(at);
    } else {
        return false;
    }
    return true;
}

}  // namespace tresk::print
