// The module list and the sorted lists of a report.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include <tresk/core/startup/App.h>
#include <tresk/core/startup/ModulePaths.h>
#include <tresk/dialogs/sysinfo/ModuleList.h>
#include <tresk/platform/system/Module.h>
#include <tresk/platform/system/VersionResource.h>

#include "support/ScratchFolder.h"

namespace {

// Asks GetModuleList about the test process itself and compares the answer with modules known to
// be loaded in it: a copied library, the library under test and the program. Lists fetches a new
// list on each call, so a change to the files between two calls shows in the second. The last test
// needs no loaded modules; it checks how prepared lines are sorted and appended to a report.
bool Lists(const CString& path) {
    CArray<tModuleInfo, const tModuleInfo&> list;
    GetModuleList(list);
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        if (list[i].path == path) return true;
    }
    return false;
}

TEST(ModuleList, LeavesOutAModuleWhoseFileVanished) {
    tresk::testing::ScratchFolder folder;
    // A copy, because the test deletes the file while the library is loaded.
    std::filesystem::copy_file(TRESK_TEST_MODULE_PATH, folder.Native("libVanishing.so"));
    const CString path = folder.Path("libVanishing.so");
    const HMODULE module = LoadLibraryW(path);
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(Lists(path));
    // Linux keeps a loaded library mapped after its file is removed, so the module is still there
    // when the list is taken again.
    std::filesystem::remove(folder.Native("libVanishing.so"));
    EXPECT_FALSE(Lists(path));
    // Released only after the second check; an unloaded module would be missing from the list for
    // another reason.
    FreeLibrary(module);
}

TEST(ModuleList, ListsTheLibraryWithItsFileDate) {
    CArray<tModuleInfo, const tModuleInfo&> list;
    // This entry has to be gone after the call; the check of the handles in the loop looks for
    // leftovers.
    list.Add(tModuleInfo());
    ASSERT_EQ(GetModuleList(list), 1);
    const CString library = GetModuleFilePath(ghLibInstance);
    const tModuleInfo* found = nullptr;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        EXPECT_NE(list[i].hModule, nullptr);
        // Points into the list, which must therefore stay unchanged until the last check.
        if (list[i].path == library) found = &list[i];
    }
    ASSERT_NE(found, nullptr) << library.GetString();
    EXPECT_EQ(found->hModule, ghLibInstance);
    struct stat status {};
    ASSERT_EQ(::stat(CStringA(library).GetString(), &status), 0);
    // Calendar time, which local time shows as the file's local date.
    EXPECT_EQ(found->date, static_cast<std::int64_t>(status.st_mtime));
}

// The version shown for the test program while it carries the record.
CString ProgramVersionWith(const VS_FIXEDFILEINFO& record) {
    const HMODULE program = GetModuleHandleW(nullptr);
    // The record counts only while this object lives, so the list has to be fetched before the
    // function returns.
    const tresk::resources::VersionInfoRegistration registration(program, record);
    CArray<tModuleInfo, const tModuleInfo&> list;
    GetModuleList(list);
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        if (list[i].hModule == program) return list[i].version;
    }
    // Without this failure an unlisted program would look like one without a version, which is
    // what the second check expects.
    ADD_FAILURE() << "the program is not listed";
    return CString();
}

TEST(ModuleList, ShowsOnlyVersionsOfProperVersionBlocks) {
    VS_FIXEDFILEINFO record{};
    record.dwSignature = VS_FFI_SIGNATURE;
    record.dwStrucVersion = VS_FFI_STRUCVERSION;
    // Each half holds two 16-bit numbers: 14 and 2 here, 65535 and 31 in the next, shown as
    // 14.2.65535.31. The 65535 is the largest possible and must not turn negative.
    record.dwFileVersionMS = (14U << 16) | 2U;
    record.dwFileVersionLS = (65535U << 16) | 31U;
    EXPECT_EQ(ProgramVersionWith(record), L"14.2.65535.31");
    // Only the signature changes; the version numbers are still there but are no longer shown.
    record.dwSignature = 0;
    EXPECT_EQ(ProgramVersionWith(record), L"");
}

TEST(ModuleList, AppendSortedModuleListSortsWithoutRegardToCase) {
    CString report = L"Version: 1";
    CArray<CString, const CString&> lines;
    // With no lines, not even the heading is added.
    AppendSortedModuleList(report, L"Geladene Module", lines);
    EXPECT_EQ(report, L"Version: 1");
    // Each line brings its own line break in front, so the report is built by plain joining.
    lines.Add(CString(L"\n  b.so (01.01.2021)"));
    lines.Add(CString(L"\n  C.so (01.01.2021)"));
    lines.Add(CString(L"\n  A.so (01.01.2021)"));
    AppendSortedModuleList(report, L"Geladene Module", lines);
    EXPECT_EQ(report, L"Version: 1\n\n### Geladene Module:\n  A.so (01.01.2021)\n  b.so (01.01.2021)\n  C.so (01.01.2021)");
    // The caller's array itself has been sorted, not a copy.
    EXPECT_EQ(lines[0], L"\n  A.so (01.01.2021)");
}

}  // namespace
