// CTime: the framework's calendar time, whole seconds since 1 January 1970
// UTC, held as a signed 64-bit number.
#pragma once

#include <compare>
#include <cstdint>

#include <tresk/platform/base/Export.h>

class TRESK_API CTime {
public:
    CTime() = default;
    CTime(std::int64_t time) : m_time(time) {}

    std::int64_t GetTime() const { return m_time; }

    friend bool operator==(const CTime&, const CTime&) = default;
    friend auto operator<=>(const CTime&, const CTime&) = default;

private:
    std::int64_t m_time = 0;
};
