// Saving the registered unit settings to tree nodes, files and texts and
// loading them back, with the checks that keep damaged records out.
#include <tresk/units/SavedUnitSettings.h>

#include <memory>

#include <gtest/gtest.h>

#include <tresk/platform/system/MessageSink.h>
#include <tresk/treefiles/Node.h>
#include <tresk/units/UnitSetting.h>
#include <tresk/units/UnitSettingsList.h>

#include "support/ScratchFolder.h"

namespace {

using kovUnits::loadSettings;
using kovUnits::loadSettingsString;
using kovUnits::saveSettings;
using kovUnits::saveSettingsString;
using tresk::testing::ScratchFolder;

// The three target fields of a setting as plain ints, so that one expectation compares unit,
// format and precision together and the tables below can list the enumerators directly.
struct Targets {
    int unit;
    int format;
    int precision;
    bool operator==(const Targets&) const = default;
};

Targets TargetsOf(const kovUnitSetting& setting) {
    return {setting.targetUnit, setting.targetFormat, setting.targetPrecision};
}

// Writes the fields directly, without the checks that loading applies, so a test can start from
// any combination.
void SetTargets(kovUnitSetting& setting, Targets targets) {
    setting.targetUnit = static_cast<enUnit>(targets.unit);
    setting.targetFormat = static_cast<enUnitFormat>(targets.format);
    setting.targetPrecision = static_cast<enUnitPrec>(targets.precision);
}

// The test framework finds this by argument-dependent lookup and prints a failing value in the
// order of a record, such as 1003:1:3 for centimetres, fraction, three places.
std::ostream& operator<<(std::ostream& out, const Targets& targets) {
    return out << targets.unit << ":" << targets.format << ":" << targets.precision;
}

// Two registered settings: a length shown in millimetres and a length shown in inches.
class SavedUnitSettings : public ::testing::Test {
protected:
    // Both settings are built anew for each test, so length starts at 1004:0:1 and height at
    // 1007:3:2. Their order here is the order of their records in the expected texts.
    kovUnitSetting length{L"length", L"L\xE4nge", eUnitMeter, eUnitMillimeter, eUnitFormatDecimal, eUnitPrec1,
                          nullptr, nullptr, true};
    kovUnitSetting height{L"height:inner", nullptr, eUnitMeter, eUnitInch, eUnitFormatImperialArchitectural,
                          eUnitPrec2, nullptr, nullptr, true};
};

// This uses no fixture on purpose: with the two settings of the fixture alive, the saved text
// would hold two Setting lines after the version.
TEST(SavedUnitSettingsAlone, WithoutSettingsOnlyTheVersionIsSaved) {
    EXPECT_EQ(saveSettingsString(), L"[UNIT_SETTINGS]\r\nVERSION:1\r\n[ENDE_UNIT_SETTINGS]\r\n");
    CNode node(L"other");
    // A leaf that is there before saving shows that saving renames the node and appends to it
    // instead of emptying it, which puts the version at index 1.
    node.AddLeaf(L"kept", L"1", true);
    EXPECT_TRUE(saveSettings(&node));
    EXPECT_EQ(node.m_strName, L"UNIT_SETTINGS");
    ASSERT_EQ(node.NrOfLeaves(), 2u);
    EXPECT_EQ(node.GetLeaf(0u)->m_strName, L"kept");
    EXPECT_EQ(node.GetLeaf(1u)->m_strValue, L"1");
    // The cast selects the node overload; a bare nullptr would fit the path overload just as well
    // and would not compile.
    EXPECT_FALSE(saveSettings(static_cast<CNode*>(nullptr)));
}

// A ':' in a name is stored escaped and read back.
TEST_F(SavedUnitSettings, TargetsAreSavedAndLoadedBack) {
    SetTargets(length, {eUnitCentimeter, eUnitFormatFraction, eUnitPrec3});
    const CString saved = saveSettingsString();
    // A record is the name, unit code, format and precision joined by ':', so the ':' inside the
    // second name has to be replaced or it would be read as the end of the name.
    EXPECT_EQ(saved, L"[UNIT_SETTINGS]\r\nVERSION:1\r\nSetting:length:1003:1:3\r\nSetting:height\xAEinner:1007:3:2\r\n"
                     L"[ENDE_UNIT_SETTINGS]\r\n");
    // Both settings are moved away from what was saved, height by hand and length by the reset to
    // its constructor values 1004:0:1. Only the loaded text can then bring the expected values
    // back.
    SetTargets(height, {eUnitFeet, eUnitFormatDecimal, eUnitPrec0});
    length.resetTargetSettings();
    EXPECT_EQ(TargetsOf(length), (Targets{eUnitMillimeter, eUnitFormatDecimal, eUnitPrec1}));
    loadSettingsString(saved);
    EXPECT_EQ(TargetsOf(length), (Targets{eUnitCentimeter, eUnitFormatFraction, eUnitPrec3}));
    EXPECT_EQ(TargetsOf(height), (Targets{eUnitInch, eUnitFormatImperialArchitectural, eUnitPrec2}));
}

// Builds the tree directly and so bypasses the text reader, which lets a test choose any leaf
// names and values. The caller owns the node and must keep it alive while loadSettings works on
// the raw pointer.
std::unique_ptr<CNode> SettingsNode(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> leaves) {
    auto node = std::make_unique<CNode>(L"UNIT_SETTINGS");
    for (const auto& [name, value] : leaves) node->AddLeaf(name, value, true);
    return node;
}

// Every field is checked against the setting: a unit it may not use stays
// unchanged, a format its unit does not offer and a precision outside 0 to
// 8 fall back to the setting's defaults, a missing field keeps the value.
TEST_F(SavedUnitSettings, LoadedRecordsAreCheckedAgainstTheSetting) {
    // Each record is applied to 1003:1:3, while the setting's defaults are 1004:0:1, so a kept
    // value and a fallback can be told apart. For example, 1003:1:9 ends with precision 1, the
    // default, but "1003:1: 2" ends with 3, because a field with a leading space counts as
    // unreadable and keeps the value. An unreadable field does not stop the later ones: 1003:x:2
    // keeps format 1 and still takes precision 2. A number too large for an int is treated as out
    // of range, not as missing.
    const struct Case {
        const wchar_t* record;
        Targets loaded;
    } cases[] = {
        {L"length:1002:1:4", {eUnitDecimeter, eUnitFormatFraction, eUnitPrec4}},
        {L"length", {eUnitCentimeter, eUnitFormatFraction, eUnitPrec3}},
        {L"length:1002", {eUnitDecimeter, eUnitFormatFraction, eUnitPrec3}},
        {L"length:::", {eUnitCentimeter, eUnitFormatFraction, eUnitPrec3}},
        {L"length:5002:1:3", {eUnitCentimeter, eUnitFormatFraction, eUnitPrec3}},
        {L"length:1000:1:3", {eUnitCentimeter, eUnitFormatFraction, eUnitPrec3}},
        {L"length:0:1:3", {eUnitCentimeter, eUnitFormatFraction, eUnitPrec3}},
        {L"length:abc:1:3", {eUnitCentimeter, eUnitFormatFraction, eUnitPrec3}},
        {L"length:1007:3:3", {eUnitInch, eUnitFormatImperialArchitectural, eUnitPrec3}},
        {L"length:1003:7:3", {eUnitCentimeter, eUnitFormatDecimal, eUnitPrec3}},
        {L"length:1003:3:3", {eUnitCentimeter, eUnitFormatDecimal, eUnitPrec3}},
        {L"length:1003:-1:3", {eUnitCentimeter, eUnitFormatDecimal, eUnitPrec3}},
        {L"length:1003:1:9", {eUnitCentimeter, eUnitFormatFraction, eUnitPrec1}},
        {L"length:1003:1:-3", {eUnitCentimeter, eUnitFormatFraction, eUnitPrec1}},
        {L"length:1003:1: 2", {eUnitCentimeter, eUnitFormatFraction, eUnitPrec3}},
        {L"length:1003:x:2", {eUnitCentimeter, eUnitFormatFraction, eUnitPrec2}},
        {L"length:1003:1:99999999999", {eUnitCentimeter, eUnitFormatFraction, eUnitPrec1}},
    };
    for (const Case& c : cases) {
        // Without this the result of one case would be the start of the next: the record "length"
        // alone would show 1002:1:4 from the row before it.
        SetTargets(length, {eUnitCentimeter, eUnitFormatFraction, eUnitPrec3});
        const std::unique_ptr<CNode> node = SettingsNode({{L"VERSION", L"1"}, {L"Setting", c.record}});
        loadSettings(node.get());
        EXPECT_EQ(TargetsOf(length), c.loaded) << CStringA(c.record).GetString();
    }
}

// A unit that does not offer the current format gets the setting's default
// format when it offers that, else its own standard format.
TEST_F(SavedUnitSettings, FormatFollowsTheLoadedUnit) {
    // The record names only the unit, so the current format would be kept. Millimetres offer
    // neither that one nor the setting's default, which leaves decimal; the precision stays 2.
    SetTargets(height, {eUnitInch, eUnitFormatImperialEngineering, eUnitPrec2});
    const std::unique_ptr<CNode> toMillimetres = SettingsNode({{L"Setting", L"height\xAEinner:1004"}});
    loadSettings(toMillimetres.get());
    EXPECT_EQ(TargetsOf(height), (Targets{eUnitMillimeter, eUnitFormatDecimal, eUnitPrec2}));

    // With an empty list the units of the group were accepted; from here on only feet and inches
    // are. The current target, millimetres, is not in the list, yet it stays when the record for
    // metres is refused.
    height.allowedUnits.Add(eUnitFeet);
    height.allowedUnits.Add(eUnitInch);
    const std::unique_ptr<CNode> toMetres = SettingsNode({{L"Setting", L"height\xAEinner:1001:0:2"}});
    loadSettings(toMetres.get());
    EXPECT_EQ(height.targetUnit, eUnitMillimeter) << "metres are not among the allowed units";
    // Format 5 is not accepted for inches, but inches do offer the default format 3, so this time
    // the default is taken and not the unit's standard format.
    const std::unique_ptr<CNode> toInches = SettingsNode({{L"Setting", L"height\xAEinner:1007:5:2"}});
    loadSettings(toInches.get());
    EXPECT_EQ(TargetsOf(height), (Targets{eUnitInch, eUnitFormatImperialArchitectural, eUnitPrec2}));
}

TEST_F(SavedUnitSettings, LeavesApplyByTheNameInTheirRecord) {
    // The leaf names are not looked at: a leaf called Anything and a second one called VERSION
    // both apply, since the first field of the value selects the setting. A record whose name no
    // setting has is passed over.
    const std::unique_ptr<CNode> node = SettingsNode({{L"VERSION", L"1"},
                               {L"Anything", L"length:1003:0:2"},
                               {L"VERSION", L"height\xAEinner:1006:1:1"},
                               {L"Setting", L"unknown:1002:0:2"}});
    loadSettings(node.get());
    EXPECT_EQ(TargetsOf(length), (Targets{eUnitCentimeter, eUnitFormatDecimal, eUnitPrec2}));
    EXPECT_EQ(TargetsOf(height), (Targets{eUnitFeet, eUnitFormatFraction, eUnitPrec1}));

    // A node without leaves and a null node must both be harmless, so length keeps what the load
    // above gave it.
    CNode noLeaves(L"UNIT_SETTINGS");
    loadSettings(&noLeaves);
    loadSettings(static_cast<CNode*>(nullptr));
    EXPECT_EQ(TargetsOf(length), (Targets{eUnitCentimeter, eUnitFormatDecimal, eUnitPrec2}));
}

// Two settings of one name are both saved; loading reaches the first only.
TEST_F(SavedUnitSettings, SettingsOfOneNameLoadIntoTheFirst) {
    kovUnitSetting twin(L"length", nullptr, eUnitMeter, eUnitMillimeter, eUnitFormatDecimal, eUnitPrec1, nullptr,
                        nullptr, true);
    kovUnits::addUnitSetting(&twin);
    // The twin's targets differ from those of length, so the two records of the same name can be
    // told apart in the text.
    SetTargets(twin, {eUnitMeter, eUnitFormatDecimal, eUnitPrec2});
    const CString saved = saveSettingsString();
    EXPECT_EQ(saved, L"[UNIT_SETTINGS]\r\nVERSION:1\r\nSetting:length:1004:0:1\r\nSetting:height\xAEinner:1007:3:2\r\n"
                     L"Setting:length:1001:0:2\r\n[ENDE_UNIT_SETTINGS]\r\n");
    // The twin is moved off its saved 1001:0:2 so that a load reaching it would show. Both records
    // go to length instead: first 1004:0:1, then 1001:0:2, which remains.
    SetTargets(twin, {eUnitCentimeter, eUnitFormatDecimal, eUnitPrec1});
    loadSettingsString(saved);
    EXPECT_EQ(TargetsOf(length), (Targets{eUnitMeter, eUnitFormatDecimal, eUnitPrec2})) << "the later leaf wins";
    EXPECT_EQ(TargetsOf(twin), (Targets{eUnitCentimeter, eUnitFormatDecimal, eUnitPrec1}));
}

TEST_F(SavedUnitSettings, FilesAreWrittenAndReadBack) {
    const ScratchFolder folder;
    // The ending selects the form of the file, and the upper-case one must make the same round
    // trip. Where the file system ignores case, the last name overwrites the second with the same
    // settings, so the comparison below still holds.
    for (const char* name : {"units.txt", "units.datx", "units.DATX"}) {
        SetTargets(length, {eUnitCentimeter, eUnitFormatDecimal, eUnitPrec2});
        ASSERT_TRUE(saveSettings(folder.Path(name))) << name;
        // Puts length back to 1004:0:1; otherwise a load that did nothing would pass.
        length.resetTargetSettings();
        EXPECT_TRUE(loadSettings(folder.Path(name))) << name;
        EXPECT_EQ(TargetsOf(length), (Targets{eUnitCentimeter, eUnitFormatDecimal, eUnitPrec2})) << name;
    }
    EXPECT_EQ(folder.Read("units.txt"), "[UNIT_SETTINGS]\r\nVERSION:1\r\nSetting:length:1003:0:2\r\n"
                                        "Setting:height\xAEinner:1007:3:2\r\n[ENDE_UNIT_SETTINGS]\r\n");
    EXPECT_NE(folder.Read("units.datx"), folder.Read("units.txt")) << "written scrambled, as the reader expects";
}

TEST_F(SavedUnitSettings, FilesThatCannotBeReadOrWrittenChangeNothing) {
    const ScratchFolder folder;
    // Has to exist before the first load, because it collects the reports that are counted below.
    const tresk::messages::CapturedMessages messages;
    SetTargets(length, {eUnitCentimeter, eUnitFormatDecimal, eUnitPrec2});
    // The record inside is well formed and would set 1002:0:1. The same holds for the other
    // damaged inputs, so the check of the targets further down shows if one of them was applied
    // after all.
    folder.Write("other.txt", "[unit_settings]\r\nSetting:length:1002:0:1\r\n[ENDE_unit_settings]\r\n");
    EXPECT_FALSE(loadSettings(folder.Path("other.txt"))) << "the root name compares exactly";
    EXPECT_FALSE(loadSettings(folder.Path("missing.txt")));
    folder.Write("broken.txt", "[UNIT_SETTINGS]\r\nSetting:length:1002:0:1\r\n");
    EXPECT_FALSE(loadSettings(folder.Path("broken.txt")));
    // Three loads have failed but only two report: a readable file with another root name is
    // refused silently. The count is taken before the later calls so that they cannot add to it.
    EXPECT_EQ(messages.Messages().size(), 2u) << "the missing and the broken file are reported";
    // The string form is judged by its effect alone: a text without its end line, one with another
    // root and an empty one must leave length as it was.
    loadSettingsString(L"[UNIT_SETTINGS]\r\nSetting:length:1002:0:1\r\n");
    loadSettingsString(L"[OTHER]\r\nSetting:length:1002:0:1\r\n[ENDE_OTHER]\r\n");
    loadSettingsString(L"");
    EXPECT_EQ(TargetsOf(length), (Targets{eUnitCentimeter, eUnitFormatDecimal, eUnitPrec2}));
    EXPECT_FALSE(loadSettings(static_cast<const wchar_t*>(nullptr)));

    // Writing a file below it makes "folder" a directory, so saving to that path has to fail
    // without touching what it contains.
    folder.Write("folder/kept.txt", "old");
    EXPECT_FALSE(saveSettings(folder.Path("folder"))) << "a folder stands at the path";
    EXPECT_EQ(folder.Read("folder/kept.txt"), "old");
    // The parent folder does not exist, and saving fails instead of creating it.
    EXPECT_FALSE(saveSettings(folder.Path("missing/units.txt")));
    EXPECT_FALSE(saveSettings(static_cast<const wchar_t*>(nullptr)));
}

}  // namespace
