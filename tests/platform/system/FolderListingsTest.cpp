// Existence tests through kept folder listings: spellings that differ only
// in case, names that match several entries, missing folders, and listings
// made anew once their folder changed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <string>

#include <tresk/platform/system/FolderListings.h>

#include "support/ScratchFolder.h"

namespace {

using tresk::files::ExistsInAnySpelling;
using tresk::files::FolderSeries;

// Makes a folder look as if it had last changed an hour ago, so its listing is kept.
void Settle(const tresk::testing::ScratchFolder& scratch, const char* folder) {
    const timespec hourAgo[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, scratch.Native(folder).c_str(), hourAgo, 0), 0);
}

TEST(FolderListings, FindsTheSingleEntryOfAnySpelling) {
    tresk::testing::ScratchFolder scratch;
    scratch.Write("Data/Pumpen_DEU.dat", "");
    scratch.Write("Data/Sub/Tabelle.dat", "");
    scratch.Write("Data/twice.dat", "");
    scratch.Write("Data/TWICE.dat", "");
    Settle(scratch, "Data");
    FolderSeries series;
    EXPECT_TRUE(ExistsInAnySpelling(std::wstring(scratch.Path("Data/Pumpen_DEU.dat").View()), series));
    EXPECT_TRUE(ExistsInAnySpelling(std::wstring(scratch.Path("Data/pumpen_deu.DAT").View()), series));
    EXPECT_TRUE(ExistsInAnySpelling(std::wstring(scratch.Path("data/SUB/tabelle.dat").View()), series));
    EXPECT_TRUE(ExistsInAnySpelling(std::wstring(scratch.Path("DATA/sub/").View()), series));
    // Two entries match: neither stands for the name.
    EXPECT_FALSE(ExistsInAnySpelling(std::wstring(scratch.Path("Data/Twice.dat").View()), series));
    EXPECT_FALSE(ExistsInAnySpelling(std::wstring(scratch.Path("Data/Missing.dat").View()), series));
    EXPECT_FALSE(ExistsInAnySpelling(std::wstring(scratch.Path("Gone/x/Pumpen_DEU.dat").View()), series));
    EXPECT_FALSE(ExistsInAnySpelling(std::wstring(scratch.Path("Data/../Data/..").View()) + L"/Nothing/../x", series));
    EXPECT_FALSE(ExistsInAnySpelling(L"", series));
}

TEST(FolderListings, AChangedFolderIsListedAgain) {
    tresk::testing::ScratchFolder scratch;
    scratch.Write("Data/a.dat", "");
    Settle(scratch, "Data");
    const std::wstring late(scratch.Path("Data/LATE.dat").View());
    {
        FolderSeries series;
        EXPECT_FALSE(ExistsInAnySpelling(late, series));
    }
    scratch.Write("Data/late.dat", "");
    FolderSeries series;
    EXPECT_TRUE(ExistsInAnySpelling(late, series));
}

}  // namespace
