// Formats and precisions: the formats of each unit, the standard format and
// precision, and the names of formats and precisions.
#include <tresk/units/UnitFormats.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <tresk/units/UnitCodes.h>

#include "support/ScopedEnglish.h"

namespace {

using kovUnits::getUnitPrecName;

// The array starts with a leftover entry so that the query has to replace the contents, not append
// to them. For 1000004 an appending query would give three entries and not {5, 6}. Returning plain
// ints lets the tests write the expected lists as numbers.
std::vector<int> Formats(int code) {
    CArray<enUnitFormat, const enUnitFormat&> formats;
    formats.Add(eUnitFormatTrueFalse);
    kovUnits::getUnitFormatArray(formats, static_cast<enUnit>(code));
    std::vector<int> values;
    for (INT_PTR i = 0; i < formats.GetSize(); ++i) values.push_back(formats[i]);
    return values;
}

// The lists are compared as vectors, so the order counts as well as the contents: 1007 offers 3,
// 2, 1, 0, while 1001 offers 0, 1. Codes such as 9999 or 0 still get one entry, format 0, so a
// caller filling a menu never meets an empty list.
TEST(UnitFormats, FormatsOfAUnitInMenuOrder) {
    struct Case {
        int code;
        std::vector<int> formats;
    } cases[] = {
        {1007, {3, 2, 1, 0}}, {1005, {1, 0}}, {1006, {1, 0}},    {1001, {0, 1}}, {1004, {0, 1}},
        {2007, {0, 1}},       {3010, {0, 1}}, {12004, {0, 1}},   {1000004, {5, 6}},
        {9999, {0}},          {0, {0}},       {1000, {0}},       {19006, {0}},   {1000001, {0}},
    };
    for (const Case& c : cases) EXPECT_EQ(Formats(c.code), c.formats) << c.code;
}

TEST(UnitFormats, StandardFormatAndPrecision) {
    struct Case {
        int code;
        enUnitFormat format;
        enUnitPrec precision;
    } cases[] = {
        {0, eUnitFormatDecimal, eUnitPrec0},        {1004, eUnitFormatDecimal, eUnitPrec0},
        {1000002, eUnitFormatDecimal, eUnitPrec0},  {24001, eUnitFormatDecimal, eUnitPrec0},
        {1003, eUnitFormatDecimal, eUnitPrec1},     {5003, eUnitFormatDecimal, eUnitPrec1},
        {6004, eUnitFormatDecimal, eUnitPrec1},     {27011, eUnitFormatDecimal, eUnitPrec1},
        {24002, eUnitFormatDecimal, eUnitPrec1},    {1006, eUnitFormatFraction, eUnitPrec2},
        {3006, eUnitFormatFraction, eUnitPrec2},    {1007, eUnitFormatImperialArchitectural, eUnitPrec2},
        {81002, eUnitFormatFraction, eUnitPrec0},   {1000004, eUnitFormatYesNo, eUnitPrec0},
        {1008, eUnitFormatDecimal, eUnitPrec2},     {1001, eUnitFormatDecimal, eUnitPrec2},
        {2007, eUnitFormatDecimal, eUnitPrec2},     {3008, eUnitFormatDecimal, eUnitPrec2},
    };
    for (const Case& c : cases) {
        // Both variables start with values that no row expects. An output that the call leaves
        // unwritten therefore fails the comparison and cannot pass by chance.
        enUnitFormat format = eUnitFormatTrueFalse;
        enUnitPrec precision = eUnitPrec8;
        kovUnits::getUnitStandardFormat(format, precision, static_cast<enUnit>(c.code));
        EXPECT_EQ(format, c.format) << c.code;
        EXPECT_EQ(precision, c.precision) << c.code;
    }
}

// The standard format of every code is one of the formats it offers, except
// for NPS, whose sizes are written from the pipe-size table in any format.
TEST(UnitFormats, StandardFormatIsAnAllowedFormat) {
    for (int code = 0; code <= 1000004; ++code) {
        // Most numbers in the range are no unit at all. An empty enum name marks these gaps, and
        // they are skipped because there is no unit to check.
        if (code == eUnitNPS || kovUnits::getUnitEnumName(static_cast<enUnit>(code)).IsEmpty()) continue;
        enUnitFormat format;
        enUnitPrec precision;
        kovUnits::getUnitStandardFormat(format, precision, static_cast<enUnit>(code));
        const std::vector<int> allowed = Formats(code);
        // A count of exactly 1 also rejects a format that is listed twice, which a plain search
        // would let through.
        EXPECT_EQ(std::count(allowed.begin(), allowed.end(), format), 1) << code;
    }
}

// In formats 1 and 3 the precision is a power of two for the denominator: 2 gives 1/4 and 8 gives
// 1/256. A precision outside 0 to 8 falls back to "0.00" for formats 0, 2 and 4, and to "0" for
// formats 1 and 3. Formats 5, 6 and numbers that are no format have no sample.
TEST(UnitFormats, PrecisionNamesShowASample) {
    struct Case {
        int format;
        int precision;
        const wchar_t* name;
    } cases[] = {
        {0, 0, L"0"},           {0, 3, L"0.000"},          {4, 8, L"0.00000000"},   {1, 0, L"0"},
        {1, 1, L"0 1/2"},       {1, 8, L"0 1/256"},        {2, 0, L"0'-0\""},       {2, 2, L"0'-0.00\""},
        {3, 0, L"0'-0\""},      {3, 2, L"0'-0 1/4\""},     {3, 8, L"0'-0 1/256\""}, {0, 9, L"0.00"},
        {2, -1, L"0.00"},       {4, 9, L"0.00"},           {3, -1, L"0"},           {1, 9, L"0"},
        {5, 2, L""},            {6, 0, L""},               {7, 0, L""},             {-1, 0, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getUnitPrecName(static_cast<enUnitFormat>(c.format), static_cast<enUnitPrec>(c.precision)), c.name)
            << c.format << "/" << c.precision;
    }
}

// The German texts are checked before the English guard exists, since the same calls answer in
// English once it is alive. Numbers just outside the formats, 7 and -1, give an empty name.
TEST(UnitFormats, FormatNamesAreTranslated) {
    EXPECT_EQ(kovUnits::getUnitFormatName(eUnitFormatDecimal), L"Dezimal");
    EXPECT_EQ(kovUnits::getUnitFormatName(eUnitFormatDecimalTrimmed), L"Dezimal (reduzierte Nachkommastellen)");
    EXPECT_EQ(kovUnits::getUnitFormatName(eUnitFormatTrueFalse), L"Wahr/Falsch");
    EXPECT_EQ(kovUnits::getUnitFormatName(static_cast<enUnitFormat>(7)), L"");
    EXPECT_EQ(kovUnits::getUnitFormatName(static_cast<enUnitFormat>(-1)), L"");

    // The guard needs a name: an unnamed temporary would end with its own statement, before the
    // expectations below. Each key holds a context between the @ signs followed by the German
    // text, and both parts must match exactly.
    const tresk::testing::ScopedEnglish english(
        {{L"@Einheiten-Format (truncated decimal places)@Dezimal (reduzierte Nachkommastellen)", L"Decimal (trimmed)"},
         {L"@Einheiten-Format@Imperial-Architektur", L"Architectural"}});
    EXPECT_EQ(kovUnits::getUnitFormatName(eUnitFormatDecimalTrimmed), L"Decimal (trimmed)");
    EXPECT_EQ(kovUnits::getUnitFormatName(eUnitFormatImperialArchitectural), L"Architectural");
}

}  // namespace
