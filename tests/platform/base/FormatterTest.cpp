// Tests of the printf-style formatter: the original platform's wide printf
// rules, argument checks, and the signatures that compare formats.
#include <tresk/platform/base/Formatter.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "support/ParameterNames.h"

namespace {

using tresk::format::Argument;
using tresk::format::ArgumentUse;
using tresk::format::MakeArgument;

// Each value passes through MakeArgument with its own type, which is what lets a test hand a
// conversion the wrong kind of argument. The braces keep the arguments in the order written.
template <typename... Args>
std::vector<Argument> Arguments(const Args&... args) {
    return {MakeArgument(args)...};
}

// Starts from an empty text, so the result is exactly what AppendFormatted added. The overload
// follows the character type of the format, which also decides which width %s and %S name.
std::wstring Format(const wchar_t* format, const std::vector<Argument>& arguments) {
    std::wstring out;
    tresk::format::AppendFormatted(out, format, arguments);
    return out;
}

std::string Format(const char* format, const std::vector<Argument>& arguments) {
    std::string out;
    tresk::format::AppendFormatted(out, format, arguments);
    return out;
}

// The expected text is a std::wstring and not a pointer because one case contains a zero character
// and another is built from 600 zeros.
struct WideCase {
    const wchar_t* format;
    std::vector<Argument> arguments;
    std::wstring expected;
};

// googletest finds this function by argument-dependent lookup and uses it to describe a failing
// case; the arguments are left out.
void PrintTo(const WideCase& c, std::ostream* os) {
    *os << testing::PrintToString(std::wstring(c.format)) << " gives " << testing::PrintToString(c.expected);
}

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Test names must be unique within a suite, and formats such as %d occur several times in one, so
// the index is passed along with the format.
std::string WideCaseName(const testing::TestParamInfo<WideCase>& info) {
    return tresk::testing::ParameterName(info.index, info.param.format);
}

class WideFormat : public testing::TestWithParam<WideCase> {};

TEST_P(WideFormat, WritesTheOriginalPlatformsText) {
    const WideCase& c = GetParam();
    EXPECT_EQ(Format(c.format, c.arguments), c.expected);
}

// Precision sets the least number of digits and switches off zero padding: %08.3d writes 7 as 007
// and fills up with spaces. Precision 0 with value 0 writes no digits, except for %#o. Sizes cut
// the value: %hd keeps 16 bits, so 70000 - 65536 = 4464, and %hhd keeps 8, so 200 becomes -56. %ld
// is 32 bits wide here, as on Windows, so 0x100000005 gives 5; 64-bit values need ll, I64, I, z, j
// or t.
INSTANTIATE_TEST_SUITE_P(Integers, WideFormat, testing::Values(
    WideCase{L"%d", Arguments(42), L"42"},
    WideCase{L"%i items", Arguments(3), L"3 items"},
    WideCase{L"%5d|", Arguments(42), L"   42|"},
    WideCase{L"%-5d|", Arguments(42), L"42   |"},
    WideCase{L"%05d", Arguments(-42), L"-0042"},
    WideCase{L"%+d %+d", Arguments(5, -5), L"+5 -5"},
    WideCase{L"% d", Arguments(5), L" 5"},
    WideCase{L"%+u", Arguments(5), L"5"},
    WideCase{L"%.3d", Arguments(7), L"007"},
    WideCase{L"%.0d|%5.0d|", Arguments(0, 0), L"|     |"},
    WideCase{L"%08.3d", Arguments(7), L"     007"},
    WideCase{L"%x %X", Arguments(255, 255), L"ff FF"},
    WideCase{L"%#x %#X %#x", Arguments(255, 255, 0), L"0xff 0XFF 0"},
    WideCase{L"%#010x", Arguments(255), L"0x000000ff"},
    WideCase{L"%o %#o %#o %#.0o", Arguments(8, 8, 0, 0), L"10 010 0 0"},
    WideCase{L"%u", Arguments(-1), L"4294967295"},
    WideCase{L"%d", Arguments(4294967295u), L"-1"},
    WideCase{L"%lld", Arguments(std::numeric_limits<std::int64_t>::min()), L"-9223372036854775808"},
    WideCase{L"%lld", Arguments(std::numeric_limits<std::int64_t>::max()), L"9223372036854775807"},
    WideCase{L"%I64d %I64u", Arguments(std::int64_t{-1}, std::int64_t{-1}), L"-1 18446744073709551615"},
    WideCase{L"%llu", Arguments(std::numeric_limits<std::uint64_t>::max()), L"18446744073709551615"},
    WideCase{L"%zu %Id %jd %td", Arguments(std::size_t{1} << 40, std::int64_t{-2}, std::int64_t{3}, std::int64_t{4}),
             L"1099511627776 -2 3 4"},
    WideCase{L"%hd %hu", Arguments(70000, -1), L"4464 65535"},
    WideCase{L"%hhd %hhu", Arguments(200, 511), L"-56 255"},
    WideCase{L"%ld %I32d %d", Arguments(std::int64_t{0x100000005}, std::int64_t{0xFFFFFFFFFF}, std::int64_t{0x100000007}),
             L"5 -1 7"},
    WideCase{L"%lx", Arguments(std::uint64_t{0x123456789A}), L"3456789a"},
    WideCase{L"%llX", Arguments(std::int64_t{-1}), L"FFFFFFFFFFFFFFFF"}),
    WideCaseName);

// The argument's own width wins over the letter: %s takes a narrow text and %S a wide one. Narrow
// characters are read in the ANSI code page, so %hc with 0x80 gives the euro sign. An invalid
// character value such as -1 becomes U+FFFD. A null text is written as (null) and obeys the
// precision, so %.3s gives "(nu". A view keeps its zero character, because its length decides
// where it ends.
INSTANTIATE_TEST_SUITE_P(CharactersAndTexts, WideFormat, testing::Values(
    WideCase{L"%c%c", Arguments(L'A', 'b'), L"Ab"},
    WideCase{L"%c", Arguments(0x1F600), L"\U0001F600"},
    WideCase{L"%c", Arguments(-1), L"\uFFFD"},
    WideCase{L"%C%hc%lc%wc", Arguments('a', static_cast<char>(0xE4), L'\u00DF', L'\u20AC'), L"a\u00E4\u00DF\u20AC"},
    WideCase{L"%hc", Arguments(0x80), L"\u20AC"},
    WideCase{L"%3c|%-3c|", Arguments('x', 'y'), L"  x|y  |"},
    WideCase{L"%s %ls %ws", Arguments(L"one", L"two", L"three"), L"one two three"},
    WideCase{L"%S %hs %s", Arguments("Gr\xFC\xDF", "narrow", "any"), L"Gr\u00FC\u00DF narrow any"},
    WideCase{L"%S", Arguments(L"wide for S"), L"wide for S"},
    WideCase{L"%.2s|%5s|%-5s|%05s", Arguments(L"abcdef", L"ab", L"ab", L"ab"), L"ab|   ab|ab   |000ab"},
    WideCase{L"%.2S", Arguments("abcdef"), L"ab"},
    WideCase{L"%s|%.3s|%S", Arguments(static_cast<const wchar_t*>(nullptr), static_cast<const wchar_t*>(nullptr),
                                      static_cast<const char*>(nullptr)),
             L"(null)|(nu|(null)"},
    WideCase{L"[%s]", Arguments(std::wstring_view(L"a\0b", 3)), std::wstring(L"[a\0b]", 5)}),
    WideCaseName);

// A negative width from an argument means left-aligned, and a negative precision counts as none
// given. A star whose argument is no integer drops the whole conversion but still uses up its
// value: with 2.0, 42 and 7, the %*d takes the first two and the next %d reads 7. Oversized widths
// and precisions, in the format or in an argument, write nothing either. In the last case 1 << 20
// is 1048576.
INSTANTIATE_TEST_SUITE_P(WidthsFromArguments, WideFormat, testing::Values(
    WideCase{L"%*d|", Arguments(5, 42), L"   42|"},
    WideCase{L"%*d|", Arguments(-5, 42), L"42   |"},
    WideCase{L"%-*d|", Arguments(4, 1), L"1   |"},
    WideCase{L"%.*f", Arguments(2, 3.14159), L"3.14"},
    WideCase{L"%.*s", Arguments(3, L"abcdef"), L"abc"},
    WideCase{L"%.*d", Arguments(-1, 5), L"5"},
    WideCase{L"%*.*f|", Arguments(7, 1, 2.25), L"    2.2|"},
    WideCase{L"%*d|%d", Arguments(2.0, 42, 7), L"|7"},
    WideCase{L"%*d|%i", Arguments(L"x", 42, 7), L"|7"},
    WideCase{L"%*d", Arguments(5), L""},
    WideCase{L"%*d|", Arguments(1 << 30, 1), L"|"},
    WideCase{L"%2000000d|", Arguments(1), L"|"},
    WideCase{L"%1048576d|%.1048576f|%.*d|", Arguments(1, 1.0, 1 << 20, 1), L"|||"}),
    WideCaseName);

// Exact ties round to the even digit: 2.5 gives 2, 3.5 gives 4 and 0.125 gives 0.12. Exponents
// have at least two digits. %a without a precision writes all 13 hexadecimal digits of a double,
// zeros included. Infinity is padded with spaces even under the 0 flag. Integer arguments are
// accepted and converted, the largest unsigned one as a positive number. The 600 decimals guard
// against a result cut to a short buffer.
INSTANTIATE_TEST_SUITE_P(Floating, WideFormat, testing::Values(
    WideCase{L"%f", Arguments(3.14159), L"3.141590"},
    WideCase{L"%e %E", Arguments(12345.678, 12345.678), L"1.234568e+04 1.234568E+04"},
    WideCase{L"%e|%e", Arguments(1e5, 1e-300), L"1.000000e+05|1.000000e-300"},
    WideCase{L"%5.1f|%-8.2f|%08.2f", Arguments(3.14159, 2.5, -2.5), L"  3.1|2.50    |-0002.50"},
    WideCase{L"%+.1f|% .1f", Arguments(2.0, 2.0), L"+2.0| 2.0"},
    WideCase{L"%.0f %.0f %.2f", Arguments(2.5, 3.5, 0.125), L"2 4 0.12"},
    WideCase{L"%#.0f|%.0e|%#.0e", Arguments(2.0, 12345.0, 12345.0), L"2.|1e+04|1.e+04"},
    WideCase{L"%.3f", Arguments(1e20), L"100000000000000000000.000"},
    WideCase{L"%f", Arguments(-0.0), L"-0.000000"},
    WideCase{L"%lf %Lf", Arguments(1.5, 1.5), L"1.500000 1.500000"},
    WideCase{L"%f", Arguments(1.5f), L"1.500000"},
    WideCase{L"%g|%g|%g|%g", Arguments(100.0, 1e100, 0.0001, 1e-5), L"100|1e+100|0.0001|1e-05"},
    WideCase{L"%g|%g|%g|%G", Arguments(123456.0, 1234567.0, 0.0, 1e-10), L"123456|1.23457e+06|0|1E-10"},
    WideCase{L"%.3g|%.0g|%g", Arguments(3.14159, 3.14159, -0.0), L"3.14|3|-0"},
    WideCase{L"%#g|%#g|%#.1g|%#.2g", Arguments(1.0, 100000.0, 5.0, 1e10), L"1.00000|100000.|5.|1.0e+10"},
    WideCase{L"%a|%.1a|%.0a|%#.0a", Arguments(1.0, 1.5, 1.0, 1.0), L"0x1.0000000000000p+0|0x1.8p+0|0x1p+0|0x1.p+0"},
    WideCase{L"%A|%.2a", Arguments(1.0, -0.5), L"0X1.0000000000000P+0|-0x1.00p-1"},
    WideCase{L"%f|%f|%f", Arguments(kInfinity, -kInfinity, kNaN), L"inf|-inf|nan"},
    WideCase{L"%F|%E|%G", Arguments(kInfinity, kNaN, -kInfinity), L"INF|NAN|-INF"},
    WideCase{L"%5f|%-5e|%+g|%05f", Arguments(kInfinity, kInfinity, kInfinity, kInfinity), L"  inf|inf  |+inf|  inf"},
    WideCase{L"%.600f", Arguments(1.0), L"1." + std::wstring(600, L'0')},
    WideCase{L"%f|%.1f|%e", Arguments(2, -3, std::numeric_limits<std::uint64_t>::max()),
             L"2.000000|-3.0|1.844674e+19"}),
    WideCaseName);

// A pointer is 16 uppercase hexadecimal digits with no 0x, and null is written as zeros. Integers
// are accepted as well. A width counts the digits, so %20p adds four spaces.
INSTANTIATE_TEST_SUITE_P(Pointers, WideFormat, testing::Values(
    WideCase{L"%p", Arguments(reinterpret_cast<const void*>(std::uintptr_t{0xDEADBEEF})), L"00000000DEADBEEF"},
    WideCase{L"%p", Arguments(nullptr), L"0000000000000000"},
    WideCase{L"%p|%20p", Arguments(255, 1), L"00000000000000FF|    0000000000000001"}),
    WideCaseName);

// %n writes nothing and uses up no argument, with or without a star, so the %d after it still
// reads 5. A mismatch also writes nothing but does use up its argument: with 2.5 and 3 the first
// %d stays empty and the second gives 3. Conversions without an argument are empty, and surplus
// arguments are ignored.
INSTANTIATE_TEST_SUITE_P(RefusedAndMismatched, WideFormat, testing::Values(
    WideCase{L"a%nb%d", Arguments(5), L"ab5"},
    WideCase{L"%*n%d", Arguments(5), L"5"},
    WideCase{L"[%s]", Arguments(5), L"[]"},
    WideCase{L"[%d]", Arguments(L"x"), L"[]"},
    WideCase{L"[%c]", Arguments(L"x"), L"[]"},
    WideCase{L"[%f]", Arguments(L"x"), L"[]"},
    WideCase{L"[%p]", Arguments(1.0), L"[]"},
    WideCase{L"[%d|%d]", Arguments(2.5, 3), L"[|3]"},
    WideCase{L"[%d|%s]", Arguments(1), L"[1|]"},
    WideCase{L"%d", Arguments(1, 2, L"extra"), L"1"}),
    WideCaseName);

// A sequence that is no valid conversion is copied as text, and reading goes on at the character
// that broke it. In %5%d the second % ends the attempt, so %5 is copied and %d writes 3, giving
// %53. In "50 % Rabatt" the space is read as a flag, but R names no conversion, so the text stays
// as it is.
INSTANTIATE_TEST_SUITE_P(LiteralsAndInvalidSequences, WideFormat, testing::Values(
    WideCase{L"", {}, L""},
    WideCase{L"plain text", {}, L"plain text"},
    WideCase{L"100%% %%d", Arguments(5), L"100% %d"},
    WideCase{L"100%", Arguments(5), L"100%"},
    WideCase{L"%y|%", Arguments(5), L"%y|%"},
    WideCase{L"50 % Rabatt", Arguments(5), L"50 % Rabatt"},
    WideCase{L"%5%d", Arguments(3), L"%53"},
    WideCase{L"%l", {}, L"%l"},
    WideCase{L"%I6d", Arguments(1), L"%I6d"},
    WideCase{L"%\u0164", Arguments(1), L"%\u0164"},
    WideCase{L"%-", Arguments(1), L"%-"}),
    WideCaseName);

// No conversion writes much more than the limit, whatever its width or
// precision asks for.
TEST(Formatter, FieldsUpToTheLimitAreWrittenWiderOnesNot) {
    constexpr int limit = tresk::format::kMaxFieldLength;
    const std::vector<Argument> number = Arguments(7);
    // The limit itself is still allowed, for a width, for a precision and for a width taken from
    // an argument.
    EXPECT_EQ(Format(L"%65536d", number).size(), 65536U);
    EXPECT_EQ(Format(L"%.65536d", number).size(), 65536U);
    EXPECT_EQ(Format(L"%*d", Arguments(limit, 7)).size(), static_cast<std::size_t>(limit));
    for (const wchar_t* tooWide : {L"%65537d", L"%.65537d", L"%.65537f", L"%65537s", L"%065537x"}) {
        EXPECT_EQ(Format(tooWide, Arguments(7)), L"") << testing::PrintToString(std::wstring(tooWide));
    }
    // Both conversions exceed the limit by one and vanish, but each takes its two arguments along;
    // the bar between them remains.
    EXPECT_EQ(Format(L"%*d|%.*f", Arguments(limit + 1, 7, limit + 1, 1.0)), L"|");
}

TEST(Formatter, AppendsToWhatTheTextHolds) {
    std::wstring out = L"n=";
    tresk::format::AppendFormatted(out, L"%d", Arguments(5));
    EXPECT_EQ(out, L"n=5");
}

TEST(Formatter, NullFormatAppendsNothing) {
    // The text is not empty beforehand, so this tells "nothing appended" apart from "text
    // cleared".
    std::wstring wide = L"x";
    std::string narrow = "y";
    tresk::format::AppendFormatted(wide, nullptr, Arguments(1));
    tresk::format::AppendFormatted(narrow, nullptr, Arguments(1));
    EXPECT_EQ(wide, L"x");
    EXPECT_EQ(narrow, "y");
}

TEST(Formatter, NarrowFormatTakesTheOtherWidths) {
    // In a narrow format %s names narrow text and %S wide text, the reverse of the wide format.
    // Wide characters are written in the ANSI code page: ü becomes FC and, below, the euro sign
    // becomes 80.
    EXPECT_EQ(Format("%s|%S|%ls|%hs", Arguments("narrow", L"Gr\u00FC\u00DF", L"wide", "n")),
              "narrow|Gr\xFC\xDF|wide|n");
    EXPECT_EQ(Format("%c%C%lc", Arguments('x', L'\u20AC', L'\u00E4')), "x\x80\xE4");
    EXPECT_EQ(Format("%5.1f|%-4d|%#x|%e", Arguments(3.14159, 7, 255, 1e5)), "  3.1|7   |0xff|1.000000e+05");
    // Here too the argument's own width decides, so %s accepts the wide text and the precision
    // cuts it after two characters.
    EXPECT_EQ(Format("%.2s|%s", Arguments(L"abc", static_cast<const char*>(nullptr))), "ab|(null)");
}

// Numbers are written as in the "C" locale: a process locale with a decimal
// comma changes nothing.
TEST(Formatter, WritesPointWhateverTheLocale) {
    // Copied into a string because a later setlocale call may overwrite the text its result points
    // to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale leaves the locale unchanged, so skipping here needs no restoring.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    const std::wstring wide = Format(L"%.2f %e %g %d", Arguments(1234.5, 0.5, 0.25, 1000000));
    const std::string narrow = Format("%.1f", Arguments(0.5));
    // Both texts are made before this and checked after it, so the changed locale covers the
    // formatting alone.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(wide, L"1234.50 5.000000e-01 0.25 1000000");
    EXPECT_EQ(narrow, "0.5");
}

TEST(ArgumentUses, ListsWhatEachConversionReads) {
    using enum ArgumentUse;
    EXPECT_EQ(tresk::format::ArgumentUses(L"%d %s %f %p %c"),
              (std::vector<ArgumentUse>{Integer, Text, Floating, Pointer, Integer}));
    // Each star reads an integer of its own, ahead of the value it applies to.
    EXPECT_EQ(tresk::format::ArgumentUses(L"%*.*f"), (std::vector<ArgumentUse>{Integer, Integer, Floating}));
    // %% and %n read no argument, and neither do the sequences that are copied as text.
    EXPECT_TRUE(tresk::format::ArgumentUses(L"100%% %n %y 50 % Rabatt").empty());
    EXPECT_TRUE(tresk::format::ArgumentUses(nullptr).empty());
}

struct SignaturePair {
    const wchar_t* source;
    const wchar_t* translation;
};

void PrintTo(const SignaturePair& pair, std::ostream* os) {
    // One pair has a null source, and building a std::wstring from a null pointer is undefined, so
    // a substitute text is needed. SignaturePairName guards against the same thing.
    const auto text = [](const wchar_t* format) { return testing::PrintToString(std::wstring(format ? format : L"(null)")); };
    *os << text(pair.source) << " and " << text(pair.translation);
}

std::string SignaturePairName(const testing::TestParamInfo<SignaturePair>& info) {
    const auto text = [](const wchar_t* format) { return std::wstring(format ? format : L"null"); };
    return tresk::testing::ParameterName(info.index, text(info.param.source) + L" and " + text(info.param.translation));
}

class SameSignature : public testing::TestWithParam<SignaturePair> {};

TEST_P(SameSignature, MatchesFormatsThatReadAlike) {
    EXPECT_EQ(tresk::format::ConversionSignature(GetParam().source),
              tresk::format::ConversionSignature(GetParam().translation));
}

// A signature records what is read, not how it looks: precision makes no difference, %g equals %E,
// and %*d equals "%d %d" because both read two integers. %ld equals %d since both are 32 bits
// wide. Conversions with a number and ! in front may change places, so "1!%u 2!%s" equals "2!%s
// vor 1!%u"; those without keep their order. A null format counts as an empty one.
INSTANTIATE_TEST_SUITE_P(Formats, SameSignature, testing::Values(
    SignaturePair{L"%d Elemente", L"%i items"},
    SignaturePair{L"50 % Rabatt", L"50 % rebate"},
    SignaturePair{L"%5.2f", L"%-f"},
    SignaturePair{L"%g", L"%E"},
    SignaturePair{L"%s", L"%S"},
    SignaturePair{L"%ls", L"%hs"},
    SignaturePair{L"%*d", L"%d %d"},
    SignaturePair{L"%ld", L"%d"},
    SignaturePair{L"%I64d", L"%lld"},
    SignaturePair{L"%x", L"%u"},
    SignaturePair{L"100%%", L"100 Prozent"},
    SignaturePair{L"1!%u 2!%s", L"2!%s vor 1!%u"},
    SignaturePair{L"%d %s 1!%5d", L"1!%i: %d %s"},
    SignaturePair{L"3!%.0f%", L"3!%f %"},
    SignaturePair{nullptr, L""}),
    SignaturePairName);

class DifferentSignature : public testing::TestWithParam<SignaturePair> {};

TEST_P(DifferentSignature, SeparatesFormatsThatReadDifferently) {
    EXPECT_NE(tresk::format::ConversionSignature(GetParam().source),
              tresk::format::ConversionSignature(GetParam().translation));
}

// "50 % discount" differs from "50 % Rabatt" because "% d" is a valid conversion with a space flag
// and would read an integer. Size and sign count, so %d is neither %lld, %hd nor %u. %n is
// recorded although it writes nothing. With a number in front, the number itself counts and so
// does the - flag, while a width alone made no difference in the matching pairs above.
INSTANTIATE_TEST_SUITE_P(Formats, DifferentSignature, testing::Values(
    SignaturePair{L"%d %s", L"%s %d"},
    SignaturePair{L"%d", L"%lld"},
    SignaturePair{L"%d", L"%hd"},
    SignaturePair{L"%d", L"%u"},
    SignaturePair{L"%d", L"%f"},
    SignaturePair{L"%s", L""},
    SignaturePair{L"%d", L"%d %d"},
    SignaturePair{L"%c", L"%C"},
    SignaturePair{L"%n", L""},
    SignaturePair{L"50 % Rabatt", L"50 % discount"},
    SignaturePair{L"1!%s", L"1!%d"},
    SignaturePair{L"1!%s", L"2!%s"},
    SignaturePair{L"1!%5d", L"1!%-5d"},
    SignaturePair{L"1!%s", L"%s"}),
    SignaturePairName);

}  // namespace
