// One argument of the printf-style formatter, captured with its kind so that
// every conversion can check what it is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace tresk::format {

enum class ArgumentKind : std::uint8_t { Signed, Unsigned, Floating, WideText, NarrowText, Pointer };

struct Argument {
    ArgumentKind kind;
    union {
        std::int64_t signedValue;
        std::uint64_t unsignedValue;
        double floatingValue;
        const wchar_t* wideText;
        const char* narrowText;
        const void* pointer;
    };
    // Length of a text argument; texts of known length may hold any character.
    std::size_t textLength = 0;

    constexpr Argument() : kind(ArgumentKind::Signed), signedValue(0) {}

    static constexpr Argument ofSigned(std::int64_t value) {
        Argument a; a.kind = ArgumentKind::Signed; a.signedValue = value; return a;
    }
    static constexpr Argument ofUnsigned(std::uint64_t value) {
        Argument a; a.kind = ArgumentKind::Unsigned; a.unsignedValue = value; return a;
    }
    static constexpr Argument ofFloating(double value) {
        Argument a; a.kind = ArgumentKind::Floating; a.floatingValue = value; return a;
    }
    static Argument ofText(std::wstring_view text) {
        Argument a; a.kind = ArgumentKind::WideText; a.wideText = text.data(); a.textLength = text.size(); return a;
    }
    static Argument ofText(std::string_view text) {
        Argument a; a.kind = ArgumentKind::NarrowText; a.narrowText = text.data(); a.textLength = text.size(); return a;
    }
    static Argument ofPointer(const void* value) {
        Argument a; a.kind = ArgumentKind::Pointer; a.pointer = value; return a;
    }
    // A null text pointer is kept as null so the formatter can print "(null)".
    static Argument ofNullableText(const wchar_t* text) {
        Argument a; a.kind = ArgumentKind::WideText; a.wideText = text;
        a.textLength = text ? std::char_traits<wchar_t>::length(text) : 0; return a;
    }
    static Argument ofNullableText(const char* text) {
        Argument a; a.kind = ArgumentKind::NarrowText; a.narrowText = text;
        a.textLength = text ? std::char_traits<char>::length(text) : 0; return a;
    }
};

// Conversions of the argument types a caller may pass. Classes of the library
// (CString, CStringA) add their own overloads of MakeArgument beside them.
template <typename T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
constexpr Argument MakeArgument(T value) {
    if constexpr (std::is_enum_v<T>) {
        return MakeArgument(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_signed_v<T>) {
        return Argument::ofSigned(static_cast<std::int64_t>(value));
    } else {
        return Argument::ofUnsigned(static_cast<std::uint64_t>(value));
    }
}

template <typename T>
    requires std::is_floating_point_v<T>
constexpr Argument MakeArgument(T value) {
    return Argument::ofFloating(static_cast<double>(value));
}

inline Argument MakeArgument(const wchar_t* text) { return Argument::ofNullableText(text); }
inline Argument MakeArgument(const char* text) { return Argument::ofNullableText(text); }
inline Argument MakeArgument(const std::wstring& text) { return Argument::ofText(std::wstring_view(text)); }
inline Argument MakeArgument(const std::string& text) { return Argument::ofText(std::string_view(text)); }
inline Argument MakeArgument(std::wstring_view text) { return Argument::ofText(text); }
inline Argument MakeArgument(std::string_view text) { return Argument::ofText(text); }
inline Argument MakeArgument(std::nullptr_t) { return Argument::ofPointer(nullptr); }

template <typename T>
    requires(!std::is_same_v<std::remove_cv_t<T>, wchar_t> && !std::is_same_v<std::remove_cv_t<T>, char>)
Argument MakeArgument(T* pointer) {
    return Argument::ofPointer(pointer);
}

}  // namespace tresk::format
