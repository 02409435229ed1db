// Reading a fuzz input piece by piece: bytes, numbers and texts taken from
// its front, with zeros once it is used up.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include <tresk/platform/base/CodePage.h>

namespace tresk::fuzzing {

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_rest(reinterpret_cast<const char*>(data), size) {}
    explicit FuzzInput(std::string_view bytes) : m_rest(bytes) {}

    bool Empty() const { return m_rest.empty(); }

    std::uint8_t Byte() {
        if (m_rest.empty()) return 0;
        const auto byte = static_cast<std::uint8_t>(m_rest.front());
        m_rest.remove_prefix(1);
        return byte;
    }

    // A value of the type's size, from raw bytes.
    template <typename T>
    T Raw() {
        T value{};
        const std::size_t count = std::min(sizeof value, m_rest.size());
        std::memcpy(&value, m_rest.data(), count);
        m_rest.remove_prefix(count);
        return value;
    }

    // The bytes up to the next `end` byte (which is dropped), or all that are left.
    std::string_view Bytes(char end) {
        const std::size_t stop = std::min(m_rest.find(end), m_rest.size());
        const std::string_view piece = m_rest.substr(0, stop);
        m_rest.remove_prefix(std::min(stop + 1, m_rest.size()));
        return piece;
    }

    // A text up to the next `end` byte, read as UTF-8.
    std::wstring Text(char end) { return codepage::FromUtf8(Bytes(end)); }

    std::string_view Rest() {
        const std::string_view rest = m_rest;
        m_rest = {};
        return rest;
    }

private:
    std::string_view m_rest;
};

}  // namespace tresk::fuzzing
