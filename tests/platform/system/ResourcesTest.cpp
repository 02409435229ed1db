// String resources registered by the program and by a shared object, and the
// framework's lookups through the resource handle and the resource chain.
#include <tresk/platform/system/Resources.h>

#include <gtest/gtest.h>

#include <string>

#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/ModuleState.h>

#include "TestModule.h"

namespace {

using tresk::modules::ModuleStateOf;

// This id is registered by the program alone, kEmptyId is registered with an empty text and
// kMissingId is in no table, which gives each kind of lookup its own case.
constexpr UINT kProgramOnlyId = 101;
constexpr UINT kEmptyId = 102;
constexpr UINT kMissingId = 9999;

// The test shared object registers kSharedStringId too, with another text, so the text that comes
// back tells which table answered.
const StringResource kProgramStrings[] = {
    {kSharedStringId, L"Text des Programms"},
    {kProgramOnlyId, L"Nur im Programm"},
    {kEmptyId, L""},
};
TRESK_REGISTER_STRING_TABLE(kProgramStrings);

// Loads the test shared object for one test and frees it afterwards, under a
// module state of its own so that resource handles set by a test stay there.
class ModuleResources : public testing::Test {
protected:
    // The assertion ends the test before its body when loading fails, so the bodies can use module
    // without a check.
    void SetUp() override {
        module = LoadLibraryW(tresk::files::FromFileName(TRESK_TEST_MODULE_PATH).c_str());
        ASSERT_NE(module, nullptr);
    }
    // The null check covers a failed load as well as a test that has already freed the module
    // itself.
    void TearDown() override {
        if (module) FreeLibrary(module);
    }

    HMODULE module = nullptr;
    const HINSTANCE program = GetModuleHandleW(nullptr);
};

// Reads a string into a buffer prefilled with '#', so a missing terminator makes the measured
// length differ from the returned one. A lookup that finds nothing must therefore still write a
// terminator, or 64 or more would be compared with 0. bufferMax must not exceed the 64 characters
// held here.
std::wstring Load(HINSTANCE module, UINT id, int bufferMax) {
    std::wstring buffer(64, L'#');
    const int length = LoadStringW(module, id, buffer.data(), bufferMax);
    EXPECT_EQ(std::wstring(buffer.c_str()).size(), static_cast<std::size_t>(length));
    return buffer.c_str();
}

TEST(LoadString, CopiesAndCutsTheProgramsStrings) {
    const HINSTANCE program = TRESK_THIS_MODULE();
    EXPECT_EQ(Load(program, kSharedStringId, 64), L"Text des Programms");
    // A null handle stands for the program and finds the same table.
    EXPECT_EQ(Load(nullptr, kSharedStringId, 64), L"Text des Programms");
    // The size counts the terminator: 5 leaves room for the four characters of "Text", and 1 for
    // none.
    EXPECT_EQ(Load(program, kSharedStringId, 5), L"Text");
    EXPECT_EQ(Load(program, kSharedStringId, 1), L"");
    EXPECT_EQ(Load(program, kMissingId, 64), L"");
    EXPECT_EQ(Load(program, kEmptyId, 64), L"");
    wchar_t buffer[4] = {};
    // A negative size and a null buffer with a positive size both give 0, although the id exists.
    EXPECT_EQ(LoadStringW(program, kSharedStringId, buffer, -1), 0);
    EXPECT_EQ(LoadStringW(program, kSharedStringId, nullptr, 4), 0);
}

TEST(LoadString, GivesAPointerToTheTextForBufferSizeZero) {
    const wchar_t* text = nullptr;
    // With size zero the buffer argument is the address of a pointer that receives the text's
    // place, hence the cast. The result is the full length, 15 here, and the string below is built
    // from it without relying on a terminator.
    const int length = LoadStringW(nullptr, kProgramOnlyId, reinterpret_cast<wchar_t*>(&text), 0);
    ASSERT_EQ(length, 15);
    EXPECT_EQ(std::wstring(text, length), L"Nur im Programm");
    EXPECT_EQ(LoadStringW(nullptr, kMissingId, reinterpret_cast<wchar_t*>(&text), 0), 0);
}

TEST(LoadString, TablesRegisteredUnderAHandleGoWithIt) {
    // No module is loaded at this value; it serves just as the key the table is registered under.
    const auto module = reinterpret_cast<HINSTANCE>(0x40000);
    // Id 1 appears twice and the first entry wins; the null text of id 2 reads as an empty string.
    const StringResource strings[] = {{1, L"eins"}, {2, nullptr}, {1, L"doppelt"}};
    tresk::resources::RegisterStringTable(module, strings);
    EXPECT_EQ(Load(module, 1, 64), L"eins");
    EXPECT_EQ(Load(module, 2, 64), L"");
    // The array is local to the test, so its registration must not outlast it.
    tresk::resources::UnregisterModule(module);
    EXPECT_EQ(Load(module, 1, 64), L"");
}

TEST_F(ModuleResources, EachModuleHasItsOwnTable) {
    EXPECT_EQ(Load(module, kSharedStringId, 64), L"Text des Moduls");
    EXPECT_EQ(Load(module, kTestModuleStringId, 64), L"Text aus dem Modul");
    // A lookup by handle stays in that module's table and does not fall back to the other one, in
    // either direction.
    EXPECT_EQ(Load(program, kTestModuleStringId, 64), L"");
    EXPECT_EQ(Load(module, kProgramOnlyId, 64), L"");
}

TEST_F(ModuleResources, UnloadingTheModuleRemovesItsTable) {
    ASSERT_TRUE(FreeLibrary(module));
    const HMODULE unloaded = module;
    // Cleared so that TearDown does not free the module a second time; the old value lives on as a
    // lookup key.
    module = nullptr;
    EXPECT_EQ(Load(unloaded, kTestModuleStringId, 64), L"");
}

TEST_F(ModuleResources, AfxLoadStringSearchesTheResourceHandleThenTheChain) {
    AFX_MANAGE_STATE(ModuleStateOf(reinterpret_cast<HINSTANCE>(0x50000)));
    // Both calls change the module state that is current, so they have to follow the switch above.
    AfxSetResourceHandle(program);
    AfxAddResourceModule(AfxGetModuleState(), module);

    CString text(L"old");
    // Both tables hold this id, and the resource handle is asked before the chain.
    EXPECT_TRUE(AfxLoadString(kSharedStringId, text));
    EXPECT_EQ(text, L"Text des Programms");
    EXPECT_TRUE(AfxLoadString(kTestModuleStringId, text));
    EXPECT_EQ(text, L"Text aus dem Modul");

    // Now the handle and the chain both lead to the shared object, so the program's own id is out
    // of reach, and the failed lookup empties the text left by the one before.
    AfxSetResourceHandle(module);
    EXPECT_TRUE(AfxLoadString(kSharedStringId, text));
    EXPECT_EQ(text, L"Text des Moduls");
    EXPECT_FALSE(AfxLoadString(kProgramOnlyId, text));
    EXPECT_TRUE(text.IsEmpty());
}

TEST(AfxLoadString, FailsForMissingAndEmptyStrings) {
    CString text(L"old");
    EXPECT_FALSE(AfxLoadString(kMissingId, text));
    EXPECT_TRUE(text.IsEmpty());
    text = L"old";
    // A registered but empty string counts as a failure, just like a missing id, and clears the
    // old text too.
    EXPECT_FALSE(AfxLoadString(kEmptyId, text));
    EXPECT_TRUE(text.IsEmpty());
}

TEST(AfxLoadString, BufferFormCutsToOneLessThanItsSize) {
    struct Case {
        UINT maxLength;
        int result;
        const wchar_t* text;
    };
    // The text has 15 characters, so 16 is the smallest size that holds it with its terminator; 15
    // cuts it to 14 and drops the last "m".
    const Case cases[] = {{64, 15, L"Nur im Programm"}, {16, 15, L"Nur im Programm"}, {15, 14, L"Nur im Program"},
                          {4, 3, L"Nur"}, {1, 0, L""}};
    for (const Case& test : cases) {
        wchar_t buffer[64];
        std::fill(std::begin(buffer), std::end(buffer), L'#');
        EXPECT_EQ(AfxLoadString(kProgramOnlyId, buffer, test.maxLength), test.result) << test.maxLength;
        EXPECT_STREQ(buffer, test.text) << test.maxLength;
    }
    wchar_t buffer[8] = {L'#'};
    EXPECT_EQ(AfxLoadString(kMissingId, buffer, 8), 0);
    EXPECT_EQ(buffer[0], L'\0');
    // Size zero gives 0 here, not a pointer and a length as with LoadStringW.
    EXPECT_EQ(AfxLoadString(kProgramOnlyId, buffer, 0), 0);
    EXPECT_EQ(AfxLoadString(kProgramOnlyId, nullptr, 8), 0);
}

}  // namespace
