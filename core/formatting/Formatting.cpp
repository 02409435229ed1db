// FormatText, which places typed parameters by number, and the check of the
// runtime's decimal point.
#include <tresk/core/formatting/Formatting.h>

#include <array>
#include <clocale>
#include <cstring>
#include <cwchar>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <tresk/platform/base/FormatArgument.h>
#include <tresk/platform/base/Formatter.h>

namespace {

using tresk::format::Argument;

constexpr int kSlotCount = 8;

// The value field's bytes, whatever member was written.
std::uint64_t RawValue(const FmtPar& parameter) {
    std::uint64_t raw = 0;
    std::memcpy(&raw, &parameter.value, sizeof raw);
    return raw;
}

// `conversion` formatted with its one argument.
CString FormatOne(const wchar_t* conversion, const Argument& argument) {
    const Argument arguments[] = {argument};
    std::wstring text;
    tresk::format::AppendFormatted(text, conversion, arguments);
    return CString(std::wstring_view(text));
}

// The 32-bit integer value of the kinds that 'u' and the whole-format path
// take (16-bit signed kinds sign-extended, unsigned ones zero-extended).
bool Integer32Of(const FmtPar& parameter, bool include8Bit, Argument& argument) {
    switch (parameter.kind) {
        case FmtPar::kInt8:
            if (!include8Bit) return false;
            argument = Argument::ofSigned(parameter.value.int8Value);
            return true;
        case FmtPar::kUInt8:
            if (!include8Bit) return false;
            argument = Argument::ofUnsigned(parameter.value.uint8Value);
            return true;
        case FmtPar::kInt16:
            argument = Argument::ofSigned(parameter.value.int16Value);
            return true;
        case FmtPar::kUInt16:
            argument = Argument::ofUnsigned(parameter.value.uint16Value);
            return true;
        case FmtPar::kInt32:
        case FmtPar::kInt:
            argument = Argument::ofSigned(parameter.value.int32Value);
            return true;
        case FmtPar::kUInt32:
        case FmtPar::kUInt:
            argument = Argument::ofUnsigned(parameter.value.uint32Value);
            return true;
        default:
            return false;
    }
}

bool FloatingOf(const FmtPar& parameter, Argument& argument) {
    if (parameter.kind == FmtPar::kFloat) {
        argument = Argument::ofFloating(parameter.value.floatValue);
        return true;
    }
    if (parameter.kind == FmtPar::kDouble) {
        argument = Argument::ofFloating(parameter.value.doubleValue);
        return true;
    }
    return false;
}

// The value of `parameter` formatted by a placeholder's conversion ("%5.1f").
CString FormatPlaceholderValue(const FmtPar& parameter, const std::wstring& text) {
    const wchar_t* conversion = text.c_str();
    Argument argument;
    switch (text.back()) {
        case L'f':
        case L'g':
            return FloatingOf(parameter, argument) ? FormatOne(conversion, argument) : CString();
        case L'c':
        case L'C':
            // The low byte as the character of that byte.
            return FormatOne(conversion, Argument::ofUnsigned(RawValue(parameter) & 0xFF));
        case L'd':
        case L'i':
            if (parameter.kind == FmtPar::kInt64)
                return FormatOne(L"%lld", Argument::ofSigned(parameter.value.int64Value));
            [[fallthrough]];
        case L'u':
            if (parameter.kind == FmtPar::kInt64)
                return FormatOne(L"%llu", Argument::ofSigned(parameter.value.int64Value));
            return Integer32Of(parameter, false, argument) ? FormatOne(conversion, argument) : CString();
        case L'x':
        case L'X':
            return FormatOne(conversion, Argument::ofUnsigned(RawValue(parameter) & 0xFFFFFFFF));
        default:  // 's', 'S'
            return parameter.kind == FmtPar::kText ? FormatOne(conversion, Argument::ofNullableText(parameter.text))
                                                   : CString();
    }
}

struct Placeholder {
    std::size_t start;  // position of its digit
    std::size_t end;    // position after its conversion letter
    int number;         // 1 to 8
};

// The next numbered placeholder at or after `from`. The search ends at the
// first "!%" that does not start one.
bool FindPlaceholder(std::wstring_view format, std::size_t from, Placeholder& found) {
    const std::size_t mark = format.find(L"!%", from);
    if (mark == std::wstring_view::npos || mark == 0) return false;
    const wchar_t digit = format[mark - 1];
    if (digit < L'1' || digit > L'8') return false;
    std::size_t letter = mark + 2;
    while (letter < format.size() && ((format[letter] >= L'0' && format[letter] <= L'9') || format[letter] == L'.'))
        ++letter;
    if (letter == format.size() || std::wstring_view(L"cCdfgisSuxX").find(format[letter]) == std::wstring_view::npos)
        return false;
    found = {mark - 1, letter + 1, digit - L'0'};
    return true;
}

// The whole format as a printf format for p1. It may read at most one
// argument, and that one must be of p1's kind; a second reading ('*', or a
// second conversion) would find nothing to read.
CString FormatWhole(const wchar_t* format, const FmtPar& p1) {
    using tresk::format::ArgumentUse;
    Argument argument;
    ArgumentUse use;
    if (Integer32Of(p1, true, argument)) {
        use = ArgumentUse::Integer;
    } else if (FloatingOf(p1, argument)) {
        use = ArgumentUse::Floating;
    } else if (p1.kind == FmtPar::kText) {
        argument = Argument::ofNullableText(p1.text);
        use = ArgumentUse::Text;
    } else {
        return CString();
    }
    const std::vector<ArgumentUse> uses = tresk::format::ArgumentUses(format);
    if (uses.size() > 1 || (uses.size() == 1 && uses.front() != use)) return CString();
    return FormatOne(format, argument);
}

}  // namespace

void CheckLcNumeric() {
    // The C runtime's own formatting, since the runtime's locale is what is
    // checked; the library's formatter writes '.' whatever the locale is.
    wchar_t text[32];
    if (std::swprintf(text, std::size(text), L"%f", 0.5) > 1 && std::wcschr(text + 1, L',')) {
        std::setlocale(LC_NUMERIC, "C");
    }
}

CString FormatText(const wchar_t* format, FmtPar p1, FmtPar p2, FmtPar p3, FmtPar p4, FmtPar p5, FmtPar p6,
                   FmtPar p7, FmtPar p8) {
    if (!format) return CString();
    std::array<FmtPar, kSlotCount> slots = {std::move(p1), std::move(p2), std::move(p3), std::move(p4),
                                            std::move(p5), std::move(p6), std::move(p7), std::move(p8)};
    const std::wstring_view text(format);
    int counted = 0;
    std::size_t position = 0;
    for (FmtPar& slot : slots) {
        Placeholder found;
        if (slot.kind == FmtPar::kEmpty || !FindPlaceholder(text, position, found)) break;
        slot.placeholder = CString(text.substr(found.start, found.end - found.start));
        const std::wstring conversion(text.substr(found.start + 2, found.end - found.start - 2));
        slot.result = FormatPlaceholderValue(slots[found.number - 1], conversion);
        position = found.end;
        ++counted;
    }
    if (counted == 0) return FormatWhole(format, slots[0]);

    // One pass over the format: a placeholder's text is replaced wherever it
    // occurs, and the values placed are not searched again.
    std::wstring result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (int k = 0; k < counted && !replaced; ++k) {
            const std::wstring_view placeholder = slots[k].placeholder.View();
            if (text.substr(i, placeholder.size()) == placeholder) {
                result += slots[k].result.View();
                i += placeholder.size();
                replaced = true;
            }
        }
        if (!replaced) result += text[i++];
    }
    return CString(std::wstring_view(result));
}

CString FormatText(const wchar_t* format, FmtPar p1) {
    return FormatText(format, std::move(p1), FmtPar());
}
