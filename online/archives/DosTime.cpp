// DOS dates and times through the C library's local-time rules.
#include <tresk/online/archives/DosTime.h>

#include <ctime>

namespace tresk::archives {
namespace {

// Ordinary calendar numbers: the full year, months from 1, seconds already doubled. DaysInMonth
// and LocalTime need a valid month, which FieldsOf ensures.
struct DosFields {
    int year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
};

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DosFields FieldsOf(DWORD dosDateTime) {
    const unsigned date = dosDateTime >> 16;
    const unsigned time = dosDateTime & 0xFFFF;
    // For example 0x58B16DAF splits into date 0x58B1 and time 0x6DAF, which give 17 May 2024,
    // 13:45:30.
    DosFields fields{1980 + static_cast<int>(date >> 9),
                     static_cast<int>(date >> 5 & 0x0F),
                     static_cast<int>(date & 0x1F),
                     static_cast<int>(time >> 11),
                     static_cast<int>(time >> 5 & 0x3F),
                     static_cast<int>(time & 0x1F) * 2};
    // The month is tested first because DaysInMonth uses it as an index. Date and time are checked
    // apart, so a bad date keeps a good time of day.
    if (fields.month < 1 || fields.month > 12 || fields.day < 1 ||
        fields.day > DaysInMonth(fields.year, fields.month)) {
        fields.year = 1980;
        fields.month = 1;
        fields.day = 1;
    }
    // The bit fields can hold more than a clock shows, such as 31 * 2 = 62 seconds.
    if (fields.hour > 23 || fields.minute > 59 || fields.second > 59) {
        fields.hour = fields.minute = fields.second = 0;
    }
    return fields;
}

// `isDaylightSaving` as mktime takes it: -1 lets the date's rule decide,
// 0 reads the fields as standard time.
std::int64_t LocalTime(const DosFields& fields, int isDaylightSaving) {
    std::tm calendar{};
    // mktime counts years from 1900 and months from 0.
    calendar.tm_year = fields.year - 1900;
    calendar.tm_mon = fields.month - 1;
    calendar.tm_mday = fields.day;
    calendar.tm_hour = fields.hour;
    calendar.tm_min = fields.minute;
    calendar.tm_sec = fields.second;
    calendar.tm_isdst = isDaylightSaving;
    return static_cast<std::int64_t>(std::mktime(&calendar));
}

}  // namespace

std::int64_t LocalTimeOfDosDateTime(DWORD dosDateTime) { return LocalTime(FieldsOf(dosDateTime), -1); }

std::int64_t StandardMidnightOfDosDate(DWORD dosDateTime) {
    DosFields fields = FieldsOf(dosDateTime);
    fields.hour = fields.minute = fields.second = 0;
    // Where summer time adds an hour, the result for a July date is 01:00 on the local clock.
    return LocalTime(fields, 0);
}

}  // namespace tresk::archives
