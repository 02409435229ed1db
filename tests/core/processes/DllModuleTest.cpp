// CDllModule: a module's file name, short name, path and the folders around
// it, from a real module loaded out of a folder made by the test.
#include <gtest/gtest.h>

#include <filesystem>

#include <tresk/core/processes/DllModule.h>
#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/Module.h>

#include "support/ScratchFolder.h"

namespace {

using namespace DllModule;
using tresk::testing::ScratchFolder;

// Loads a copy of the test module from `relative` below the scratch folder.
class LoadedCopy {
public:
    // Copying the module gives the test control over its file name and the folders above it, which
    // are what CDllModule takes apart. The missing folders are created first because copy_file
    // does not make them.
    LoadedCopy(const ScratchFolder& scratch, const std::string& relative) {
        std::filesystem::create_directories(scratch.Native(relative).parent_path());
        std::filesystem::copy_file(TRESK_TEST_MODULE_PATH, scratch.Native(relative));
        m_handle = LoadLibraryW(scratch.Path(relative));
    }
    // The object owns the handle. Copying is deleted below because two owners would free the same
    // module twice.
    ~LoadedCopy() { FreeLibrary(m_handle); }
    LoadedCopy(const LoadedCopy&) = delete;
    LoadedCopy& operator=(const LoadedCopy&) = delete;
    HMODULE Handle() const { return m_handle; }

private:
    HMODULE m_handle = nullptr;
};

TEST(DllModule, GivesTheNamesAndFoldersOfTheModule) {
    const ScratchFolder scratch;
    // Declared after the scratch folder, so the module is unloaded before the folder object is
    // destroyed.
    const LoadedCopy copy(scratch, "Prog/Bin/TreskV1_140x64.so");
    ASSERT_NE(copy.Handle(), nullptr);
    CDllModule module;
    module.Init(copy.Handle());

    // Folder texts end with a slash, so the expected paths are formed by simply adding the next
    // part.
    const CString root = scratch.Path();
    struct Expected {
        EGetType type;
        CString text;
    };
    const Expected expected[] = {
        {eFileName, L"TreskV1_140x64.so"},
        {eShortName, L"TreskV1"},
        {eFolder, root + L"Prog/Bin/"},
        {eFullPath, root + L"Prog/Bin/TreskV1_140x64.so"},
        {eParentFolder, root + L"Prog/"},
        {eGrandparentFolder, root},
        {eSupportFolder, root + L"Prog/Bin/Support/"},
        {eUserStandardsFolder, root + L"Prog/Bin/User-Standards/"},
        {eParentSupportFolder, root + L"Prog/Support/"},
        {eParentUserStandardsFolder, root + L"Prog/User-Standards/"},
        {eGrandparentSupportFolder, root + L"Support/"},
        {eGrandparentUserStandardsFolder, root + L"User-Standards/"},
        {static_cast<EGetType>(12), L""},
        {static_cast<EGetType>(-1), L""},
    };
    // The short name stops at the underscore, so "TreskV1_140x64.so" gives "TreskV1". Values
    // outside the enumeration, here 12 and -1, give an empty text instead of failing.
    for (const Expected& entry : expected) EXPECT_EQ(module.Get(entry.type), entry.text) << entry.type;
    // These three types name a file or a part of its name, not a folder, so the folder query stays
    // empty for them.
    for (const EGetType type : {eFileName, eShortName, eFullPath}) EXPECT_TRUE(module.GetDirPath(type).IsEmpty());
    EXPECT_EQ(module.GetDirPath(eSupportFolder), root + L"Prog/Bin/Support/");
}

TEST(DllModule, ShortNamesOfLibrariesAndPrograms) {
    CDllModule library;
    // The address of a function inside the library leads to the library's handle, without the test
    // having to know where the library lies.
    library.Init(tresk::modules::ModuleHandleFromAddress(reinterpret_cast<const void*>(&LoadLibraryW)));
    // Only the 13 characters of "libTreskV1.so" are compared, so a version after ".so" does no
    // harm. The short name also loses the "lib" in front.
    EXPECT_EQ(library.Get(eFileName).Left(13), L"libTreskV1.so");
    EXPECT_EQ(library.Get(eShortName), L"TreskV1");

    const ScratchFolder scratch;
    const LoadedCopy underscoreFirst(scratch, "_private.so");
    CDllModule module;
    module.Init(underscoreFirst.Handle());
    // An underscore at the very start does not end the name, as nothing would be left before it.
    EXPECT_EQ(module.Get(eShortName), L"_private");

    CDllModule program;
    // A null handle stands for the running program itself, as it does in the Windows module
    // functions.
    program.Init(nullptr);
    EXPECT_EQ(program.Get(eFullPath), tresk::modules::ModuleFilePath(nullptr));
}

TEST(DllModule, AFolderWithDotsIsNormalised) {
    const ScratchFolder scratch;
    scratch.MakeFolder("App/Lib");
    const LoadedCopy copy(scratch, "App/Bin/../Lib/Tool_x64.so");
    ASSERT_NE(copy.Handle(), nullptr);
    CDllModule module;
    module.Init(copy.Handle());
    // The ".." must be resolved before parent folders are derived. Otherwise going up from
    // "App/Bin/../Lib/" step by step would leave "Bin/.." in the results.
    EXPECT_EQ(module.Get(eFolder), scratch.Path("App/Lib/"));
    EXPECT_EQ(module.Get(eParentSupportFolder), scratch.Path("App/Support/"));
    EXPECT_EQ(module.Get(eShortName), L"Tool");
}

TEST(DllModule, WithoutAModuleEverythingIsEmpty) {
    CDllModule module;
    // Before Init the queries already have to work and give empty texts.
    EXPECT_TRUE(module.Get(eFullPath).IsEmpty());
    EXPECT_TRUE(module.Get(eSupportFolder).IsEmpty());
    // An address at which no module is loaded. Init must accept it and leave the names and folders
    // empty.
    module.Init(reinterpret_cast<HINSTANCE>(0x1000));
    EXPECT_TRUE(module.Get(eFileName).IsEmpty());
    EXPECT_TRUE(module.GetDirPath(eGrandparentUserStandardsFolder).IsEmpty());
}

}  // namespace
