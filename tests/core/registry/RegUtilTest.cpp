// CRegUtil's company and application names, its application and company
// keys, and the single values of the user's, the machine's and the classes'
// hive, on scratch hives.
#include <tresk/core/registry/RegUtil.h>

#include <gtest/gtest.h>

#include <string>

#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/registry/RegistryFunctions.h>

#include "support/ScratchRegistry.h"

namespace {

using tresk::testing::ScratchRegistry;

// The type and data of a value; type REG_NONE and no data when it is missing.
struct Stored {
    // Absence is checked through the type, because an empty text alone could also come from a
    // stored empty value.
    DWORD type = REG_NONE;
    std::wstring text;
};

// Goes straight to RegGetValueW instead of through CRegUtil, so a test sees what was stored and
// not what the class's own readers make of it. RRF_NOEXPAND keeps %NAME% references as written. A
// text that does not fit the buffer with its terminator leaves the result's text empty.
Stored Read(HKEY root, const wchar_t* key, const wchar_t* name) {
    Stored stored;
    wchar_t buffer[1000];
    // The size is in bytes both going in and coming out, hence the division before the characters
    // are assigned.
    DWORD size = sizeof(buffer);
    if (RegGetValueW(root, key, name, RRF_RT_ANY | RRF_NOEXPAND, &stored.type, buffer, &size) == ERROR_SUCCESS) {
        stored.text.assign(buffer, size / sizeof(wchar_t));
        // The size includes the terminator: "Wert" arrives as five characters, and dropping the
        // last zero makes it comparable with a plain literal.
        if (!stored.text.empty() && stored.text.back() == L'\0') stored.text.pop_back();
    }
    return stored;
}

// RegSetKeyValueW creates missing keys on the way, so tests can write to deep paths without
// preparing them. A failed ASSERT_EQ leaves this helper but not the test that called it.
void Write(HKEY root, const wchar_t* key, const wchar_t* name, const std::wstring& text) {
    // The length counts the terminator, which REG_SZ data is expected to carry.
    ASSERT_EQ(RegSetKeyValueW(root, key, name, REG_SZ, text.c_str(),
                              static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
}

// Needed because CRegUtil::WriteProfileIntCurUser stores numbers as text; a REG_DWORD for its
// string readers has to be put there directly.
void WriteNumber(HKEY root, const wchar_t* key, const wchar_t* name, DWORD number) {
    ASSERT_EQ(RegSetKeyValueW(root, key, name, REG_DWORD, &number, sizeof(number)), ERROR_SUCCESS);
}

// Any failure to open counts as absent, not just a key that was not found.
bool KeyExists(HKEY root, const wchar_t* key) {
    HKEY opened;
    if (RegOpenKeyExW(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    // Closed at once, so that no open handle stands in the way of a later deletion of the key.
    RegCloseKey(opened);
    return true;
}

class RegUtilTest : public ::testing::Test {
protected:
    // The names are static in CRegUtil and outlast a test, and several tests leave other names
    // behind. Setting them here makes the tests independent of their order.
    void SetUp() override { CRegUtil::setRegistryKey(L"Firm", L"App"); }
    ScratchRegistry registry;
};

// The steps build on each other: each call changes the names left by the one before.
TEST_F(RegUtilTest, NamesMakeTheApplicationPath) {
    EXPECT_EQ(CRegUtil::getAppRegPath(), L"Software\\Firm\\App\\");
    CRegUtil::setRegistryKey(CString(L"Firm"), CString(L"App"), CString(L"Sub"));
    EXPECT_EQ(CRegUtil::getAppRegPath(), L"Software\\Firm\\App\\Sub\\");
    // A null company keeps "Firm", while the third level "Sub" of the previous call is gone
    // because this call does not give one.
    CRegUtil::setRegistryKey(nullptr, L"Other");
    EXPECT_EQ(CRegUtil::getAppRegPath(), L"Software\\Firm\\Other\\");
    EXPECT_EQ(CRegUtil::getRegCompany(), L"Firm");
    EXPECT_EQ(CRegUtil::getRegApplikation(), L"Other");
    // Without both names the path keeps its former value.
    CRegUtil::setRegistryKey(L"", nullptr);
    EXPECT_EQ(CRegUtil::getAppRegPath(), L"Software\\Firm\\Other\\");
    CRegUtil::setRegistryKey(L"Firm", L"App");
    // The digits at the end of the module name do not reach the path: "Modul2024" becomes the
    // level "Modul". A null module adds no level at all.
    EXPECT_EQ(CRegUtil::getAppModuleRegPath(L"Modul2024"), L"Software\\Firm\\App\\Modul\\");
    EXPECT_EQ(CRegUtil::getAppModuleRegPath(nullptr), L"Software\\Firm\\App\\");
}

TEST_F(RegUtilTest, ShortCompanyIsTheFirstWordWithKovenaUpperCased) {
    CRegUtil::setRegistryKey(L"Kovena GmbH", nullptr);
    // With true the name is cut at the blank, "Kovena GmbH" to "Kovena", and then upper-cased;
    // with false it comes back as it was set.
    EXPECT_EQ(CRegUtil::getRegCompany(true), L"KOVENA");
    EXPECT_EQ(CRegUtil::getRegCompany(false), L"Kovena GmbH");
}

TEST_F(RegUtilTest, ApplicationAndCompanyProfileValues) {
    // Nothing has been written yet, so both readers must hand back the caller's default.
    EXPECT_EQ(CRegUtil::getAppProfileInt(L"Section", L"Count", 17), 17u);
    EXPECT_EQ(CRegUtil::getAppProfileString(L"Section", L"Text", L"default"), L"default");
    ASSERT_TRUE(CRegUtil::setAppProfileInt(L"Section", L"Count", -2));
    ASSERT_TRUE(CRegUtil::setAppProfileString(L"Section", L"Text", L"Wert"));
    // The number is written as an int but read as unsigned, so -2 returns as 4294967294. Callers
    // that store negative numbers have to cast back.
    EXPECT_EQ(CRegUtil::getAppProfileInt(L"Section", L"Count", 17), static_cast<unsigned int>(-2));
    EXPECT_EQ(CRegUtil::getAppProfileString(L"Section", L"Text", L"default"), L"Wert");
    const Stored count = Read(HKEY_CURRENT_USER, L"Software\\Firm\\App\\Section", L"Count");
    EXPECT_EQ(count.type, REG_DWORD);
    EXPECT_EQ(Read(HKEY_CURRENT_USER, L"Software\\Firm\\App\\Section", L"Text").type, REG_SZ);
    // A value longer than four bytes is no number.
    EXPECT_EQ(CRegUtil::getAppProfileInt(L"Section", L"Text", 5), 5u);

    // Company values lie beside the application, not below it: the path is Software\Firm\Env,
    // without the level "App".
    ASSERT_TRUE(CRegUtil::setRegCompanyProfileString(L"Env", L"Region", L"CHE"));
    EXPECT_EQ(Read(HKEY_CURRENT_USER, L"Software\\Firm\\Env", L"Region").text, L"CHE");
    EXPECT_EQ(CRegUtil::getRegCompanyProfileString(L"Env", L"Region", L""), L"CHE");
    ASSERT_TRUE(CRegUtil::setRegCompanyProfileInt(L"Env", L"Count", 3));
    EXPECT_EQ(CRegUtil::getRegCompanyProfileInt(L"Env", L"Count", 0), 3u);

    // The section did not exist before, so this call creates it. The handle belongs to the caller,
    // who has to close it.
    HKEY key = CRegUtil::getAppSectionKey(L"Other");
    ASSERT_NE(key, nullptr);
    RegCloseKey(key);
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, L"Software\\Firm\\App\\Other"));
}

TEST_F(RegUtilTest, NullValueDeletesTheValueAndNullNameTheSection) {
    ASSERT_TRUE(CRegUtil::setAppProfileString(L"Section", L"A", L"1"));
    ASSERT_TRUE(CRegUtil::setAppProfileString(L"Section", L"B", L"2"));
    // The sub-key makes the later deletion of the section harder: RegDeleteKey refuses a key that
    // has sub-keys, so the section must be removed with its whole tree.
    Write(HKEY_CURRENT_USER, L"Software\\Firm\\App\\Section\\Deeper", L"C", L"3");
    ASSERT_TRUE(CRegUtil::setAppProfileString(L"Section", L"A", nullptr));
    EXPECT_EQ(Read(HKEY_CURRENT_USER, L"Software\\Firm\\App\\Section", L"A").type, REG_NONE);
    // Deleting one value must leave its neighbour alone.
    EXPECT_EQ(Read(HKEY_CURRENT_USER, L"Software\\Firm\\App\\Section", L"B").text, L"2");
    ASSERT_TRUE(CRegUtil::setAppProfileString(L"Section", nullptr, nullptr));
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, L"Software\\Firm\\App\\Section"));
    // The deletion stops at the section; the application's key above it stays.
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, L"Software\\Firm\\App"));
}

// An empty name adds no level and no doubled separator, so the section lands directly below
// Software.
TEST_F(RegUtilTest, WithoutNamesTheLevelsCollapseOntoSoftware) {
    CRegUtil::setRegistryKey(L"", L"");
    ASSERT_TRUE(CRegUtil::setAppProfileString(L"Section", L"V", L"x"));
    EXPECT_EQ(Read(HKEY_CURRENT_USER, L"Software\\Section", L"V").text, L"x");
}

TEST_F(RegUtilTest, ProfileReadersByType) {
    // The integer is stored as decimal text, and the integer reader turns "42" back into a number.
    ASSERT_TRUE(CRegUtil::WriteProfileIntCurUser(42, L"Software\\Firm", L"Number"));
    const Stored stored = Read(HKEY_CURRENT_USER, L"Software\\Firm", L"Number");
    EXPECT_EQ(stored.type, REG_SZ);
    EXPECT_EQ(stored.text, L"42");
    int number = 0;
    ASSERT_TRUE(CRegUtil::GetProfileIntCurUser(number, L"Software\\Firm", L"Number"));
    EXPECT_EQ(number, 42);

    WriteNumber(HKEY_CURRENT_USER, L"Software\\Firm", L"Dword", 7);
    CString text = L"before";
    ASSERT_TRUE(CRegUtil::GetProfileStringCurUser(text, L"Software\\Firm", L"Dword"));
    // The string reader accepts a REG_DWORD too and formats it in decimal.
    EXPECT_EQ(text, L"7");
    const BYTE bytes[] = {1, 2, 3};
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Firm", L"Binary", REG_BINARY, bytes, sizeof(bytes)),
              ERROR_SUCCESS);
    ASSERT_TRUE(CRegUtil::GetProfileStringCurUser(text, L"Software\\Firm", L"Binary"));
    // A binary value reports success yet leaves the text untouched, so "7" is still the result of
    // the read before. This check depends on that order.
    EXPECT_EQ(text, L"7");

    EXPECT_FALSE(CRegUtil::GetProfileStringCurUser(text, L"Software\\Firm", L"Missing"));
    // The two readers treat failure differently: the string reader empties its output, while the
    // integer reader below keeps the caller's 5.
    EXPECT_EQ(text, L"");
    number = 5;
    EXPECT_FALSE(CRegUtil::GetProfileIntCurUser(number, L"Software\\Missing", L"Number"));
    EXPECT_EQ(number, 5);

    // Texts longer than the reading buffer count as missing.
    Write(HKEY_CURRENT_USER, L"Software\\Firm", L"Long", std::wstring(16385, L'x'));
    text = L"before";
    EXPECT_FALSE(CRegUtil::GetProfileStringCurUser(text, L"Software\\Firm", L"Long"));
    EXPECT_EQ(text, L"");
    // 16384 characters is the longest text that is still read; one more, as above, fails.
    Write(HKEY_CURRENT_USER, L"Software\\Firm", L"Longest", std::wstring(16384, L'x'));
    ASSERT_TRUE(CRegUtil::GetProfileStringCurUser(text, L"Software\\Firm", L"Longest"));
    EXPECT_EQ(text.GetLength(), 16384);
}

TEST_F(RegUtilTest, MachineAndClassesReaders) {
    ASSERT_TRUE(CRegUtil::WriteProfileStringLMachine(L"C:\\Common\\", L"Software\\Wow6432Node\\Firm\\Env",
                                                     L"CommonFiles"));
    CString text;
    ASSERT_TRUE(CRegUtil::GetProfileStringLMachine(text, L"Software\\Wow6432Node\\Firm\\Env", L"CommonFiles"));
    EXPECT_EQ(text, L"C:\\Common\\");

    // A null name writes the key's default value. The machine's Software\Classes is where
    // HKEY_CLASSES_ROOT finds the entry read below.
    Write(HKEY_LOCAL_MACHINE, L"Software\\Classes\\.tre", nullptr, L"Tresk.Tree");
    WriteNumber(HKEY_LOCAL_MACHINE, L"Software\\Classes\\.tre", L"Number", 0x41);
    ASSERT_TRUE(CRegUtil::GetProfileStringClassesRoot(text, L".tre", nullptr));
    EXPECT_EQ(text, L"Tresk.Tree");
    // An empty name means the default value just as null does.
    ASSERT_TRUE(CRegUtil::GetProfileStringClassesRoot(text, L".tre", L""));
    EXPECT_EQ(text, L"Tresk.Tree");
    // Whatever the type, the data as characters.
    ASSERT_TRUE(CRegUtil::GetProfileStringClassesRoot(text, L".tre", L"Number"));
    // The number is stored low byte first as 41 00 00 00, which read as characters gives "A" and
    // then ends.
    EXPECT_EQ(text, L"A");
    Write(HKEY_LOCAL_MACHINE, L"Software\\Classes\\.tre", L"Long", std::wstring(261, L'x'));
    // This reader has a smaller limit than the user's one: 261 characters already fail, and the
    // text is emptied.
    EXPECT_FALSE(CRegUtil::GetProfileStringClassesRoot(text, L".tre", L"Long"));
    EXPECT_EQ(text, L"");
}

TEST_F(RegUtilTest, UserValueFallsBackToTheMachineValueAndCopiesIt) {
    const wchar_t* key = L"Software\\Firm\\Settings";
    // An unrelated machine value that does not fit the copy comes first.
    Write(HKEY_LOCAL_MACHINE, key, L"Big", std::wstring(300, L'b'));
    Write(HKEY_LOCAL_MACHINE, key, L"Wanted", L"machine");
    Write(HKEY_LOCAL_MACHINE, key, L"Other", L"other");

    // The user's key is new: the machine values that fit are copied.
    CString text;
    // One call does two things: it returns the machine's value and creates the user's key with the
    // copies checked below.
    ASSERT_TRUE(CRegUtil::GetProfileStringW(text, key, L"Wanted"));
    EXPECT_EQ(text, L"machine");
    EXPECT_EQ(Read(HKEY_CURRENT_USER, key, L"Wanted").text, L"machine");
    // "Other" was not asked for, so its presence proves that the first read copies more than the
    // wanted value.
    EXPECT_EQ(Read(HKEY_CURRENT_USER, key, L"Other").text, L"other");
    EXPECT_EQ(Read(HKEY_CURRENT_USER, key, L"Big").type, REG_NONE);

    // The user's key exists: only the wanted value is copied.
    Write(HKEY_LOCAL_MACHINE, key, L"Later", L"later");
    // Written after the user's key came into being, so it must stay behind when "Later" is
    // fetched.
    Write(HKEY_LOCAL_MACHINE, key, L"Unasked", L"x");
    ASSERT_TRUE(CRegUtil::GetProfileStringW(text, key, L"Later"));
    EXPECT_EQ(text, L"later");
    EXPECT_EQ(Read(HKEY_CURRENT_USER, key, L"Later").text, L"later");
    EXPECT_EQ(Read(HKEY_CURRENT_USER, key, L"Unasked").type, REG_NONE);

    // The user's own value wins.
    Write(HKEY_CURRENT_USER, key, L"Wanted", L"user");
    ASSERT_TRUE(CRegUtil::GetProfileStringW(text, key, L"Wanted"));
    EXPECT_EQ(text, L"user");

    text = L"before";
    EXPECT_FALSE(CRegUtil::GetProfileStringW(text, key, L"Nowhere"));
    EXPECT_EQ(text, L"");
}

// Even a failed read creates the user's key. From then on a read takes the path for an existing
// key and copies just the wanted value.
TEST_F(RegUtilTest, UserValueNotFoundAnywhereLeavesTheNewKey) {
    CString text = L"before";
    EXPECT_FALSE(CRegUtil::GetProfileStringW(text, L"Software\\Firm\\New", L"V"));
    EXPECT_EQ(text, L"");
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, L"Software\\Firm\\New"));
}

TEST_F(RegUtilTest, DeletingKeysAndValues) {
    // Creates A along with B, which gives A the sub-key that blocks its deletion.
    Write(HKEY_CURRENT_USER, L"Software\\Firm\\A\\B", L"V", L"x");
    Write(HKEY_LOCAL_MACHINE, L"Software\\Firm", L"V", L"x");
    // DeleteKey is not recursive: A is refused until B is gone, so callers must delete from the
    // bottom up.
    EXPECT_FALSE(CRegUtil::DeleteKey(false, L"Software\\Firm\\A"));
    EXPECT_TRUE(CRegUtil::DeleteKey(false, L"Software\\Firm\\A\\B"));
    EXPECT_TRUE(CRegUtil::DeleteKey(false, L"Software\\Firm\\A"));
    EXPECT_FALSE(CRegUtil::DeleteKey(false, L"Software\\Firm\\A"));
    // The first argument chooses the hive, true for the machine's; V directly below Software\Firm
    // was written only there.
    EXPECT_TRUE(CRegUtil::DeleteValue(true, L"Software\\Firm", L"V"));
    EXPECT_FALSE(CRegUtil::DeleteValue(true, L"Software\\Firm", L"V"));
    EXPECT_FALSE(CRegUtil::DeleteValue(true, L"Software\\Missing", L"V"));
}

}  // namespace
