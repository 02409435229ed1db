// The module list's columns: their texts, the order each column sorts in and
// the printable list with the programs it goes to.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>

#include <tresk/dialogs/sysinfo/ModuleColumns.h>
#include <tresk/dialogs/sysinfo/ModuleReport.h>
#include <tresk/platform/system/Module.h>

#include "support/RecordingLauncher.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

using tresk::dialogs::CompareModules;
using tresk::dialogs::ModuleColumnText;
using tresk::dialogs::SortModules;

// Checks the functions under the dialog without any window: the text of a cell, the comparison and
// sorting by column, the written report, and the start of the programs. Module builds records by
// hand, so addresses and dates are fixed and no library needs to be loaded. Sorting and reporting
// work on pointers to those records, which therefore have to outlive the rows. The report tests
// read the file back from a scratch folder, and the last test looks at the recorded start
// requests.
tModuleInfo Module(std::uintptr_t address, const wchar_t* path, const wchar_t* version, std::int64_t date) {
    tModuleInfo module;
    module.hModule = reinterpret_cast<HMODULE>(address);
    module.path = path;
    module.version = version;
    module.date = date;
    return module;
}

// 1 January 2021, 00:00 UTC.
constexpr std::int64_t kNewYear2021 = 1609459200;

class ModuleColumnsTest : public ::testing::Test {
protected:
    // Central European time, and the C locale's "%c".
    tresk::testing::ScopedEnvironment m_zone{"TZ", "CET-1"};
    tresk::testing::ScopedEnvironment m_locale{"LC_ALL", "C"};
    // Makes the C library take up the zone set by the member above. In the TZ notation the sign is
    // reversed: CET-1 lies one hour ahead of UTC, and without a second name it has no summer time.
    void SetUp() override { tzset(); }
    void TearDown() override { tzset(); }
};

TEST_F(ModuleColumnsTest, ShowsAddressNameVersionLocalDateAndFolder) {
    const tModuleInfo module = Module(0x7F12ABCD0000ULL, L"/opt/kovena/lib/libTreskV1.so", L"1.2.3.4", kNewYear2021);
    // Only the low 32 bits are shown, as eight digits: 0x7F12ABCD0000 becomes ABCD0000.
    EXPECT_EQ(ModuleColumnText(module, 0), L"ABCD0000");
    EXPECT_EQ(ModuleColumnText(module, 1), L"libTreskV1.so");
    EXPECT_EQ(ModuleColumnText(module, 2), L"1.2.3.4");
    // The UTC midnight shows as one o'clock in the local zone.
    EXPECT_EQ(ModuleColumnText(module, 3), L"Fri Jan  1 01:00:00 2021");
    // The path is split after its last slash, so folder and name put together give the path again.
    EXPECT_EQ(ModuleColumnText(module, 4), L"/opt/kovena/lib/");
    // One past the last column gives an empty text, not an error.
    EXPECT_EQ(ModuleColumnText(module, 5), L"");
    // A date of 0 counts as unknown and stays empty; it is not shown as 1970.
    EXPECT_EQ(ModuleColumnText(Module(0x1000, L"/a.so", L"", 0), 3), L"");
}

// A sort needs a comparison that does not contradict itself. For each column this tries all pairs
// and triples of four modules: equal to itself, opposite when swapped, and transitive.
TEST_F(ModuleColumnsTest, EveryColumnIsAConsistentOrder) {
    // The modules collide on purpose: the first two share address and date, the last two differ in
    // name only by case, and two have version 1.9.
    const tModuleInfo modules[] = {
        Module(0x2000, L"/lib/b.so", L"2.1", kNewYear2021),   Module(0x2000, L"/lib/a.so", L"1.9", kNewYear2021),
        Module(0x1000, L"/usr/lib/C.so", L"", kNewYear2021 - 1), Module(0x3000, L"/usr/lib/c.so", L"1.9", 0),
    };
    // Runs to 5, one beyond the last column, since an unknown column must also give a consistent
    // order.
    for (int column = 0; column < 6; ++column) {
        for (const tModuleInfo& a : modules) {
            EXPECT_EQ(CompareModules(a, a, column), 0) << column;
            for (const tModuleInfo& b : modules) {
                // Compares the values, not just their signs, so swapping the modules has to give
                // the exact negative.
                EXPECT_EQ(CompareModules(a, b, column), -CompareModules(b, a, column)) << column;
                for (const tModuleInfo& c : modules) {
                    if (CompareModules(a, b, column) < 0 && CompareModules(b, c, column) < 0) {
                        EXPECT_LT(CompareModules(a, c, column), 0) << column;
                    }
                }
            }
        }
    }
    // Equal addresses and dates are ordered by path; names without regard to
    // case; versions by their numbers.
    EXPECT_GT(CompareModules(modules[0], modules[1], 0), 0);
    EXPECT_GT(CompareModules(modules[0], modules[1], 3), 0);
    // The name column has no second criterion: C.so and c.so are equal, and their order is left to
    // the sort being stable.
    EXPECT_EQ(CompareModules(modules[2], modules[3], 1), 0);
    EXPECT_GT(CompareModules(modules[0], modules[1], 2), 0);
    // A module without a version comes before those that have one.
    EXPECT_LT(CompareModules(modules[2], modules[1], 2), 0);
}

TEST_F(ModuleColumnsTest, SortingKeepsTheOrderOfEqualModulesBothWays) {
    const tModuleInfo a = Module(0x1000, L"/x/a.so", L"1.0", 5);
    const tModuleInfo b = Module(0x2000, L"/y/A.SO", L"1.0", 5);
    const tModuleInfo c = Module(0x3000, L"/z/c.so", L"2.0", 5);
    // Starts with b ahead of a, whose names are equal apart from case. That order has to survive
    // both sorts by name.
    std::vector<const tModuleInfo*> rows{&c, &b, &a};
    SortModules(rows, 1, true);
    EXPECT_EQ(rows, (std::vector<const tModuleInfo*>{&b, &a, &c}));
    SortModules(rows, 1, false);
    // Only c changes its place. Turning the ascending result b, a, c around would give c, a, b and
    // swap the equal pair.
    EXPECT_EQ(rows, (std::vector<const tModuleInfo*>{&c, &b, &a}));
    // Equal dates: by path, reversed when descending.
    SortModules(rows, 3, false);
    EXPECT_EQ(rows, (std::vector<const tModuleInfo*>{&c, &b, &a}));
    // All dates are 5, so the paths /x, /y, /z alone decide the order.
    SortModules(rows, 3, true);
    EXPECT_EQ(rows, (std::vector<const tModuleInfo*>{&a, &b, &c}));
}

TEST_F(ModuleColumnsTest, TheReportListsTheRowsInTheirOrderUnderAHeading) {
    tresk::testing::ScratchFolder folder;
    const tModuleInfo first = Module(0xB000, L"/opt/k/libKov.so", L"3.1.0.7", kNewYear2021);
    const tModuleInfo second = Module(0xA000, L"/lib/libc.so.6", L"", 0);
    // The higher address is passed first, so a report that sorted by itself would be noticed.
    const CString path = tresk::dialogs::WriteModuleReport(CDirPath(folder.Path()), {&first, &second});
    ASSERT_EQ(path, folder.Path("sysinfo.txt"));
    const std::string text = folder.Read("sysinfo.txt");
    // The heading starts with the name of the running program, here the test's own, so it is asked
    // for and not written out.
    const std::string program = CStringA(tresk::modules::ProgramName()).GetString();
    // The row without version and date keeps the version's padding, so its columns stay aligned up
    // to there.
    EXPECT_EQ(text, program + " - Geladene Bibliotheken\n" + std::string(65, '-') + "\n" +
                        "0000B000 libKov.so                        3.1.0.7          Fri Jan  1 01:00:00 2021 /opt/k/\n"
                        "0000A000 libc.so.6                                          /lib/\n");
    // Written anew: an older, longer list does not shine through.
    EXPECT_EQ(tresk::dialogs::WriteModuleReport(CDirPath(folder.Path()), {}), path);
    EXPECT_EQ(folder.Read("sysinfo.txt"), program + " - Geladene Bibliotheken\n" + std::string(65, '-') + "\n");
}

TEST_F(ModuleColumnsTest, TheReportNeverWritesThroughALink) {
    tresk::testing::ScratchFolder folder;
    std::ofstream(folder.Native("victim.txt")) << "keep";
    // The link sits under the very name the report would use, so opening that name in the ordinary
    // way would overwrite victim.txt.
    ASSERT_EQ(::symlink(folder.Native("victim.txt").c_str(), folder.Native("sysinfo.txt").c_str()), 0);
    EXPECT_EQ(tresk::dialogs::WriteModuleReport(CDirPath(folder.Path()), {}), L"");
    EXPECT_EQ(folder.Read("victim.txt"), "keep");
    // Without a folder nothing is written either, and the empty path tells the caller so.
    EXPECT_EQ(tresk::dialogs::WriteModuleReport(CDirPath(), {}), L"");
}

TEST_F(ModuleColumnsTest, ProgramsStartByTheirAbsolutePathWithoutAShell) {
    tresk::testing::ScratchFolder folder;
    const CString report = tresk::dialogs::WriteModuleReport(CDirPath(folder.Path()), {});
    tresk::testing::RecordingLauncher launcher;
    EXPECT_TRUE(tresk::dialogs::OpenModuleReport(report));
    // Refused are the empty text, a bare file name and two relative paths; a program has to be
    // given from the root on.
    for (const wchar_t* refused : {L"", L"msinfo32.exe", L"bin/sysinfo", L"./sysinfo"}) {
        EXPECT_FALSE(tresk::dialogs::StartSystemInformationProgram(refused)) << CStringA(refused).GetString();
    }
    // The whole text is taken as one file name. A shell would split it at the semicolon, whereas
    // the request holds it unchanged and has no arguments.
    EXPECT_TRUE(tresk::dialogs::StartSystemInformationProgram(L"/usr/bin/hardinfo; rm -rf ~"));
    ASSERT_EQ(launcher.Requests().size(), 2U);
    EXPECT_EQ(launcher.Requests()[0].program, L"xdg-open");
    EXPECT_EQ(launcher.Requests()[0].arguments, std::vector<std::wstring>{std::wstring(report.View())});
    EXPECT_EQ(launcher.Requests()[1].program, L"/usr/bin/hardinfo; rm -rf ~");
    EXPECT_TRUE(launcher.Requests()[1].arguments.empty());
}

}  // namespace
