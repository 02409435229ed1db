// Fuzz target for format strings: the printf-style formatter (wide and
// narrow, through sformat and CStringFormat too), FormatText's numbered
// placeholders and the signature check that translated formats pass, with
// formats and arguments of every kind taken from the input. The work of every
// call must stay proportional to the format's length; numeric conversions
// must write what the C library's printf writes.
//
// Input: one option byte; the arguments up to the first line feed; then the
// format (UTF-8), and after a 0x1D byte a second format that plays the
// translation of the first.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <tresk/core/formatting/Formatting.h>
#include <tresk/core/translation/TranslationFile.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/base/FormatArgument.h>
#include <tresk/platform/base/Formatter.h>

#include "FuzzInput.h"

namespace {

using tresk::format::Argument;
using tresk::fuzzing::FuzzInput;

constexpr char kTextEnd = '\x1F';
constexpr char kTranslationMark = '\x1D';
constexpr std::size_t kMaxArguments = 16;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "format string fuzz: %s\n", what);
    std::abort();
}

// The arguments and the texts they point into.
struct Arguments {
    std::vector<std::wstring> wideTexts;
    std::vector<std::string> narrowTexts;
    std::vector<Argument> values;
    std::size_t longestText = 0;
};

Arguments ReadArguments(FuzzInput input) {
    Arguments arguments;
    arguments.wideTexts.reserve(kMaxArguments);
    arguments.narrowTexts.reserve(kMaxArguments);
    while (!input.Empty() && arguments.values.size() < kMaxArguments) {
        switch (input.Byte() % 8) {
            case 0: arguments.values.push_back(Argument::ofSigned(input.Raw<std::int64_t>())); break;
            case 1: arguments.values.push_back(Argument::ofUnsigned(input.Raw<std::uint64_t>())); break;
            case 2: arguments.values.push_back(Argument::ofFloating(input.Raw<double>())); break;
            case 3:
                arguments.values.push_back(Argument::ofText(std::wstring_view(arguments.wideTexts.emplace_back(input.Text(kTextEnd)))));
                break;
            case 4:
                arguments.values.push_back(Argument::ofText(std::string_view(arguments.narrowTexts.emplace_back(input.Bytes(kTextEnd)))));
                break;
            case 5: arguments.values.push_back(Argument::ofPointer(reinterpret_cast<const void*>(input.Raw<std::uintptr_t>()))); break;
            case 6: arguments.values.push_back(Argument::ofNullableText(static_cast<const wchar_t*>(nullptr))); break;
            default: arguments.values.push_back(Argument::ofNullableText(static_cast<const char*>(nullptr))); break;
        }
        arguments.longestText = std::max(arguments.longestText, arguments.values.back().textLength);
    }
    return arguments;
}

// What one call may write at most: the format's literal text, and for each
// '%' one field of at most the limit plus a number's or a text's own length.
std::size_t Bound(std::size_t formatLength, std::size_t longestText) {
    return (formatLength + 1) * (tresk::format::kMaxFieldLength + 400 + longestText);
}

template <typename Char>
void CheckFormatter(const std::basic_string<Char>& format, const Arguments& arguments) {
    std::basic_string<Char> out;
    tresk::format::AppendFormatted(out, format.c_str(), arguments.values);
    if (out.size() > Bound(format.size(), arguments.longestText)) Fail("a call wrote beyond its bound");
    if (format.find(Char('%')) == std::basic_string<Char>::npos && out != format) Fail("a plain text changed");
}

// sformat and CStringFormat give what the formatter gives for the same values.
void CheckStringFormatting(const std::wstring& format, FuzzInput values) {
    const int number = values.Raw<int>();
    const double floating = values.Raw<double>();
    const std::uint64_t large = values.Raw<std::uint64_t>();
    const wchar_t character = static_cast<wchar_t>(values.Raw<std::uint16_t>());
    const std::wstring text = values.Text(kTextEnd);
    const CString string(std::wstring_view(values.Text(kTextEnd)));
    const std::string narrow(values.Bytes(kTextEnd));
    const CString formatted = sformat(format.c_str(), number, floating, text.c_str(), string, large, narrow.c_str(),
                                      character, static_cast<const void*>(&text));
    using tresk::format::MakeArgument;
    const Argument expected[] = {MakeArgument(number),      MakeArgument(floating), MakeArgument(text.c_str()),
                                 MakeArgument(string),      MakeArgument(large),    MakeArgument(narrow.c_str()),
                                 MakeArgument(character),   MakeArgument(static_cast<const void*>(&text))};
    std::wstring direct;
    tresk::format::AppendFormatted(direct, format.c_str(), expected);
    if (formatted.View() != direct) Fail("sformat differs from the formatter");
    std::wstring three;
    tresk::format::AppendFormatted(three, format.c_str(), std::span(expected, 3));
    if (CStringFormat(format.c_str(), number, floating, text.c_str()).View() != three) {
        Fail("CStringFormat differs from the formatter");
    }
}

// The parameter kinds FormatText knows, and some it does not.
constexpr VARTYPE kKinds[16] = {FmtPar::kEmpty,  FmtPar::kInt16,  FmtPar::kInt32, FmtPar::kFloat,
                                FmtPar::kDouble, FmtPar::kInt8,   FmtPar::kUInt8, FmtPar::kUInt16,
                                FmtPar::kUInt32, FmtPar::kInt,    FmtPar::kUInt,  FmtPar::kText,
                                FmtPar::kInt64,  0,               8,              99};

bool WholeFormatTakes(VARTYPE kind) {
    return kind != FmtPar::kEmpty && kind != FmtPar::kInt64 && kind != 0 && kind != 8 && kind != 99;
}

void CheckFormatText(const std::wstring& format, const Arguments& arguments, FuzzInput values) {
    FmtPar parameters[8];
    std::wstring texts[8];
    for (int i = 0; i < 8; ++i) {
        parameters[i].kind = kKinds[values.Byte() % 16];
        parameters[i].value.int64Value = values.Raw<std::int64_t>();
        if (parameters[i].kind == FmtPar::kText && values.Byte() % 4 != 0) {
            texts[i] = values.Text(kTextEnd);
            parameters[i].text = texts[i].c_str();
        }
    }
    std::size_t longest = arguments.longestText;
    for (const std::wstring& text : texts) longest = std::max(longest, text.size());
    const CString result = FormatText(format.c_str(), parameters[0], parameters[1], parameters[2], parameters[3],
                                      parameters[4], parameters[5], parameters[6], parameters[7]);
    if (static_cast<std::size_t>(result.GetLength()) > Bound(format.size(), longest)) {
        Fail("FormatText wrote beyond its bound");
    }
    if (format.find(L'%') == std::wstring::npos && WholeFormatTakes(parameters[0].kind) && result.View() != format) {
        Fail("FormatText changed a plain text");
    }
    FormatText(format.c_str(), parameters[0]);
}

// A translation is accepted exactly when it reads the arguments as the source
// does, and formats with one signature read the same arguments.
void CheckSignatures(const std::wstring& source, const std::wstring& target) {
    const std::wstring sourceSignature = tresk::format::ConversionSignature(source.c_str());
    const std::wstring targetSignature = tresk::format::ConversionSignature(target.c_str());
    const bool conversions = source.find(L'%') != std::wstring::npos || target.find(L'%') != std::wstring::npos;
    CTranslationFile file(L"/fuzz/wordbook.fr", L"FR");
    const bool accepted = file.SetTranslation(CString(std::wstring_view(source)), CString(std::wstring_view(target)));
    if (accepted != (!conversions || sourceSignature == targetSignature)) Fail("the translation check disagrees");
    const bool plain = sourceSignature.size() >= 2 && sourceSignature.compare(sourceSignature.size() - 2, 2, L" |") == 0;
    if (sourceSignature == targetSignature && plain &&
        tresk::format::ArgumentUses(source.c_str()) != tresk::format::ArgumentUses(target.c_str())) {
        Fail("equal signatures read different arguments");
    }
}

// A numeric conversion against the C library's printf, which follows the
// same rules for these: flags, width (given or from an argument), precision
// and the integer sizes. NaN (whose sign printf shows) and %a without a
// precision (the original platform shows all 13 digits) are left out.
void CheckAgainstPrintf(FuzzInput input) {
    static constexpr char kTypes[] = "diuoxXfFeEgGaA";
    static constexpr const char* kSizes[] = {"", "ll", "h", "hh"};
    const std::uint8_t flags = input.Byte();
    const std::uint8_t widthByte = input.Byte();
    const std::uint8_t precisionByte = input.Byte();
    const char type = kTypes[input.Byte() % 14];
    const std::uint64_t bits = input.Raw<std::uint64_t>();
    const bool integer = std::string_view("diuoxX").find(type) != std::string_view::npos;

    std::string format = "%";
    for (int i = 0; i < 5; ++i) {
        if (flags & (1 << i)) format += "-+ #0"[i];
    }
    if (integer && (flags & 8) && std::string_view("diu").find(type) != std::string_view::npos) return;
    const bool widthFromArgument = widthByte >= 0xF0;
    const int width = widthFromArgument ? static_cast<int>(static_cast<std::int8_t>(input.Byte())) : widthByte % 48;
    if (widthFromArgument) format += '*';
    else if (widthByte >= 48) format += std::to_string(width);
    const bool hasPrecision = precisionByte < 0xC0;
    if (hasPrecision) format += "." + std::to_string(integer ? precisionByte % 40 : precisionByte * 3);
    const char* size = integer ? kSizes[(flags >> 5) & 3] : "";
    format += size;
    format += type;

    const double floating = std::bit_cast<double>(bits);
    if (!integer && (std::isnan(floating) || ((type | 0x20) == 'a' && !hasPrecision))) return;

    std::vector<Argument> arguments;
    if (widthFromArgument) arguments.push_back(Argument::ofSigned(width));
    const bool longLong = std::string_view(size) == "ll";
    const auto narrowBits = static_cast<std::uint32_t>(bits);
    if (!integer) arguments.push_back(Argument::ofFloating(floating));
    else if (longLong) arguments.push_back(Argument::ofUnsigned(bits));
    else arguments.push_back(Argument::ofUnsigned(narrowBits));
    std::string ours;
    tresk::format::AppendFormatted(ours, format.c_str(), arguments);

    const auto print = [&](char* buffer, std::size_t room) {
        if (!integer) return widthFromArgument ? std::snprintf(buffer, room, format.c_str(), width, floating)
                                               : std::snprintf(buffer, room, format.c_str(), floating);
        if (longLong) return widthFromArgument ? std::snprintf(buffer, room, format.c_str(), width, bits)
                                               : std::snprintf(buffer, room, format.c_str(), bits);
        return widthFromArgument ? std::snprintf(buffer, room, format.c_str(), width, narrowBits)
                                 : std::snprintf(buffer, room, format.c_str(), narrowBits);
    };
    const int length = print(nullptr, 0);
    if (length < 0) Fail("printf refused a format");
    std::string expected(static_cast<std::size_t>(length) + 1, '\0');
    print(expected.data(), expected.size());
    expected.resize(static_cast<std::size_t>(length));
    if (ours != expected) {
        std::fprintf(stderr, "format %s: ours \"%s\", printf \"%s\"\n", format.c_str(), ours.c_str(), expected.c_str());
        Fail("a numeric conversion differs from printf");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::uint8_t options = input.Byte();
    if (options & 0x80) {
        CheckAgainstPrintf(input);
        return 0;
    }
    const std::string_view argumentBytes = input.Bytes('\n');
    const std::string_view sourceBytes = input.Bytes(kTranslationMark);
    const std::string_view targetBytes = input.Rest();
    const std::wstring format = tresk::codepage::FromUtf8(sourceBytes);
    const Arguments arguments = ReadArguments(FuzzInput(argumentBytes));
    // Formats are terminated texts: a NUL ends them.
    const std::wstring terminated(format.c_str());
    CheckFormatter(terminated, arguments);
    CheckFormatter(std::string(std::string(sourceBytes).c_str()), arguments);
    const FuzzInput values(argumentBytes);
    if (options & 1) CheckStringFormatting(terminated, values);
    if (options & 2) CheckFormatText(terminated, arguments, values);
    if (options & 4) {
        const std::wstring target = tresk::codepage::FromUtf8(targetBytes);
        CheckSignatures(terminated, targetBytes.empty() ? terminated : std::wstring(target.c_str()));
    }
    return 0;
}
