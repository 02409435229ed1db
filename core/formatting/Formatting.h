// printf-style formatting into CString (sformat, CStringFormat), the check of
// the runtime's decimal point (CheckLcNumeric) and FormatText, which places up
// to eight typed parameters by number so that a translated text may order its
// values freely.
#pragma once

#include <cstdint>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

// The format with the further arguments, through the library's checked
// formatter (see platform/base/Formatter.h).
template <typename... Args>
CString sformat(const wchar_t* format, const Args&... args) {
    CString result;
    result.Format(format, args...);
    return result;
}

// A CString built by formatting; a null or empty format gives an empty string.
class TRESK_API CStringFormat : public CString {
public:
    template <typename... Args>
    CStringFormat(const wchar_t* format, const Args&... args) {
        Format(format, args...);
    }
};

// Sets the runtime's numeric locale category to "C" when the C runtime writes
// a decimal comma.
TRESK_API void CheckLcNumeric();

// A typed parameter of FormatText. The kind is a variant type number; kEmpty
// marks an unused slot. A text is not owned and must outlive the call.
struct FmtPar {
    static constexpr VARTYPE kEmpty = 1;
    static constexpr VARTYPE kInt16 = 2;
    static constexpr VARTYPE kInt32 = 3;
    static constexpr VARTYPE kFloat = 4;
    static constexpr VARTYPE kDouble = 5;
    static constexpr VARTYPE kInt8 = 16;
    static constexpr VARTYPE kUInt8 = 17;
    static constexpr VARTYPE kUInt16 = 18;
    static constexpr VARTYPE kUInt32 = 19;
    static constexpr VARTYPE kInt = 22;
    static constexpr VARTYPE kUInt = 23;
    static constexpr VARTYPE kText = 31;
    static constexpr VARTYPE kInt64 = 37;

    // The number in the representation its kind names, integers in the low bytes.
    union Value {
        std::int64_t int64Value;
        double doubleValue;
        float floatValue;
        std::int32_t int32Value;
        std::uint32_t uint32Value;
        std::int16_t int16Value;
        std::uint16_t uint16Value;
        std::int8_t int8Value;
        std::uint8_t uint8Value;
    };

    FmtPar() = default;
    FmtPar(double number) : kind(kDouble) { value.doubleValue = number; }
    FmtPar(float number) : kind(kFloat) { value.floatValue = number; }
    FmtPar(int number) : kind(kInt32) { value.int32Value = number; }
    FmtPar(unsigned int number) : kind(kUInt32) { value.uint32Value = number; }
    FmtPar(short number) : kind(kInt16) { value.int16Value = number; }
    FmtPar(unsigned short number) : kind(kUInt16) { value.uint16Value = number; }
    FmtPar(signed char number) : kind(kInt8) { value.int8Value = number; }
    FmtPar(unsigned char number) : kind(kUInt8) { value.uint8Value = number; }
    // 64-bit signed, whichever of the two spellings the caller's type uses.
    FmtPar(long number) : kind(kInt64) { value.int64Value = number; }
    FmtPar(long long number) : kind(kInt64) { value.int64Value = number; }
    FmtPar(const wchar_t* string) : kind(kText), text(string) {}

    VARTYPE kind = kEmpty;
    Value value{};
    CString placeholder;  // filled by FormatText: the placeholder found in the format
    CString result;       // filled by FormatText: the formatted value
    const wchar_t* text = nullptr;
};

// Fills the parameters into the format: numbered placeholders ("2!%s") take
// the value of the parameter they name; a format without one is a printf
// format for p1 alone.
TRESK_API CString FormatText(const wchar_t* format, FmtPar p1, FmtPar p2, FmtPar p3 = FmtPar(), FmtPar p4 = FmtPar(),
                             FmtPar p5 = FmtPar(), FmtPar p6 = FmtPar(), FmtPar p7 = FmtPar(), FmtPar p8 = FmtPar());
TRESK_API CString FormatText(const wchar_t* format, FmtPar p1);
