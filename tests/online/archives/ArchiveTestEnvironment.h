// What the archive tests share: a fixed local time zone (Central European
// time with its daylight-saving rule, so dates in July are two hours ahead of
// UTC and dates in January one), the private temporary folder inside the
// test's scratch folder, and file times set and read in whole seconds.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace tresk::testing {

inline constexpr const char* kCentralEuropeanTime = "CET-1CEST,M3.5.0,M10.5.0/3";

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) : m_zone(std::in_place, "TZ", zone) { ::tzset(); }
    ~ScopedTimeZone() {
        m_zone.reset();
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<ScopedEnvironment> m_zone;
};

// The scratch folder, the time zone and the private temporary folder of one test.
struct ArchiveTestEnvironment {
    ScratchFolder scratch;
    ScopedTimeZone zone{kCentralEuropeanTime};
    ScopedEnvironment temporary{"TMPDIR", scratch.Native().string()};
};

// Seconds since 1970 of a UTC calendar time.
inline std::int64_t UtcTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    std::tm calendar{};
    calendar.tm_year = year - 1900;
    calendar.tm_mon = month - 1;
    calendar.tm_mday = day;
    calendar.tm_hour = hour;
    calendar.tm_min = minute;
    calendar.tm_sec = second;
    return static_cast<std::int64_t>(::timegm(&calendar));
}

// A Central European local time in a month without (January) or with (July) daylight saving.
inline std::int64_t CentralEuropeanTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    const int offsetHours = month >= 4 && month <= 9 ? 2 : 1;
    return UtcTime(year, month, day, hour, minute, second) - offsetHours * 3600;
}

inline void SetWriteTime(const std::filesystem::path& file, std::int64_t seconds) {
    const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), 0}};
    if (::utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) std::abort();
}

inline std::int64_t WriteTime(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return -1;
    return status.st_mtim.tv_sec;
}

inline std::int64_t AccessTime(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return -1;
    return status.st_atim.tv_sec;
}

// Every file and folder below `root`, as paths relative to it, sorted.
inline std::vector<std::string> EntriesBelow(const std::filesystem::path& root) {
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        entries.push_back(std::filesystem::relative(entry.path(), root).string());
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace tresk::testing
