// The registry functions over scratch hives: keys, typed values, names
// without regard to case, enumeration, rights, the predefined roots and the
// failures callers rely on.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/registry/RegistryFunctions.h>

#include "support/ScopedEnvironment.h"
#include "support/ScratchRegistry.h"

namespace {

using tresk::testing::ScratchRegistry;

// The size in bytes with the terminator, as the registry functions expect it. With the 4-byte
// wchar_t of Linux, "x" takes 8.
DWORD TextSize(const std::wstring& text) { return static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)); }

// Creates the key when it is missing, so tests can write into an empty hive without a step before.
// The text is stored with its terminator.
LONG SetText(HKEY root, const wchar_t* key, const wchar_t* name, const std::wstring& text, DWORD type = REG_SZ) {
    return RegSetKeyValueW(root, key, name, type, text.c_str(), TextSize(text));
}

// The text of a value read through an opened key; empty when it cannot be read.
std::wstring ReadText(HKEY root, const wchar_t* key, const wchar_t* name) {
    HKEY opened;
    // A missing key and a missing value give different marker texts, so a failed comparison shows
    // which of the two was absent.
    if (RegOpenKeyExW(root, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return L"<no key>";
    DWORD size = 0;
    DWORD type = 0;
    std::wstring text;
    // The first query passes no buffer and gets the size in bytes; the second fills a text of that
    // size.
    if (RegQueryValueExW(opened, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
        text.resize(size / sizeof(wchar_t));
        RegQueryValueExW(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size);
        // Takes off at most one terminator. A text stored without one keeps all its characters,
        // and one with further zeros keeps those.
        if (!text.empty() && text.back() == L'\0') text.pop_back();
    } else {
        text = L"<no value>";
    }
    RegCloseKey(opened);
    return text;
}

// The names an enumeration gives, index by index, until it fails.
template <typename Enumerate>
std::vector<std::wstring> Names(Enumerate enumerate) {
    std::vector<std::wstring> names;
    wchar_t name[256];
    // Any failure ends the list, not just the end of the entries, so a handle without the right to
    // enumerate gives an empty list.
    for (DWORD index = 0;; ++index) {
        // Set anew for each index, because the call replaces the room in the buffer with the
        // length of the name.
        DWORD size = 256;
        if (enumerate(index, name, &size) != ERROR_SUCCESS) break;
        names.emplace_back(name, size);
    }
    return names;
}

// The handle must carry the right to enumerate sub-keys, as KEY_READ does; with KEY_QUERY_VALUE
// alone the list would be empty.
std::vector<std::wstring> SubKeyNames(HKEY key) {
    return Names([key](DWORD index, wchar_t* name, DWORD* size) {
        return RegEnumKeyExW(key, index, name, size, nullptr, nullptr, nullptr, nullptr);
    });
}

std::vector<std::wstring> ValueNames(HKEY key) {
    return Names([key](DWORD index, wchar_t* name, DWORD* size) {
        return RegEnumValueW(key, index, name, size, nullptr, nullptr, nullptr, nullptr);
    });
}

// The test framework builds a new fixture for each test, so every test starts with its own scratch
// hives.
class RegistryFunctions : public ::testing::Test {
protected:
    ScratchRegistry registry;
};

// One case of the round trip. The label becomes part of the test's name, so it must be unique and
// made of letters and digits; bytes is the exact data to store, zeros included.
struct TypedValue {
    const char* label;
    DWORD type;
    std::string bytes;
};

// Found by the test framework when it reports a case, which then shows the label instead of the
// raw bytes.
void PrintTo(const TypedValue& value, std::ostream* stream) { *stream << value.label; }

// Takes the size explicitly, since the data contains zero bytes that would end a C string.
std::string Bytes(const void* data, std::size_t size) { return std::string(static_cast<const char*>(data), size); }

std::vector<TypedValue> TypedValues() {
    // All bytes of the two numbers differ, so swapped or lost bytes would be noticed.
    const DWORD number = 0xA1B2C3D4u;
    const ULONGLONG wide = 0x0102030405060708ull;
    // Contains a character above ASCII and one above Latin-1, so a narrowing conversion on the way
    // would show. sizeof includes the terminator.
    const wchar_t text[] = L"C:\\Pfad mit \x00DCmlaut \x4E2D";
    // The array has 12 characters: 4 and 4 for the words, one zero between them, two written at
    // the end and one more added by the literal.
    const wchar_t list[] = L"eins\0zwei\0\0";
    const wchar_t expandable[] = L"%HOME%\\x";
    return {
        {"String", REG_SZ, Bytes(text, sizeof(text))},
        {"ExpandableString", REG_EXPAND_SZ, Bytes(expandable, sizeof(expandable))},
        {"MultiString", REG_MULTI_SZ, Bytes(list, sizeof(list))},
        {"Dword", REG_DWORD, Bytes(&number, sizeof(number))},
        {"Qword", REG_QWORD, Bytes(&wide, sizeof(wide))},
        {"Binary", REG_BINARY, std::string("\x00\x01\xFF\x00", 4)},
        {"EmptyBinary", REG_BINARY, std::string()},
    };
}

class RegistryValueTypes : public ::testing::TestWithParam<TypedValue> {
protected:
    ScratchRegistry registry;
};

TEST_P(RegistryValueTypes, ComeBackWithTypeSizeAndBytes) {
    const TypedValue& value = GetParam();
    HKEY key;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Firm\\App", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              &key, &disposition),
              ERROR_SUCCESS);
    // The hive was empty, so the call has created the last key of the path and the ones above it.
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    ASSERT_EQ(RegSetValueExW(key, L"Value", 0, value.type, reinterpret_cast<const BYTE*>(value.bytes.data()),
                             static_cast<DWORD>(value.bytes.size())),
              ERROR_SUCCESS);
    // The variable takes the second handle below, so the first has to be closed before it is
    // overwritten.
    RegCloseKey(key);

    // Read back by another handle, the size first.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Firm\\App", 0, KEY_READ, &key), ERROR_SUCCESS);
    DWORD type = 0;
    DWORD size = 0;
    ASSERT_EQ(RegQueryValueExW(key, L"Value", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, value.type);
    // An assertion, because the buffer for the second query is sized from this value.
    ASSERT_EQ(size, value.bytes.size());
    // For the empty binary value this is an empty text, and the query with size 0 must still
    // succeed.
    std::string read(size, '\0');
    ASSERT_EQ(RegQueryValueExW(key, L"Value", nullptr, &type, reinterpret_cast<BYTE*>(read.data()), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(read, value.bytes);
    RegCloseKey(key);
}

// Runs the round trip once per entry, with the label as the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(AllTypes, RegistryValueTypes, ::testing::ValuesIn(TypedValues()),
                         [](const ::testing::TestParamInfo<TypedValue>& tested) { return std::string(tested.param.label); });

TEST_F(RegistryFunctions, NamesCompareWithoutRegardToCaseAndKeepTheirSpelling) {
    // The literal is split after \x00DF because "E" is a hexadecimal digit and would otherwise be
    // read as part of the escape.
    ASSERT_EQ(SetText(HKEY_CURRENT_USER, L"Software\\\x00C4rger\\\x0394\x0395LTA", L"Stra\x00DF" L"E", L"1"),
              ERROR_SUCCESS);
    // Every name is given in another case than it was written with, including the umlaut and the
    // Greek letters, so folding just ASCII would not find it.
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, L"SOFTWARE\\\x00E4RGER\\\x03B4\x03B5lta", L"stra\x00DF" L"e"), L"1");
    // Writing under another spelling replaces the value and keeps the first name.
    ASSERT_EQ(SetText(HKEY_CURRENT_USER, L"software\\\x00E4rger\\delta", L"STRASSE", L"other"), ERROR_SUCCESS);
    ASSERT_EQ(SetText(HKEY_CURRENT_USER, L"software\\\x00E4rger\\\x03B4\x03B5lta", L"STRA\x00DF" L"E", L"2"),
              ERROR_SUCCESS);
    HKEY key;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"software\\\x00E4rger", 0, KEY_READ, &key), ERROR_SUCCESS);
    // The Latin "delta" is a key of its own beside the Greek one, which keeps its first spelling
    // and comes second because its letters follow the Latin ones.
    EXPECT_EQ(SubKeyNames(key), (std::vector<std::wstring>{L"delta", L"\x0394\x0395LTA"}));
    RegCloseKey(key);
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"software\\\x00E4rger\\\x0394\x0395LTA", 0, KEY_READ, &key),
              ERROR_SUCCESS);
    // Two writes under two spellings have left one value with the first name; the text read last
    // is that of the second write.
    EXPECT_EQ(ValueNames(key), (std::vector<std::wstring>{L"Stra\x00DF" L"E"}));
    RegCloseKey(key);
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, L"Software\\\x00C4rger\\\x0394\x0395LTA", L"Stra\x00DF" L"E"), L"2");
}

TEST_F(RegistryFunctions, BothSeparatorsAndEmptyNamesInKeyPaths) {
    // Leading, doubled and trailing separators are skipped and a slash counts as a backslash, so
    // this path means Software\Firm.
    ASSERT_EQ(SetText(HKEY_CURRENT_USER, L"\\Software//Firm\\", L"V", L"x"), ERROR_SUCCESS);
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, L"Software\\Firm", L"V"), L"x");
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, L"Software/Firm", L"V"), L"x");
}

TEST_F(RegistryFunctions, Wow6432NodeIsAnOrdinaryKeyAndViewFlagsAreIgnored) {
    ASSERT_EQ(SetText(HKEY_LOCAL_MACHINE, L"Software\\Wow6432Node\\Firm", L"V", L"32"), ERROR_SUCCESS);
    HKEY key;
    // The 32-bit flag does not redirect into Wow6432Node: the key exists there, but Software\Firm
    // is still not found. The 64-bit flag below changes nothing either.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Firm", 0, KEY_READ | KEY_WOW64_32KEY, &key),
              ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Wow6432Node\\Firm", 0, KEY_READ | KEY_WOW64_64KEY, &key),
              ERROR_SUCCESS);
    RegCloseKey(key);
    // The key was written to the machine's hive, and the user's hive does not show it.
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, L"Software\\Wow6432Node\\Firm", L"V"), L"<no key>");
}

TEST_F(RegistryFunctions, BuffersTooSmallGetTheSizeNeeded) {
    const std::wstring text = L"twelve chars";
    ASSERT_EQ(SetText(HKEY_CURRENT_USER, L"K", L"V", text), ERROR_SUCCESS);
    HKEY key;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"K", 0, KEY_READ, &key), ERROR_SUCCESS);
    wchar_t buffer[4];
    // In bytes: 4 characters make 16, while the text needs 13 characters with its terminator,
    // which makes 52. The failed query reports those 52.
    DWORD size = sizeof(buffer);
    EXPECT_EQ(RegQueryValueExW(key, L"V", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, TextSize(text));
    wchar_t name[2];
    // For names the room counts characters with the terminator, so "V" fits into 2 but not into 1.
    DWORD nameSize = 2;
    EXPECT_EQ(RegEnumValueW(key, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
    nameSize = 1;
    EXPECT_EQ(RegEnumValueW(key, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    RegCloseKey(key);
}

TEST_F(RegistryFunctions, MissingKeysValuesAndHivesAreNotFoundAndReadingCreatesNoFile) {
    HKEY key;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // A failed open sets the handle to null instead of leaving it as it was.
    EXPECT_EQ(key, nullptr);
    DWORD size = 0;
    EXPECT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, L"Software", L"V", RRF_RT_ANY, nullptr, nullptr, &size),
              ERROR_FILE_NOT_FOUND);
    // A null sub-key opens the root itself, which succeeds even while the hive has no file and
    // then looks empty.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, nullptr, 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_TRUE(SubKeyNames(key).empty());
    EXPECT_EQ(RegQueryValueExW(key, L"V", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
    // Opening, querying and enumerating so far have created nothing for either hive; the first
    // write below does.
    EXPECT_FALSE(registry.Folder().Exists("user"));
    EXPECT_FALSE(registry.Folder().Exists("machine"));

    ASSERT_EQ(SetText(HKEY_CURRENT_USER, L"Software", L"V", L"x"), ERROR_SUCCESS);
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, L"Software", L"W"), L"<no value>");
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, L"Software\\Missing", L"V"), L"<no key>");
    struct stat status;
    ASSERT_EQ(::stat(registry.UserHive().c_str(), &status), 0);
    // The new hive file can be read and written by its owner and by nobody else.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(RegistryFunctions, SubKeysComeInNameOrderAndValuesInCreationOrder) {
    // Each name is used for a sub-key and for a value, so the two orders can be compared over the
    // same creation order b, C, a.
    for (const wchar_t* name : {L"b", L"C", L"a"}) {
        HKEY created;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, (std::wstring(L"Root\\") + name).c_str(), 0, nullptr, 0,
                                  KEY_WRITE, nullptr, &created, nullptr),
                  ERROR_SUCCESS);
        RegCloseKey(created);
        ASSERT_EQ(SetText(HKEY_CURRENT_USER, L"Root", name, L"x"), ERROR_SUCCESS);
    }
    HKEY key;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Root", 0, KEY_READ, &key), ERROR_SUCCESS);
    // The order disregards case; by character code "C" would come before "a" and "b".
    EXPECT_EQ(SubKeyNames(key), (std::vector<std::wstring>{L"a", L"b", L"C"}));
    EXPECT_EQ(ValueNames(key), (std::vector<std::wstring>{L"b", L"C", L"a"}));
    DWORD subKeys = 0, values = 0, longestValue = 0;
    ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values, nullptr,
                               &longestValue, nullptr, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(subKeys, 3u);
    EXPECT_EQ(values, 3u);
    // In bytes and with the terminator: the text "x" takes two characters.
    EXPECT_EQ(longestValue, 2 * sizeof(wchar_t));
    wchar_t name[8];
    DWORD size = 8;
    // Three sub-keys have the indexes 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ(RegEnumKeyExW(key, 3, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
    RegCloseKey(key);
}

TEST_F(RegistryFunctions, DeleteKeyRefusesKeysWithSubKeysAndTakesTheValues) {
    ASSERT_EQ(SetText(HKEY_CURRENT_USER, L"A\\B", L"V", L"x"), ERROR_SUCCESS);
    ASSERT_EQ(SetText(HKEY_CURRENT_USER, L"A", L"V", L"y"), ERROR_SUCCESS);
    // Refused because of the sub-key B, which the refused call leaves in place: the next line can
    // still delete it, under another spelling.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"A"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"a\\b"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"A\\B"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"A"), ERROR_SUCCESS);
    // Creates the key again with a different value, to show that the old V went with the deleted
    // key.
    ASSERT_EQ(SetText(HKEY_CURRENT_USER, L"A", L"W", L"z"), ERROR_SUCCESS);
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, L"A", L"V"), L"<no value>");

    HKEY key;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"A", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    // Value names are matched without regard to case here too: "w" removes the value written as
    // "W".
    EXPECT_EQ(RegDeleteValueW(key, L"w"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(key, L"w"), ERROR_FILE_NOT_FOUND);
    // A handle whose key went away cannot write into it.
    ASSERT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, L"A"), ERROR_SUCCESS);
    const DWORD number = 1;
    // The write reports the deleted key and does not bring it back.
    EXPECT_EQ(RegSetValueExW(key, L"V", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number)),
              ERROR_KEY_DELETED);
    RegCloseKey(key);
}

TEST_F(RegistryFunctions, HandlesGrantOnlyTheirRights) {
    ASSERT_EQ(SetText(HKEY_CURRENT_USER, L"K", L"V", L"x"), ERROR_SUCCESS);
    HKEY key;
    // The right to query values alone. Setting, deleting, enumerating sub-keys and creating one
    // are each tried below and each refused.
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"K", 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
    const DWORD number = 1;
    EXPECT_EQ(RegSetValueExW(key, L"V", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number)),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValueW(key, L"V"), ERROR_ACCESS_DENIED);
    wchar_t name[8];
    DWORD size = 8;
    EXPECT_EQ(RegEnumKeyExW(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr), ERROR_ACCESS_DENIED);
    HKEY created;
    EXPECT_EQ(RegCreateKeyExW(key, L"Sub", 0, nullptr, 0, KEY_READ, nullptr, &created, nullptr), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // A closed handle stays invalid.
    EXPECT_EQ(RegQueryValueExW(key, L"V", nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
    // Closing a predefined root succeeds, although no call has opened it.
    EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

TEST_F(RegistryFunctions, TextsOfNoWholeCharacterAreRefused) {
    // Six bytes are one and a half 4-byte characters, so they cannot be stored as a text.
    const char bytes[6] = {'a', 0, 0, 0, 'b', 0};
    HKEY key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"K", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, L"V", 0, REG_SZ, reinterpret_cast<const BYTE*>(bytes), sizeof(bytes)),
              ERROR_INVALID_PARAMETER);
    // Binary data may have any size, so here the null pointer with a size of 4 is what gets
    // refused.
    EXPECT_EQ(RegSetValueExW(key, L"V", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
}

TEST_F(RegistryFunctions, TextsKeepEveryCharacterAFileNameCanHold) {
    // Lone surrogates stand for the bytes of file names that are not UTF-8.
    const std::wstring text(L"a\0b\xDC80\xDCFF\U0001F600", 6);
    // Passes the size without a terminator, 6 characters or 24 bytes. It has to come from the
    // string's own size, since the text contains a zero.
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, L"K", L"V", REG_SZ, text.data(),
                              static_cast<DWORD>(text.size() * sizeof(wchar_t))),
              ERROR_SUCCESS);
    // Prefilled so that characters the query does not write would make the comparison fail.
    std::wstring read(6, L'?');
    DWORD size = static_cast<DWORD>(read.size() * sizeof(wchar_t));
    HKEY key;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"K", 0, KEY_READ, &key), ERROR_SUCCESS);
    ASSERT_EQ(RegQueryValueExW(key, L"V", nullptr, nullptr, reinterpret_cast<BYTE*>(read.data()), &size),
              ERROR_SUCCESS);
    RegCloseKey(key);
    // The plain query returns just what was stored and adds no terminator, unlike RegGetValueW in
    // the next test.
    EXPECT_EQ(size, text.size() * sizeof(wchar_t));
    EXPECT_EQ(read, text);
}

TEST_F(RegistryFunctions, GetValueChecksTypesTerminatesAndExpands) {
    const tresk::testing::ScopedEnvironment variable("TRESK_TEST_FOLDER", "/data");
    // Two characters without a terminator, stored as they are.
    const wchar_t unterminated[] = {L'a', L'b'};
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, L"K", L"Raw", REG_SZ, unterminated, sizeof(unterminated)),
              ERROR_SUCCESS);
    ASSERT_EQ(SetText(HKEY_CURRENT_USER, L"K", L"Expand", L"%TRESK_TEST_FOLDER%/x", REG_EXPAND_SZ), ERROR_SUCCESS);
    const DWORD number = 7;
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, L"K", L"Number", REG_DWORD, &number, sizeof(number)), ERROR_SUCCESS);

    wchar_t text[32];
    DWORD size = sizeof(text);
    DWORD type = 0;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"K", L"Raw", RRF_RT_REG_SZ, &type, text, &size), ERROR_SUCCESS);
    // RegGetValueW adds the missing terminator and counts it: 2 characters become 3.
    EXPECT_EQ(size, 3 * sizeof(wchar_t));
    EXPECT_STREQ(text, L"ab");
    // The calls replace size with the size of the result, so the full room is set again before
    // each one.
    size = sizeof(text);
    // An expandable text passes the filter for plain texts because it is expanded on the way out,
    // and its type is then reported as REG_SZ.
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"K", L"Expand", RRF_RT_REG_SZ, &type, text, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_STREQ(text, L"/data/x");
    size = sizeof(text);
    // Without expansion the stored text and its stored type come back.
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"K", L"Expand", RRF_RT_ANY | RRF_NOEXPAND, &type, text, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, REG_EXPAND_SZ);
    EXPECT_STREQ(text, L"%TRESK_TEST_FOLDER%/x");
    size = sizeof(text);
    // A number is not converted to text; a type outside the filter is an error.
    EXPECT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"K", L"Number", RRF_RT_REG_SZ, &type, text, &size),
              ERROR_UNSUPPORTED_TYPE);
    DWORD read = 0;
    size = sizeof(read);
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"K", L"Number", RRF_RT_DWORD, &type, &read, &size), ERROR_SUCCESS);
    EXPECT_EQ(read, 7u);
}

TEST_F(RegistryFunctions, ClassesRootReadsTheUsersClassesThenTheMachinesAndRefusesChanges) {
    // The null name is the key's default value. The key .txt exists in both hives and .csv in the
    // machine's alone.
    ASSERT_EQ(SetText(HKEY_LOCAL_MACHINE, L"Software\\Classes\\.txt", nullptr, L"machine.txt"), ERROR_SUCCESS);
    ASSERT_EQ(SetText(HKEY_LOCAL_MACHINE, L"Software\\Classes\\.csv", nullptr, L"machine.csv"), ERROR_SUCCESS);
    ASSERT_EQ(SetText(HKEY_CURRENT_USER, L"Software\\Classes\\.txt", nullptr, L"user.txt"), ERROR_SUCCESS);
    // Where both hives have the key, the user's text is the one read.
    EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, L".txt", nullptr), L"user.txt");
    // Falls back to the machine's hive, and an empty name means the default value just as null
    // does.
    EXPECT_EQ(ReadText(HKEY_CLASSES_ROOT, L".CSV", L""), L"machine.csv");
    HKEY key;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, nullptr, 0, KEY_READ, &key), ERROR_SUCCESS);
    // The enumeration joins both hives and lists .txt once, although each of them has it.
    EXPECT_EQ(SubKeyNames(key), (std::vector<std::wstring>{L".csv", L".txt"}));
    RegCloseKey(key);
    // Writing, opening for writing, creating and deleting are all refused through this root; the
    // tests above change classes through Software\Classes of a hive.
    EXPECT_EQ(SetText(HKEY_CLASSES_ROOT, L".txt", nullptr, L"x"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L".txt", 0, KEY_WRITE, &key), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, L".new", 0, nullptr, 0, KEY_READ, nullptr, &key, nullptr),
              ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, L".txt"), ERROR_ACCESS_DENIED);
}

TEST_F(RegistryFunctions, AFileThatIsNoHiveIsNeitherReadNorOverwritten) {
    // Puts foreign content where the user's hive belongs, before any call has opened it.
    registry.Folder().Write("user/registry.db", std::string(4096, 'x'));
    HKEY key;
    // The read must fail, with whatever error; the write below must name the corrupt registry.
    EXPECT_NE(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_EQ(SetText(HKEY_CURRENT_USER, L"Software", L"V", L"x"), ERROR_REGISTRY_CORRUPT);
    // The failed write has left the file unchanged to the last byte.
    EXPECT_EQ(registry.Folder().Read("user/registry.db"), std::string(4096, 'x'));
}

TEST_F(RegistryFunctions, MovedHivesTakeEffectAtTheNextCall) {
    ASSERT_EQ(SetText(HKEY_CURRENT_USER, L"K", L"V", L"first"), ERROR_SUCCESS);
    {
        // Points the user's hive at another file until the end of the block. The path is looked up
        // at each call, so no step is needed to make the change known.
        const tresk::testing::ScopedEnvironment moved("TRESK_USER_REGISTRY",
                                                      registry.Folder().Native("other.db").string());
        // The other file does not exist yet, so the key written before is missing until the write
        // below creates it there.
        EXPECT_EQ(ReadText(HKEY_CURRENT_USER, L"K", L"V"), L"<no key>");
        ASSERT_EQ(SetText(HKEY_CURRENT_USER, L"K", L"V", L"second"), ERROR_SUCCESS);
    }
    // With the variable restored the first text is back, so the second write went to the other
    // file.
    EXPECT_EQ(ReadText(HKEY_CURRENT_USER, L"K", L"V"), L"first");
}

TEST_F(RegistryFunctions, ThreadsWritingAndReadingTogetherLoseNothing) {
    constexpr int kThreads = 6;
    constexpr int kValues = 40;
    std::vector<std::thread> threads;
    // One counter for each thread, so no two threads write the same element and no lock is needed.
    std::vector<int> torn(kThreads, 0);
    for (int thread = 0; thread < kThreads; ++thread) {
        threads.emplace_back([thread, &torn] {
            for (int n = 0; n < kValues; ++n) {
                // The name is unique to the thread and the round, so a write lost to another
                // thread would leave the final count short.
                const std::wstring name = L"t" + std::to_wstring(thread) + L"_" + std::to_wstring(n);
                SetText(HKEY_CURRENT_USER, L"Shared", name.c_str(), name);
                // 200 times one letter, "a" for thread 0 to "f" for thread 5. All threads write
                // this to the same value, so a mixture of two writes would show two letters.
                const std::wstring mine(200, static_cast<wchar_t>(L'a' + thread));
                SetText(HKEY_CURRENT_USER, L"Shared", L"Current", mine);
                const std::wstring current = ReadText(HKEY_CURRENT_USER, L"Shared", L"Current");
                // The text may come from any thread, but it must be whole: full length and one
                // letter throughout. A marker for a missing key or value fails on the length and
                // is counted too.
                if (current.size() != 200 || current.find_first_not_of(current[0]) != std::wstring::npos) {
                    ++torn[thread];
                }
            }
        });
    }
    // The counters and the stored values can be checked once no thread is running any more.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(torn, std::vector<int>(kThreads, 0));
    HKEY key;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Shared", 0, KEY_READ, &key), ERROR_SUCCESS);
    // 6 threads with 40 values each make 240, and the shared "Current" is one more: 241.
    EXPECT_EQ(ValueNames(key).size(), static_cast<std::size_t>(kThreads * kValues + 1));
    RegCloseKey(key);
}

}  // namespace
