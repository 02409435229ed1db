// tVersion's texts, comparison and validity, and vercmp's ordering of texts.
#include <tresk/core/system/Version.h>

#include <gtest/gtest.h>

namespace {

// Reads version texts into a major and a minor number, formats and compares them, and orders plain
// version texts with vercmp. The minor number carries two parts, the second one in the hundreds
// and the third one below, so 5.12.3 is formatted from major 5 and minor 1203. Make sets both
// fields directly, which keeps the other checks independent of the parsing.
tVersion Make(SHORT major, SHORT minor) {
    tVersion version;
    version.major = major;
    version.minor = minor;
    return version;
}

// Without points, "2023" splits into 20 and 23, and longer texts give their last four digits to
// the minor number. With points, a second part of two characters counts hundreds, so "3.10" gives
// 1000, while "3.1" and "3.100" keep 1 and 100.
TEST(Version, ReadsTextsWithAndWithoutPoints) {
    struct Case {
        const wchar_t* text;
        SHORT major;
        SHORT minor;
    };
    const Case cases[] = {
        {L"2023", 20, 23},        {L"20231", 2, 231},   {L"12345678", 1234, 5678}, {L"V 2023", 0, 0},
        {L"3.1", 3, 1},           {L"3.10", 3, 1000},   {L"3.100", 3, 100},        {L"2.05", 2, 500},
        {L"7.", 7, 0},            {L"5.12.3", 5, 1200}, {L" 4 .2x", 4, 200},         {L".2023", 0, 0},
        {L"1.2.3.4", 1, 2},
    };
    for (const Case& c : cases) {
        tVersion version = Make(9, 9);
        EXPECT_EQ(version.SetFromString(c.text), 1) << c.text;
        EXPECT_EQ(version.major, c.major) << c.text;
        EXPECT_EQ(version.minor, c.minor) << c.text;
    }
}

TEST(Version, RefusesDigitCountsOutsideFourToEight) {
    for (const wchar_t* text : {L"123", L"123456789", L"", L"abc", L".12", L"1-2-3-4-5-6-7-8-9"}) {
        // Distinct values show that a refused text changes neither field.
        tVersion version = Make(9, 8);
        EXPECT_EQ(version.SetFromString(text), 0) << text;
        EXPECT_EQ(version.major, 9);
        EXPECT_EQ(version.minor, 8);
    }
}

// The first form pads the minor number to four digits; the other splits it by 100, so 1203 gives
// 12 and 3.
TEST(Version, FormatsInFourDigitAndThreePartForms) {
    struct Case {
        SHORT major;
        SHORT minor;
        const wchar_t* fourDigits;
        const wchar_t* threeParts;
    };
    const Case cases[] = {
        {5, 1203, L"5.1203", L"5.12.3"}, {5, 7, L"5.0007", L"5.0.7"}, {3, 1000, L"3.1000", L"3.10.0"},
        {3, 100, L"3.0100", L"3.1.0"},   {3, 1, L"3.0001", L"3.0.1"},
    };
    for (const Case& c : cases) {
        tVersion version = Make(c.major, c.minor);
        EXPECT_EQ(version.FormatVersion(false), CString(c.fourDigits));
        EXPECT_EQ(version.FormatVersion(true), CString(c.threeParts));
    }
}

TEST(Version, ComparesMajorThenMinorAndKnowsValidity) {
    EXPECT_EQ(Make(2, 500).Compare(Make(2, 600)), -1);
    EXPECT_EQ(Make(3, 0).Compare(Make(2, 9999)), 1);
    EXPECT_EQ(Make(4, 12).Compare(Make(4, 12)), 0);
    EXPECT_EQ(Make(-1, 0).Compare(Make(1, 0)), -1);
    tVersion version = Make(4, 12);
    EXPECT_NE(version.IsValid(), 0);
    version.Reset();
    EXPECT_EQ(version.IsValid(), 0);
    EXPECT_EQ(version.minor, 0);
}

TEST(Version, VercmpOrdersLikeDecimalFractionsAfterTheMajorNumber) {
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        int sign;
    };
    const Case cases[] = {
        {L"1.10", L"1.9", -1}, {L"10", L"9", 1},          {L" 1.0 ", L"1", 0},   {L"2.0.1", L"2.0.10", 0},
        {L"1.a", L"1.A", 0},   {L"1.25", L"1.3", -1},     {L"1.10", L"1.1", 0},  {L"1.50", L"1.5", 0},
        {L"100", L"10", 1},    {L".5", L"5", 0},          {L"2", L"10.1", -1},   {L"3.1", L"3.01", 1},
    };
    // Only the sign is compared, so the size of vercmp's result does not matter.
    auto sign = [](int value) { return (value > 0) - (value < 0); };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(vercmp(c.a, c.b)), c.sign) << c.a << " " << c.b;
        // Swapped arguments must give the opposite sign, which a sort relies on.
        EXPECT_EQ(sign(vercmp(c.b, c.a)), -c.sign) << c.b << " " << c.a;
    }
    EXPECT_EQ(vercmp(nullptr, L""), 0);
}

}  // namespace
