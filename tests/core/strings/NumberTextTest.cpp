// Tests of the wide-text-to-number conversions.
#include <tresk/core/strings/NumberText.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

// A sign must stand directly before its digits, so "- 5" gives 0. Values beyond the range of int
// are clamped: 2147483648, one more than INT_MAX, gives INT_MAX. Reading stops at the first
// character that does not fit, and text without a leading number gives 0.
TEST(NumberText, ToIntReadsTheLeadingNumber) {
    struct Case {
        const wchar_t* text;
        int value;
    } cases[] = {
        {L"42", 42},           {L"  -17x", -17},         {L"+5", 5},          {L"", 0},
        {L"abc", 0},           {L"- 5", 0},              {L"3.9", 3},         {L"\t\n12", 12},
        {L"2147483647", INT_MAX}, {L"2147483648", INT_MAX}, {L"-2147483648", INT_MIN},
        {L"-99999999999999999999", INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(tresk::numbertext::ToInt(c.text), c.value) << c.text;
}

// An exponent mark without digits is not part of the number, so "1e" is 1. Hexadecimal text is
// accepted, and a comma ends the number. Too small a value such as "1e-400" becomes 0.
TEST(NumberText, ToDoubleReadsTheLeadingNumber) {
    struct Case {
        const wchar_t* text;
        double value;
    } cases[] = {
        {L"1.5", 1.5},      {L" -2.25e2x", -225.0}, {L"+.5", 0.5},  {L"1,5", 1.0},   {L"", 0.0},
        {L"x1", 0.0},       {L"0x10", 16.0},       {L"1e", 1.0},   {L"-0", -0.0},   {L"1e-400", 0.0},
        {L"5.", 5.0},       {L"+-1", 0.0},
    };
    // This comparison takes -0.0 and 0.0 as equal; the sign of a zero matters in the bitwise test
    // further down.
    for (const Case& c : cases) EXPECT_EQ(tresk::numbertext::ToDouble(c.text), c.value) << c.text;
    // Numbers longer than the short buffer are converted in full.
    const std::wstring longNumber = std::wstring(80, L'0') + L"1.25" + std::wstring(40, L'0') + L"x";
    // The text is 125 characters long. Were it cut within the 80 leading zeros, the result would
    // be 0.
    EXPECT_EQ(tresk::numbertext::ToDouble(longNumber), 1.25);
    // With the comma as decimal sign this is -1.5 times ten. The plain function stops at the comma
    // and gives -1 below.
    EXPECT_EQ(tresk::numbertext::ToDoubleWithDecimalComma(L" -1,5e1;"), -15.0);
    EXPECT_EQ(tresk::numbertext::ToDouble(L"-1,5"), -1.0);
    EXPECT_EQ(tresk::numbertext::ToDouble(L"1e400"), HUGE_VAL);
    EXPECT_EQ(tresk::numbertext::ToDouble(L"-inf"), -HUGE_VAL);
    // A NaN is not equal even to itself, so it cannot be checked with EXPECT_EQ.
    EXPECT_TRUE(std::isnan(tresk::numbertext::ToDouble(L"nan")));
}

TEST(NumberText, ToDoubleTellsHowManyCharactersTheNumberTook) {
    struct Case {
        const wchar_t* text;
        double value;
        // The count includes leading blanks: "  -2.25e2x" takes two blanks and seven characters,
        // hence 9. Without a number it is 0, even if blanks were skipped.
        std::size_t used;
    } cases[] = {
        {L"1.5", 1.5, 3},  {L"  -2.25e2x", -225.0, 9}, {L"3 ", 3.0, 1}, {L"abc", 0.0, 0},
        {L" ", 0.0, 0},    {L"1e", 1.0, 1},            {L".0", 0.0, 2}, {L"0x1Fz", 31.0, 4},
        {L"1,5", 1.0, 1},  {L"-", 0.0, 0},
    };
    for (const Case& c : cases) {
        // No case expects 99, so a count that is left unset shows up.
        std::size_t used = 99;
        EXPECT_EQ(tresk::numbertext::ToDouble(c.text, used), c.value) << c.text;
        EXPECT_EQ(used, c.used) << c.text;
    }
}

// The usual decimal numbers take a shorter path than the rest; every number
// must still read exactly as the C library reads it.
TEST(NumberText, ToDoubleAgreesWithTheCLibraryBitForBit) {
    // The decimal point that strtod accepts depends on the locale. A C locale of its own keeps the
    // expected value independent of the one the process has set; it has to be freed at the end.
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    ASSERT_NE(cLocale, static_cast<locale_t>(nullptr));
    // The fixed seed gives the same numbers on every run, so a failure can be repeated.
    std::mt19937 random(20240607);
    auto digits = [&random](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += static_cast<char>('0' + random() % 10);
        return text;
    };
    // Each side of the point gets 0 to 19 digits, and the exponent runs from -35 to 34. Empty
    // digit groups are intended input: they give texts such as "", "-" or ".", on which both
    // readers must agree as well.
    for (int i = 0; i < 20000; ++i) {
        std::string text = random() % 4 == 0 ? "-" : "";
        text += digits(static_cast<int>(random() % 20));
        if (random() % 2) {
            text += '.';
            text += digits(static_cast<int>(random() % 20));
        }
        if (random() % 3 == 0) {
            text += 'e';
            text += std::to_string(static_cast<int>(random() % 70) - 35);
        }
        // Copying character by character is enough, as the text holds nothing but ASCII digits,
        // signs, a point and an "e".
        const std::wstring wide(text.begin(), text.end());
        const double expected = strtod_l(text.c_str(), nullptr, cLocale);
        const double actual = tresk::numbertext::ToDouble(wide);
        // Comparing the bytes also tells -0.0 from 0.0 and catches an error in the last bit.
        EXPECT_EQ(std::memcmp(&expected, &actual, sizeof expected), 0) << text;
        // The text has at most one point, so exchanging it for a comma must leave the value
        // unchanged.
        std::wstring withComma = wide;
        std::replace(withComma.begin(), withComma.end(), L'.', L',');
        const double fromComma = tresk::numbertext::ToDoubleWithDecimalComma(withComma);
        EXPECT_EQ(std::memcmp(&expected, &fromComma, sizeof expected), 0) << text;
    }
    freelocale(cLocale);
}

}  // namespace
