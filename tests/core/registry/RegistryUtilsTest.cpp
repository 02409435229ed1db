// RegistryUtils on scratch hives: view flags, typed values, lists of texts,
// enumeration, recursive deletion and copying, and long names.
#include <tresk/core/registry/RegistryUtils.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/registry/RegistryFunctions.h>

#include "support/ScratchRegistry.h"

namespace {

using Texts = CArray<CString, const CString&>;

// Copied into standard types so that whole lists can be compared in one expectation, order
// included.
std::vector<std::wstring> Items(const Texts& texts) {
    std::vector<std::wstring> items;
    for (INT_PTR index = 0; index < texts.GetSize(); ++index) items.emplace_back(texts[index].View());
    return items;
}

// Makes `texts` hold the items; returns it.
Texts& Fill(Texts& texts, const std::vector<std::wstring>& items) {
    // Emptied first, because tests use the same array for several lists in turn.
    texts.RemoveAll();
    for (const std::wstring& item : items) texts.Add(CString(std::wstring_view(item)));
    return texts;
}

// Writes types for which the tests have no RegistryUtils setter, such as REG_BINARY and
// REG_EXPAND_SZ. The size is in bytes.
void WriteRaw(const wchar_t* key, const wchar_t* name, DWORD type, const void* data, DWORD size) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, key, name, type, data, size), ERROR_SUCCESS);
}

class RegistryUtilsTest : public ::testing::Test {
protected:
    // Built anew for each test, so keys left by one are not seen by the next.
    tresk::testing::ScratchRegistry registry;
};

// Works on the path's text alone, so it uses no fixture and no scratch hive.
TEST(RegistryUtilsViews, Wow6432NodeWithBothSeparatorsChoosesThe32BitView) {
    EXPECT_EQ(RegistryUtils::GetViewFlag(L"Software\\Wow6432Node\\Firm"), KEY_WOW64_32KEY);
    // The comparison heeds case, unlike the registry itself: a lower-case node name gets the
    // 64-bit view.
    EXPECT_EQ(RegistryUtils::GetViewFlag(L"Software\\wow6432node\\Firm"), KEY_WOW64_64KEY);
    // Without a separator in front, the node name does not count either, though it is a whole
    // level of the path.
    EXPECT_EQ(RegistryUtils::GetViewFlag(L"Wow6432Node\\Firm"), KEY_WOW64_64KEY);
    EXPECT_EQ(RegistryUtils::GetViewFlag(nullptr), KEY_WOW64_64KEY);
}

TEST_F(RegistryUtilsTest, SettingCreatesTheKeyAndTypedReadsFollowTheirRules) {
    EXPECT_FALSE(RegistryUtils::KeyExists(HKEY_CURRENT_USER, L"Software\\Firm"));
    // The text starts with digits and ends with letters so that the number reader below can show
    // what it makes of such a mixture.
    ASSERT_TRUE(RegistryUtils::SetStringValue(HKEY_CURRENT_USER, L"Software\\Firm", L"Text", L"123abc"));
    EXPECT_TRUE(RegistryUtils::KeyExists(HKEY_CURRENT_USER, L"Software\\Firm"));
    EXPECT_TRUE(RegistryUtils::ValueExists(HKEY_CURRENT_USER, L"Software\\Firm", L"Text"));
    // Written with a null name and read below with an empty one: both stand for the key's default
    // value.
    ASSERT_TRUE(RegistryUtils::SetStringValue(HKEY_CURRENT_USER, L"Software\\Firm", nullptr, L"default"));
    ASSERT_TRUE(RegistryUtils::SetStringValue(HKEY_CURRENT_USER, L"Software\\Firm", L"Letters", L"abc"));
    ASSERT_TRUE(RegistryUtils::SetStringValue(HKEY_CURRENT_USER, L"Software\\Firm", L"Empty", L""));
    // Four different bytes, so that a wrong byte order could not go unnoticed.
    ASSERT_TRUE(RegistryUtils::SetDwordValue(HKEY_CURRENT_USER, L"Software\\Firm", L"Number", 0x01020304));
    ASSERT_TRUE(RegistryUtils::SetBoolValue(HKEY_CURRENT_USER, L"Software\\Firm", L"Flag", true));
    // These bytes would be the number 1 if only the length were looked at. The refusal expected
    // below shows that the type decides.
    const BYTE bytes[] = {1, 0, 0, 0};
    WriteRaw(L"Software\\Firm", L"Binary", REG_BINARY, bytes, sizeof(bytes));
    const std::wstring expandable = L"%HOME%";
    WriteRaw(L"Software\\Firm", L"Expand", REG_EXPAND_SZ, expandable.c_str(),
             static_cast<DWORD>((expandable.size() + 1) * sizeof(wchar_t)));

    CString text;
    ASSERT_TRUE(RegistryUtils::QueryStringValue(HKEY_CURRENT_USER, L"Software\\Firm", L"", text));
    EXPECT_EQ(text, L"default");
    ASSERT_TRUE(RegistryUtils::QueryStringValue(HKEY_CURRENT_USER, L"Software\\Firm", L"Expand", text));
    // An expandable text is accepted but returned as stored, with its variable not replaced.
    EXPECT_EQ(text, L"%HOME%");
    EXPECT_FALSE(RegistryUtils::QueryStringValue(HKEY_CURRENT_USER, L"Software\\Firm", L"Number", text));

    struct DwordCase {
        const wchar_t* name;
        bool found;
        DWORD value;
    };
    // A text is accepted as a number when it begins with digits: "123abc" gives 123, while "abc"
    // and the empty text have none to offer and count as not found.
    for (const DwordCase& expected : {DwordCase{L"Number", true, 0x01020304}, DwordCase{L"Text", true, 123},
                                      DwordCase{L"Letters", false, 0}, DwordCase{L"Empty", false, 0},
                                      DwordCase{L"Binary", false, 0}, DwordCase{L"Missing", false, 0}}) {
        // No case expects 99, so finding it afterwards proves that a failed read did not touch the
        // output.
        DWORD value = 99;
        EXPECT_EQ(RegistryUtils::QueryDwordValue(HKEY_CURRENT_USER, L"Software\\Firm", expected.name, value),
                  expected.found)
            << CStringA(expected.name).GetString();
        EXPECT_EQ(value, expected.found ? expected.value : 99u);
    }
    bool flag = false;
    ASSERT_TRUE(RegistryUtils::QueryBoolValue(HKEY_CURRENT_USER, L"Software\\Firm", L"Flag", flag));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(RegistryUtils::QueryBoolValue(HKEY_CURRENT_USER, L"Software\\Firm", L"Letters", flag));
    // The failed read must keep the true of the read before.
    EXPECT_TRUE(flag);

    EXPECT_TRUE(RegistryUtils::DeleteValue(HKEY_CURRENT_USER, L"Software\\Firm", L"Text"));
    EXPECT_FALSE(RegistryUtils::DeleteValue(HKEY_CURRENT_USER, L"Software\\Firm", L"Text"));
    EXPECT_FALSE(RegistryUtils::ValueExists(HKEY_CURRENT_USER, L"Software\\Firm", L"Text"));
}

TEST_F(RegistryUtilsTest, ListsOfTexts) {
    Texts list;
    // The empty texts in the middle and at the end are the hard part, since two zeros in a row
    // usually end such a list. The character U+0100 has a zero low byte, which a search by bytes
    // would take for a terminator.
    ASSERT_TRUE(RegistryUtils::SetMultiStringValue(HKEY_CURRENT_USER, L"K", L"List",
                                                   Fill(list, {L"a", L"", L"b\x0100", L""})));
    DWORD size = 0;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"K", L"List", RRF_RT_ANY | RRF_NOEXPAND, nullptr, nullptr, &size),
              ERROR_SUCCESS);
    // Each text counts with its terminator: 2 for "a", 1 for the empty one, 3 for the two
    // characters, 1 for the last empty one, and 1 for the zero that closes the list, 8 characters
    // in all.
    EXPECT_EQ(size, (2 + 1 + 3 + 1 + 1) * sizeof(wchar_t));
    Texts read;
    // Filled beforehand to show that reading replaces the contents instead of appending.
    Fill(read, {L"old"});
    ASSERT_TRUE(RegistryUtils::QueryMultiStringValue(HKEY_CURRENT_USER, L"K", L"List", read));
    EXPECT_EQ(Items(read), (std::vector<std::wstring>{L"a", L"", L"b\x0100", L""}));

    Texts none;
    ASSERT_TRUE(RegistryUtils::SetMultiStringValue(HKEY_CURRENT_USER, L"K", L"Empty", none));
    // The array still holds four texts here. An empty list must come back as no texts, not as one
    // empty text.
    ASSERT_TRUE(RegistryUtils::QueryMultiStringValue(HKEY_CURRENT_USER, L"K", L"Empty", read));
    EXPECT_TRUE(Items(read).empty());

    // A list needs a named value, so the default value is refused. The key has been created by
    // then and remains, as the next line shows.
    EXPECT_FALSE(RegistryUtils::SetMultiStringValue(HKEY_CURRENT_USER, L"New", L"", Fill(list, {L"a"})));
    EXPECT_TRUE(RegistryUtils::KeyExists(HKEY_CURRENT_USER, L"New"));
    ASSERT_TRUE(RegistryUtils::SetStringValue(HKEY_CURRENT_USER, L"K", L"Text", L"a"));
    Fill(read, {L"kept"});
    EXPECT_FALSE(RegistryUtils::QueryMultiStringValue(HKEY_CURRENT_USER, L"K", L"Text", read));
    // A value of another type fails without emptying the caller's array.
    EXPECT_EQ(Items(read), (std::vector<std::wstring>{L"kept"}));
}

TEST_F(RegistryUtilsTest, EnumerationDeletionAndCopyOfTrees) {
    ASSERT_TRUE(RegistryUtils::SetStringValue(HKEY_CURRENT_USER, L"Src", L"Top", L"1"));
    ASSERT_TRUE(RegistryUtils::SetDwordValue(HKEY_CURRENT_USER, L"Src\\B", L"Level1", 2));
    ASSERT_TRUE(RegistryUtils::SetStringValue(HKEY_CURRENT_USER, L"Src\\B\\Deep", L"Level2", L"3"));
    // Created after B, and lower-case, so that the order expected below can come neither from
    // creation nor from plain character codes, where "B" precedes "a".
    ASSERT_TRUE(RegistryUtils::CreateKey(HKEY_CURRENT_USER, L"Src\\a"));
    ASSERT_TRUE(RegistryUtils::SetStringValue(HKEY_CURRENT_USER, L"Src", L"Second", L"x"));

    Texts names;
    Fill(names, {L"old"});
    ASSERT_TRUE(RegistryUtils::EnumSubkeys(HKEY_CURRENT_USER, L"Src", names));
    // Sub-keys come sorted without regard to case.
    EXPECT_EQ(Items(names), (std::vector<std::wstring>{L"a", L"B"}));
    ASSERT_TRUE(RegistryUtils::EnumValues(HKEY_CURRENT_USER, L"Src", names));
    // Values come in the order they were written, not sorted: "Top" stays before "Second".
    EXPECT_EQ(Items(names), (std::vector<std::wstring>{L"Top", L"Second"}));
    Fill(names, {L"kept"});
    EXPECT_FALSE(RegistryUtils::EnumSubkeys(HKEY_CURRENT_USER, L"Missing", names));
    // A failed enumeration leaves the array as it was, so callers must look at the result before
    // using the names.
    EXPECT_EQ(Items(names), (std::vector<std::wstring>{L"kept"}));

    // A copy into the machine's hive reproduces values, types and sub-keys.
    ASSERT_TRUE(RegistryUtils::CopyKey(HKEY_CURRENT_USER, L"Src", HKEY_LOCAL_MACHINE, L"Software\\Copy"));
    CString text;
    DWORD number = 0;
    EXPECT_TRUE(RegistryUtils::QueryStringValue(HKEY_LOCAL_MACHINE, L"Software\\Copy", L"Top", text));
    EXPECT_EQ(text, L"1");
    EXPECT_TRUE(RegistryUtils::QueryDwordValue(HKEY_LOCAL_MACHINE, L"Software\\Copy\\B", L"Level1", number));
    EXPECT_EQ(number, 2u);
    EXPECT_TRUE(RegistryUtils::QueryStringValue(HKEY_LOCAL_MACHINE, L"Software\\Copy\\B\\Deep", L"Level2", text));
    EXPECT_EQ(text, L"3");
    // A key without values or sub-keys must be copied as well.
    EXPECT_TRUE(RegistryUtils::KeyExists(HKEY_LOCAL_MACHINE, L"Software\\Copy\\a"));
    EXPECT_FALSE(RegistryUtils::CopyKey(HKEY_CURRENT_USER, L"Missing", HKEY_LOCAL_MACHINE, L"Software\\Copy2"));

    // CopyValue does not create the target key, unlike the setters; it succeeds below once the key
    // is there.
    EXPECT_FALSE(RegistryUtils::CopyValue(HKEY_CURRENT_USER, L"Src", L"Top", HKEY_CURRENT_USER, L"Target"));
    ASSERT_TRUE(RegistryUtils::CreateKey(HKEY_CURRENT_USER, L"Target"));
    ASSERT_TRUE(RegistryUtils::CopyValue(HKEY_CURRENT_USER, L"Src\\B", L"Level1", HKEY_CURRENT_USER, L"Target"));
    EXPECT_TRUE(RegistryUtils::QueryDwordValue(HKEY_CURRENT_USER, L"Target", L"Level1", number));

    // Src still has two levels below it, which a plain deletion would refuse.
    ASSERT_TRUE(RegistryUtils::DeleteKeyRecursive(HKEY_CURRENT_USER, L"Src"));
    EXPECT_FALSE(RegistryUtils::KeyExists(HKEY_CURRENT_USER, L"Src"));
    EXPECT_FALSE(RegistryUtils::DeleteKeyRecursive(HKEY_CURRENT_USER, L"Src"));
}

TEST_F(RegistryUtilsTest, AKeyOfNoNameIsNeverDeleted) {
    // Gives the hive some content whose loss would show if a root were deleted after all.
    ASSERT_TRUE(RegistryUtils::SetDwordValue(HKEY_CURRENT_USER, L"Software\\Firm", L"Kept", 1));
    // Null, an empty text and bare separators all leave no key name, so a recursive deletion would
    // start at the root and take the user's whole hive. The cast gives the list one element type,
    // which nullptr beside literals would not.
    for (const wchar_t* key : {static_cast<const wchar_t*>(nullptr), L"", L"\\", L"/\\"}) {
        EXPECT_FALSE(RegistryUtils::DeleteKeyRecursive(HKEY_CURRENT_USER, key));
    }
    EXPECT_TRUE(RegistryUtils::KeyExists(HKEY_CURRENT_USER, L"Software\\Firm"));
}

TEST_F(RegistryUtilsTest, KeysThatCannotBeOpenedCountAsExisting) {
    // A hive that is no database answers neither "found" nor "not found".
    registry.Folder().Write("user/registry.db", std::string(4096, 'x'));
    // KeyExists says false only when the key is known to be missing. A true is therefore no
    // promise that the key can be opened.
    EXPECT_TRUE(RegistryUtils::KeyExists(HKEY_CURRENT_USER, L"Software\\Firm"));
    // ValueExists leans the other way: a hive that cannot be read yields false.
    EXPECT_FALSE(RegistryUtils::ValueExists(HKEY_CURRENT_USER, L"Software\\Firm", L"V"));
}

TEST_F(RegistryUtilsTest, ChangesToTheClassesRootAreRefused) {
    // HKEY_CLASSES_ROOT is a merged view, so writers have to name the user's or the machine's hive
    // themselves.
    EXPECT_FALSE(RegistryUtils::SetStringValue(HKEY_CLASSES_ROOT, L".tre", nullptr, L"x"));
    EXPECT_FALSE(RegistryUtils::CreateKey(HKEY_CLASSES_ROOT, L".tre"));
}

TEST_F(RegistryUtilsTest, LongNamesOfTheFiveRoots) {
    CString longName = L"unchanged";
    ASSERT_TRUE(RegistryUtils::MakeLongName(HKEY_LOCAL_MACHINE, L"Software\\Firm", longName));
    EXPECT_EQ(longName, L"HKEY_LOCAL_MACHINE\\Software\\Firm");
    HKEY notARoot = nullptr;
    // The handle stands for the current user's key but is not accepted as one of the predefined
    // roots, so no long name can be made from it.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, nullptr, 0, KEY_READ, &notARoot), ERROR_SUCCESS);
    EXPECT_FALSE(RegistryUtils::MakeLongName(notARoot, L"x", longName));
    RegCloseKey(notARoot);
    // The refusal must leave the name made before.
    EXPECT_EQ(longName, L"HKEY_LOCAL_MACHINE\\Software\\Firm");

    struct ParseCase {
        const wchar_t* text;
        bool parsed;
        HKEY root;
        const wchar_t* key;
    };
    // Root names are matched whole and with case, so the lower-case and the short form fail. A
    // root without a path is valid and gives an empty key. Where parsing fails, the expected
    // values are the ones the outputs held before.
    for (const ParseCase& expected :
         {ParseCase{L"HKEY_LOCAL_MACHINE\\Software\\Firm", true, HKEY_LOCAL_MACHINE, L"Software\\Firm"},
          ParseCase{L"HKEY_CURRENT_USER", true, HKEY_CURRENT_USER, L""},
          ParseCase{L"HKEY_CLASSES_ROOT\\.tre", true, HKEY_CLASSES_ROOT, L".tre"},
          ParseCase{L"HKEY_CURRENT_CONFIG\\x", true, HKEY_CURRENT_CONFIG, L"x"},
          ParseCase{L"hkey_current_user\\x", false, nullptr, L"old"}, ParseCase{L"HKCU\\x", false, nullptr, L"old"},
          ParseCase{L"", false, nullptr, L"old"}}) {
        // Set again for each case, so that the result of one cannot pass for that of the next.
        HKEY root = nullptr;
        CString key = L"old";
        EXPECT_EQ(RegistryUtils::ParseLongName(expected.text, root, key), expected.parsed);
        EXPECT_EQ(root, expected.root);
        EXPECT_EQ(key, expected.key);
    }
    // The handle closed above serves here merely as an output variable.
    EXPECT_FALSE(RegistryUtils::ParseLongName(nullptr, notARoot, longName));
}

}  // namespace
