// Unit codes and groups: enumerator names, group members, the lookups of a
// code by name, number and label, and the two predicates.
#include <tresk/units/UnitCodes.h>

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include <tresk/units/UnitLabels.h>
#include <tresk/units/UnitSetting.h>

namespace {

using kovUnits::getEnumValueByNameCaseInsensitive;
using kovUnits::getEnumValueByString;
using kovUnits::getEnumValueByUnitLabelCaseInsensitive;
using kovUnits::getUnitEnumName;
using kovUnits::getUnitGroupArray;

using UnitArray = CArray<enUnit, const enUnit&>;

// Keeps order and duplicates, so comparing the result also checks the sequence in the array.
std::vector<int> Codes(const UnitArray& units) {
    std::vector<int> codes;
    for (INT_PTR i = 0; i < units.GetSize(); ++i) codes.push_back(units[i]);
    return codes;
}

// Both ends are included: Range(1001, 1007) gives seven codes.
std::vector<int> Range(int first, int last) {
    std::vector<int> codes;
    for (int code = first; code <= last; ++code) codes.push_back(code);
    return codes;
}

// Starts from an empty array, so it cannot show whether the call empties one that is in use; the
// tests with eUnitBar filled in beforehand do that.
std::vector<int> GroupOf(int code) {
    UnitArray units;
    getUnitGroupArray(units, static_cast<enUnit>(code));
    return Codes(units);
}

// Leaves the list of allowed units empty, so the units come from the group until a test adds some.
kovUnitSetting MakeSetting(enUnit base, enUnit target, enUnitPrec precision = eUnitPrec2) {
    return kovUnitSetting(L"test", L"Test", base, target, eUnitFormatDecimal, precision, nullptr, nullptr, false);
}

TEST(UnitCodes, EnumNamesOfValidCodesOnly) {
    // An empty name marks a code as not valid, and the probing tests below depend on that. 82001
    // is named although 82000 is not, so it belongs to no group, and 1008 lies just past the last
    // length unit.
    struct Case {
        int code;
        const wchar_t* name;
    } cases[] = {
        {1004, L"eUnitMillimeter"}, {0, L"eUnitUndefined"},   {82001, L"eUnitPN"},
        {1000, L"eUnitGroupLaenge"}, {27000, L"eUnitGroupeEnergy"}, {1000004, L"eUnitBoolean"},
        {100002, L"eUnitUSgpmAt1psi"}, {82000, L""},        {5005, L""},
        {-1, L""},                   {3000000, L""},          {1008, L""},
    };
    for (const Case& c : cases) EXPECT_EQ(getUnitEnumName(static_cast<enUnit>(c.code)), c.name) << c.code;
}

// Probing every code the way the registry is defined: 219 valid codes, 33
// groups, and each name leads back to its code.
TEST(UnitCodes, RegistryHoldsEveryCodeOnceAndNamesLeadBack) {
    int valid = 0;
    int groups = 0;
    for (int code = -1000; code <= 3000000; ++code) {
        const CString name = getUnitEnumName(static_cast<enUnit>(code));
        if (name.IsEmpty()) continue;
        ++valid;
        // Zero is named and divisible by 1000 too, but it is the undefined unit and no group,
        // hence the test for positive codes.
        if (code > 0 && code % 1000 == 0) ++groups;
        CString upper(name);
        // The upper-case copy checks the ignored case along the way. For code 0 this proves
        // little, as 0 is also the answer for an unknown name.
        EXPECT_EQ(getEnumValueByNameCaseInsensitive(upper.MakeUpper()), code) << code;
    }
    // The total is made up of 33 groups, their 184 members, the undefined unit 0 and eUnitPN.
    EXPECT_EQ(valid, 219);
    EXPECT_EQ(groups, 33);
}

// The members of each group are those found by walking the named codes from
// 1000 on, jumping to the next thousand after each unnamed code.
TEST(UnitCodes, GroupArraysMatchTheWalkOverNamedCodes) {
    std::vector<std::pair<int, std::vector<int>>> walked;
    // The walk takes 1000 to 1007, finds 1008 unnamed and jumps to (1008 / 1000 + 1) * 1000 =
    // 2000. Since 82000 is unnamed, it jumps on to 83000 and never sees 82001.
    for (int code = 1000; code < 3000000; ++code) {
        while (code < 3000000 && getUnitEnumName(static_cast<enUnit>(code)).IsEmpty()) code = (code / 1000 + 1) * 1000;
        // The jump can end at the limit itself; without this break 3000000 would be taken for one
        // more group, as it is divisible by 100.
        if (code >= 3000000) break;
        // A group code opens a new entry and the codes after it are its members. The walk begins
        // at 1000, which is a named group, so there is an entry before the first member is added.
        if (code % 100 == 0) walked.push_back({code, {}});
        else walked.back().second.push_back(code);
    }
    ASSERT_EQ(walked.size(), 33u);
    int members = 0;
    for (const auto& [group, codes] : walked) {
        members += static_cast<int>(codes.size());
        // The id of a group is not a member and gives nothing, while each member gives the whole
        // list in ascending order, itself included.
        EXPECT_TRUE(GroupOf(group).empty()) << group;
        for (int code : codes) EXPECT_EQ(GroupOf(code), codes) << code;
    }
    EXPECT_EQ(members, 184) << "every member except eUnitPN";
}

TEST(UnitCodes, GroupArrayOfCodesOutsideGroupsIsEmpty) {
    EXPECT_EQ(GroupOf(1004), Range(1001, 1007));
    EXPECT_EQ(GroupOf(1000003), Range(1000001, 1000004));
    // In turn: a group id, the undefined unit, a unit without a group, an unnamed code, a negative
    // code and one above the range.
    for (int code : {1000, 0, 82001, 1008, -1001, 3000001}) EXPECT_TRUE(GroupOf(code).empty()) << code;

    UnitArray units;
    units.Add(eUnitBar);
    getUnitGroupArray(units, eUnitPN);
    EXPECT_TRUE(units.IsEmpty()) << "the array is emptied first";
}

TEST(UnitCodes, SettingGroupArrayPrefersTheAllowedUnitsAsTheyStand) {
    kovUnitSetting setting = MakeSetting(eUnitMeter, eUnitMillimeter);
    UnitArray units;
    // A pressure unit left in the array shows that the call replaces the contents and does not add
    // to them.
    units.Add(eUnitBar);
    getUnitGroupArray(units, &setting);
    EXPECT_EQ(Codes(units), Range(1001, 1007));

    // The list is handed over unfiltered: feet stay in twice, and bar stays in although it is no
    // length.
    for (enUnit allowed : {eUnitFeet, eUnitMeter, eUnitFeet, eUnitBar}) setting.allowedUnits.Add(allowed);
    getUnitGroupArray(units, &setting);
    EXPECT_EQ(Codes(units), (std::vector<int>{eUnitFeet, eUnitMeter, eUnitFeet, eUnitBar}));

    // The array still holds the four units from above, so this shows that a null setting empties
    // it too.
    getUnitGroupArray(units, static_cast<kovUnitSetting*>(nullptr));
    EXPECT_TRUE(units.IsEmpty());
}

TEST(UnitCodes, NameLookupIgnoresCase) {
    // Zero stands for both the undefined unit and a name that is not found. The name is not
    // trimmed, so a trailing space is enough to miss.
    struct Case {
        const wchar_t* name;
        int code;
    } cases[] = {
        {L"eUnitMillimeter", 1004}, {L"EUNITMILLIMETER", 1004}, {L"eunitpn", 82001}, {L"eUnitUndefined", 0},
        {L"eUnitMillimeter ", 0},   {L"xyz", 0},                {L"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(getEnumValueByNameCaseInsensitive(c.name), c.code) << CStringA(c.name).GetString();
}

TEST(UnitCodes, LabelLookupPrefersTheHigherCodeAndTriesSuperscripts) {
    // The degree sign and the c are separate literals because a hex escape takes in all hex digits
    // that follow; R is none and needs no split. Superscripts are tried for typed digits but not
    // the reverse: m3/h is found, while the form with a superscript three is not. An empty label
    // gives the text unit 1000001, and a leading space is not trimmed.
    struct Case {
        const wchar_t* label;
        int code;
    } cases[] = {
        {L"K", 6001},        {L"k", 6001},       {L"\xB0" L"c", 6002}, {L"\xB0" L"F", 6003}, {L"\xB0R", 6004},
        {L"t", 26009},       {L"J", 27001},      {L"h", 26005},        {L"s", 26006},        {L"MM", 1004},
        {L"kN/m2", 80003},   {L"m3/(h m2)", 17002}, {L"m3/h", 15001},  {L"m\xB3/h", 0},      {L"\x2126", 26003},
        {L"cm/m", 24002},    {L"", 1000001},     {L"xyz", 0},          {L" mm", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(getEnumValueByUnitLabelCaseInsensitive(c.label), c.code) << CStringA(c.label).GetString();
    }
}

// The label map holds what probing every code's untranslated label gives,
// the higher code winning a label that two codes share.
TEST(UnitCodes, LabelLookupMatchesProbingEveryUntranslatedLabel) {
    // Codes are visited in ascending order and each assignment overwrites an earlier one, so a
    // shared label ends with its higher code. That leaves 180 - 8 = 172 entries.
    std::map<std::wstring, int> probed;
    for (int code = 0; code <= 3000000; ++code) {
        CString label = kovUnits::getUnitLabel(static_cast<enUnit>(code), false, true);
        if (!label.IsEmpty()) probed[label.MakeLower().GetString()] = code;
    }
    EXPECT_EQ(probed.size(), 172u) << "180 labels, 8 of them shared";
    for (const auto& [label, code] : probed) {
        EXPECT_EQ(getEnumValueByUnitLabelCaseInsensitive(label.c_str()), code) << CStringA(label.c_str()).GetString();
    }
}

TEST(UnitCodes, StringLookupTakesNumbersNamesAndLabels) {
    // Unlike the name and label lookups, this one trims, so blanks alone count as an empty text
    // and give 1000001. Digits must form a valid code: 19012 gives 0, leading zeros do no harm,
    // and a number too large to hold gives 0 instead of wrapping round.
    struct Case {
        const wchar_t* text;
        int code;
    } cases[] = {
        {L" 19006 ", 19006}, {L"19012", 0},        {L"bar", 19006},         {L"1004", 1004},
        {L"00001004", 1004}, {L"eUnitMillimeter", 1004}, {L"EUNITMILLIMETER", 1004}, {L"mm", 1004},
        {L"0", 0},           {L"", 1000001},       {L" \t", 1000001},       {L"82001", 82001},
        {L"99999999999999999999", 0}, {L"-1004", 0}, {L"1004x", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(getEnumValueByString(c.text), c.code) << CStringA(c.text).GetString();
}

TEST(UnitCodes, NumberUnitsArePositiveCodesOtherThanTextAndBoolean) {
    // A group id such as 1000 also counts as a number unit; only the sign and the two excluded
    // codes matter in these cases.
    for (int code : {1000002, 1000003, 1004, 1000, 82001}) EXPECT_TRUE(kovUnits::isNumberUnit(static_cast<enUnit>(code))) << code;
    for (int code : {1000001, 1000004, 0, -5}) EXPECT_FALSE(kovUnits::isNumberUnit(static_cast<enUnit>(code))) << code;
}

TEST(UnitCodes, EqualWithinTheTargetPrecision) {
    const kovUnitSetting setting = MakeSetting(eUnitMeter, eUnitMeter, eUnitPrec2);
    // At two places a difference of 0.004 vanishes, in either order of the arguments, while 0.02
    // is two whole steps. Without a setting there is no precision to compare by, and even
    // identical values give 0.
    EXPECT_EQ(kovUnits::isEqual(1.004, 1.0, &setting), 1);
    EXPECT_EQ(kovUnits::isEqual(1.0, 1.004, &setting), 1);
    EXPECT_EQ(kovUnits::isEqual(1.02, 1.0, &setting), 0);
    EXPECT_EQ(kovUnits::isEqual(1.0, 1.0, nullptr), 0);
}

}  // namespace
