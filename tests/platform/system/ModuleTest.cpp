// Module handles, module file names and the library loader.
#include <tresk/platform/system/Module.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <tresk/platform/system/FileNames.h>

#include "TestModule.h"

namespace {

using tresk::modules::ModuleFilePath;
using tresk::modules::ModuleHandleFromAddress;

const std::wstring kTestModulePath = tresk::files::FromFileName(TRESK_TEST_MODULE_PATH);

// Without a slash ReverseFind gives -1, so Mid starts at 0 and returns the whole text.
std::wstring FileNamePart(const CString& path) { return path.Mid(path.ReverseFind(L'/') + 1).GetString(); }

std::wstring WithBackslashes(std::wstring path) {
    for (wchar_t& c : path) {
        if (c == L'/') c = L'\\';
    }
    return path;
}

// Changes ASCII letters only; digits, dots, slashes and other characters stay, so "lib1.so"
// becomes "LIB1.SO".
std::wstring UpperCase(std::wstring text) {
    for (wchar_t& c : text) {
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    }
    return text;
}

TEST(ModuleHandle, ProgramAndLibraryEachHaveTheirOwnHandleAndFile) {
    const HINSTANCE program = TRESK_THIS_MODULE();
    // The address of a function identifies the object that contains it, so a function of the
    // platform library yields the library's handle and not the program's.
    const HINSTANCE library = ModuleHandleFromAddress(reinterpret_cast<const void*>(&GetModuleFileNameW));
    ASSERT_NE(program, nullptr);
    ASSERT_NE(library, nullptr);
    EXPECT_NE(program, library);
    EXPECT_EQ(program, GetModuleHandleW(nullptr));
    // The name is in capitals because the lookup by file name must ignore case.
    EXPECT_EQ(library, GetModuleHandleW(L"LIBTRESKV1.SO.1"));

    EXPECT_EQ(FileNamePart(ModuleFilePath(program)), L"tresk_platform_system_tests");
    EXPECT_EQ(ModuleFilePath(nullptr), ModuleFilePath(program));
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and accepts any version suffix after ".so".
    EXPECT_EQ(FileNamePart(ModuleFilePath(library)).rfind(L"libTreskV1.so", 0), 0u);
    EXPECT_EQ(ModuleFilePath(library).Left(1), L"/");
}

TEST(ModuleHandle, AddressOutsideEveryObjectHasNoHandle) {
    // A stack address is readable memory but lies in no loaded object, so it must give null just
    // as a null address does.
    int onTheStack = 0;
    EXPECT_EQ(ModuleHandleFromAddress(&onTheStack), nullptr);
    EXPECT_EQ(ModuleHandleFromAddress(nullptr), nullptr);
}

TEST(GetModuleFileName, CutsLongPathsAndTerminates) {
    const CString path = ModuleFilePath(nullptr);
    const auto length = static_cast<DWORD>(path.GetLength());
    // The size passed in counts the terminator, while the copied count leaves it out.
    struct Case {
        DWORD size;
        DWORD result;
        DWORD copied;
    };
    // A path fits from length + 1 upwards. With a size of exactly length the last character gives
    // way to the terminator and the size itself is returned, which is how a caller notices the
    // cut. A size of 2 leaves "/" and the terminator, and a size of 1 leaves an empty string.
    const Case cases[] = {
        {length + 10, length, length},
        {length + 1, length, length},
        {length, length, length - 1},
        {2, 2, 1},
        {1, 1, 0},
    };
    for (const Case& test : cases) {
        // The filler exposes a missing terminator, since the comparison would run on into the '#'
        // characters. The buffer is as long as the largest size in the table.
        std::wstring buffer(length + 10, L'#');
        EXPECT_EQ(GetModuleFileNameW(nullptr, buffer.data(), test.size), test.result) << test.size;
        EXPECT_EQ(buffer.c_str(), path.Left(static_cast<int>(test.copied)).Str()) << test.size;
    }
    // With size 0 there is no room even for a terminator, so the buffer must stay as it was.
    wchar_t untouched[1] = {L'#'};
    EXPECT_EQ(GetModuleFileNameW(nullptr, untouched, 0), 0u);
    EXPECT_EQ(untouched[0], L'#');
}

TEST(GetModuleFileName, UnknownHandleGivesNothing) {
    const auto unknown = reinterpret_cast<HMODULE>(0x1000);
    wchar_t buffer[16] = {L'#'};
    EXPECT_EQ(GetModuleFileNameW(unknown, buffer, 16), 0u);
    // A failed call still leaves an empty string, so a caller that ignores the result does not
    // read old content.
    EXPECT_EQ(buffer[0], L'\0');
    EXPECT_TRUE(ModuleFilePath(unknown).IsEmpty());
}

TEST(LoadLibrary, LoadsFindsSymbolsAndFrees) {
    // The path goes in with backslashes and must come back from ModuleFilePath with slashes, as
    // the file system spells it.
    const HMODULE module = LoadLibraryW(WithBackslashes(kTestModulePath).c_str());
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(ModuleFilePath(module), kTestModulePath.c_str());

    const auto handleOf = reinterpret_cast<TestModuleHandleFunction>(GetProcAddress(module, "TestModuleHandle"));
    ASSERT_NE(handleOf, nullptr);
    // The module works out its own handle from inside, and it must equal the one the loader
    // returned.
    EXPECT_EQ(handleOf(), module);
    const auto add = reinterpret_cast<TestModuleAddFunction>(GetProcAddress(module, "TestModuleAdd"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(2, 3), 5);
    EXPECT_EQ(GetProcAddress(module, "NoSuchFunction"), nullptr);
    EXPECT_EQ(GetProcAddress(module, "malloc"), nullptr) << "a dependency's symbol is not the module's";
    EXPECT_EQ(GetProcAddress(module, nullptr), nullptr);

    const std::wstring fileName = kTestModulePath.substr(kTestModulePath.rfind(L'/') + 1);
    // Both the bare file name and the full path find the module without regard to case. These
    // lookups do not count as loads: the single FreeLibrary below still unloads it.
    EXPECT_EQ(GetModuleHandleW(UpperCase(fileName).c_str()), module);
    EXPECT_EQ(GetModuleHandleW(UpperCase(kTestModulePath).c_str()), module);

    EXPECT_TRUE(FreeLibrary(module));
    // The only load has been given back, so the handle is now unknown and a second free is
    // refused.
    EXPECT_FALSE(FreeLibrary(module));
    EXPECT_EQ(GetModuleHandleW(fileName.c_str()), nullptr);
}

TEST(LoadLibrary, EveryLoadNeedsItsOwnFree) {
    const HMODULE first = LoadLibraryW(kTestModulePath.c_str());
    const HMODULE second = LoadLibraryW(kTestModulePath.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_TRUE(FreeLibrary(first));
    // Two loads of one file share a handle and are counted. After the first free one load remains,
    // so symbols can still be found; the second free brings the count to zero and the module goes.
    EXPECT_NE(GetProcAddress(first, "TestModuleAdd"), nullptr);
    EXPECT_TRUE(FreeLibrary(second));
    EXPECT_EQ(GetModuleHandleW(kTestModulePath.c_str()), nullptr);
}

TEST(LoadLibrary, RefusesMissingFilesAndForeignHandles) {
    EXPECT_EQ(LoadLibraryW(L"/nonexistent/folder/libnothing.so"), nullptr);
    EXPECT_EQ(LoadLibraryW(L""), nullptr);
    EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
    EXPECT_FALSE(FreeLibrary(nullptr));
    // The program has a valid handle, but no LoadLibraryW call stands behind it, so there is
    // nothing to free.
    EXPECT_FALSE(FreeLibrary(GetModuleHandleW(nullptr)));
    EXPECT_EQ(GetModuleHandleW(L"libnothing.so"), nullptr);
    EXPECT_EQ(GetModuleHandleW(L""), nullptr);
    EXPECT_EQ(GetProcAddress(reinterpret_cast<HMODULE>(0x1000), "TestModuleAdd"), nullptr);
}

TEST(LoadedModulePaths, ListsTheProgramFirstAndEveryLoadedLibrary) {
    const auto contains = [](const std::vector<std::wstring>& paths, const std::wstring& path) {
        return std::find(paths.begin(), paths.end(), path) != paths.end();
    };
    const std::vector<std::wstring> before = tresk::modules::LoadedModulePaths();
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before.front(), ModuleFilePath(nullptr).GetString());
    EXPECT_TRUE(contains(before, ModuleFilePath(ModuleHandleFromAddress(reinterpret_cast<const void*>(&LoadLibraryW)))
                                     .GetString()));
    // Each entry must be a path with a folder. Objects that the system maps without a file, such
    // as the kernel's vDSO, have only a bare name and do not belong in the list.
    for (const std::wstring& path : before) EXPECT_NE(path.find(L'/'), std::wstring::npos) << path.size();
    // This holds only while no earlier test leaves the module loaded, so each successful load in
    // these tests needs its matching free.
    EXPECT_FALSE(contains(before, kTestModulePath));

    const HMODULE module = LoadLibraryW(kTestModulePath.c_str());
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(contains(tresk::modules::LoadedModulePaths(), kTestModulePath));
    FreeLibrary(module);
    EXPECT_FALSE(contains(tresk::modules::LoadedModulePaths(), kTestModulePath));
}


}  // namespace
