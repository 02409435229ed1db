// Tests of sformat, CStringFormat, CheckLcNumeric and FormatText.
#include <tresk/core/formatting/Formatting.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <string>
#include <vector>

#include "support/ParameterNames.h"

namespace {

TEST(Formatting, SformatFormatsItsArguments) {
    EXPECT_EQ(sformat(L"%i items", 3), L"3 items");
    EXPECT_EQ(sformat(L"%s_dict.*", CString(L"Module")), L"Module_dict.*");
    // The argument's type is checked against the conversion: a double for %d gives an empty text
    // instead of a misread value.
    EXPECT_EQ(sformat(L"%d", 2.5), L"");
    EXPECT_EQ(sformat(nullptr, 1), L"");
}

TEST(Formatting, CStringFormatBuildsTheFormattedString) {
    // %% yields a literal percent sign and %i the precision, so the result is itself a format, the
    // one used in the next check.
    EXPECT_EQ(CStringFormat(L"%%.%if", 3), L"%.3f");
    EXPECT_EQ(CString(CStringFormat(L"%.3f", 2.0)), L"2.000");
    EXPECT_TRUE(CStringFormat(nullptr).IsEmpty());
    EXPECT_TRUE(CStringFormat(L"").IsEmpty());
}

struct TextCase {
    const wchar_t* format;
    std::vector<FmtPar> parameters;  // up to eight; the rest are empty
    const wchar_t* expected;
};

// googletest calls this to show a case when a test fails. A std::wstring must not be built from a
// null pointer, and one case has a null format.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << testing::PrintToString(std::wstring(c.format ? c.format : L"(null)")) << " with " << c.parameters.size()
        << " gives " << testing::PrintToString(std::wstring(c.expected));
}

// A single parameter goes to the overload that takes just one. Other counts are filled up to eight
// with empty parameters, and the placeholder of an empty parameter stays in the text as it was
// written.
CString FormatWith(const wchar_t* format, std::vector<FmtPar> parameters) {
    if (parameters.size() == 1) return FormatText(format, parameters[0]);
    parameters.resize(8);
    return FormatText(format, parameters[0], parameters[1], parameters[2], parameters[3], parameters[4],
                      parameters[5], parameters[6], parameters[7]);
}

// Sets kind and value directly, so a case can name the kind itself instead of relying on the
// constructor chosen for a C++ type.
FmtPar Kind(VARTYPE kind, std::int64_t value) {
    FmtPar parameter;
    parameter.kind = kind;
    parameter.value.int64Value = value;
    return parameter;
}

std::string TextCaseName(const testing::TestParamInfo<TextCase>& info) {
    return tresk::testing::ParameterName(info.index, info.param.format ? info.param.format : L"null");
}

class FormatTextCases : public testing::TestWithParam<TextCase> {};

TEST_P(FormatTextCases, PlacesTheParameters) {
    EXPECT_EQ(FormatWith(GetParam().format, GetParam().parameters), GetParam().expected);
}

// A placeholder is a number from 1 to 8, an exclamation mark and a conversion. A parameter of the
// wrong type leaves its place empty while the rest of the text stays. A 64-bit value ignores the
// width, so 7LL with %5d gives 7, and %x shows its low 32 bits. A short of -1 is widened to int
// first, hence 4294967295 for %u. Inserted text is not searched again: 2!%s passed as the first
// parameter remains as it is. 2.25 lies exactly between two results and rounds to the even 2.2.
INSTANTIATE_TEST_SUITE_P(Placeholders, FormatTextCases, testing::Values(
    TextCase{L"additional overhead for time tracking: 1!%u 2!%s, 3!%.0f%\n", {12u, L"ms", 3.6},
             L"additional overhead for time tracking: 12 ms, 4%\n"},
    TextCase{L"2!%s before 1!%s", {L"A", L"B"}, L"B before A"},
    TextCase{L"[1!%d]", {2.5}, L"[]"},
    TextCase{L"[1!%.2f]", {3}, L"[]"},
    TextCase{L"[1!%5d]", {7LL}, L"[7]"},
    TextCase{L"[1!%5d]", {7}, L"[    7]"},
    TextCase{L"[1!%d]", {-5}, L"[-5]"},
    TextCase{L"[1!%i]", {-5LL}, L"[-5]"},
    TextCase{L"[1!%u]", {-1LL}, L"[18446744073709551615]"},
    TextCase{L"[1!%u|2!%u]", {static_cast<short>(-1), static_cast<unsigned short>(65535)}, L"[4294967295|65535]"},
    TextCase{L"[1!%u]", {static_cast<signed char>(5)}, L"[]"},
    TextCase{L"[1!%X]", {255}, L"[FF]"},
    TextCase{L"[1!%x]", {Kind(FmtPar::kInt64, 0x1234567890)}, L"[34567890]"},
    TextCase{L"[1!%c]", {0x141}, L"[A]"},
    TextCase{L"[1!%C]", {static_cast<unsigned char>(0xE4)}, L"[\u00E4]"},
    TextCase{L"[1!%g|2!%.1f]", {0.5f, 2.25}, L"[0.5|2.2]"},
    TextCase{L"[1!%s]", {5}, L"[]"},
    TextCase{L"[1!%S]", {static_cast<const wchar_t*>(nullptr)}, L"[(null)]"},
    TextCase{L"1!%d and 1!%d", {5}, L"5 and 5"},
    TextCase{L"1!%d and 1!%d", {5, 6}, L"5 and 5"},
    TextCase{L"1!%d 2!%d", {5}, L"5 2!%d"},
    TextCase{L"1!%s 2!%s", {L"2!%s", L"B"}, L"2!%s B"},
    TextCase{L"1!%s 2!%s", {L"A", FmtPar(), L"C"}, L"A 2!%s"},
    TextCase{L"8!%d", {1, 2, 3, 4, 5, 6, 7, 8}, L"8"}),
    TextCaseName);

// Without a valid placeholder the whole text is treated as one format for one parameter. 0! and 9!
// are out of range and %-5d is not accepted in a placeholder, so their prefixes are printed as
// ordinary text. Here a mismatch costs the entire result: a second conversion, a star, %lld or a
// wrong type gives an empty text. A format without any conversion is returned unchanged.
INSTANTIATE_TEST_SUITE_P(WholeFormat, FormatTextCases, testing::Values(
    TextCase{L"0!%d", {7}, L"0!7"},
    TextCase{L"9!%d", {7}, L"9!7"},
    TextCase{L"1!%-5d|", {7}, L"1!7    |"},
    TextCase{L"%2.0f%%", {49.6}, L"50%"},
    TextCase{L"<%s", {L"Head"}, L"<Head"},
    TextCase{L"%s>", {L"Tail"}, L"Tail>"},
    TextCase{L"%d", {static_cast<short>(-2)}, L"-2"},
    TextCase{L"%x", {static_cast<unsigned char>(255)}, L"ff"},
    TextCase{L"%d|%x", {static_cast<short>(-2), static_cast<unsigned char>(255)}, L""},
    TextCase{L"%d", {static_cast<signed char>(-3)}, L"-3"},
    TextCase{L"Hello", {5}, L"Hello"},
    TextCase{L"100%% of %d", {5}, L"100% of 5"},
    TextCase{L"%d %d", {5}, L""},
    TextCase{L"%*d", {5}, L""},
    TextCase{L"%s", {5}, L""},
    TextCase{L"%d", {L"x"}, L""},
    TextCase{L"%f", {5}, L""},
    TextCase{L"%i", {2.5}, L""},
    TextCase{L"%lld", {7LL}, L""},
    TextCase{L"%u", {FmtPar()}, L""},
    TextCase{L"x!%d 1!%s", {L"A"}, L""},
    TextCase{nullptr, {5}, L""}),
    TextCaseName);

// The numeric category of the runtime's locale, restored after each test.
class CheckLcNumericTest : public testing::Test {
protected:
    // A null locale asks for the current name without changing it. The name is copied into a
    // string, because later setlocale calls may overwrite the buffer it points to.
    void SetUp() override { m_saved = std::setlocale(LC_NUMERIC, nullptr); }
    void TearDown() override { std::setlocale(LC_NUMERIC, m_saved.c_str()); }

    // swprintf follows the locale of the C runtime, so this shows which decimal sign is in force
    // at the moment.
    static std::wstring RuntimeHalf() {
        wchar_t text[32];
        std::swprintf(text, 32, L"%f", 0.5);
        return text;
    }

private:
    std::string m_saved;
};

TEST_F(CheckLcNumericTest, ResetsADecimalComma) {
    // The locale has to be installed on the machine; where it is missing, the test is skipped
    // rather than failed.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    ASSERT_EQ(RuntimeHalf(), L"0,500000");
    // Checked while the comma is still active, so sformat must write a point by itself, without
    // help from CheckLcNumeric.
    EXPECT_EQ(sformat(L"%f", 0.5), L"0.500000");
    CheckLcNumeric();
    EXPECT_EQ(RuntimeHalf(), L"0.500000");
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST_F(CheckLcNumericTest, KeepsALocaleThatWritesAPoint) {
    // C.UTF-8 also writes a point but has another name than "C", so an unconditional reset would
    // show up in the last check.
    ASSERT_TRUE(std::setlocale(LC_NUMERIC, "C.UTF-8"));
    CheckLcNumeric();
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C.UTF-8");
}

}  // namespace
