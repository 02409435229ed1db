// CCrc32: the CRC-32 of files, its error codes and its text form.
#include <tresk/core/codecs/Crc32.h>

#include <gtest/gtest.h>

#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/MessageSink.h>

#include "support/ScratchFolder.h"

namespace {

// Runs CCrc32 on files written to a scratch folder. The file form returns a system error code, 0
// for success, and hands the sum back by reference. The text form turns either outcome into a
// string and also shows a failure in a message box, which the last test captures.
TEST(Crc32, SumsAFileInBlocks) {
    tresk::testing::ScratchFolder folder;
    folder.Write("check.txt", "123456789");
    // A value other than 0 shows that the argument is output only and does not seed the sum.
    ULONG crc = 7;
    EXPECT_EQ(CCrc32::FileCrc32Win32(folder.Path("check.txt"), crc), 0u);
    EXPECT_EQ(crc, 0xCBF43926u);

    // 200,000 bytes of 'x', summed with zlib.crc32.
    folder.Write("large.bin", std::string(200000, 'x'));
    EXPECT_EQ(CCrc32::FileCrc32Win32(folder.Path("large.bin"), crc), 0u);
    EXPECT_EQ(crc, 0x51BF0272u);

    // The sum of the previous file is still in crc, so the 0 below must come from this call.
    folder.Write("empty.bin", "");
    EXPECT_EQ(CCrc32::FileCrc32Win32(folder.Path("empty.bin"), crc), 0u);
    EXPECT_EQ(crc, 0u);
}

TEST(Crc32, ReportsOpenAndReadFailuresWithoutAChecksum) {
    tresk::testing::ScratchFolder folder;
    ULONG crc = 7;
    EXPECT_EQ(CCrc32::FileCrc32Win32(folder.Path("missing.txt"), crc), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(crc, 0u);
    // The process's memory file opens, but reading its first page fails.
    crc = 7;
    EXPECT_NE(CCrc32::FileCrc32Win32(L"/proc/self/mem", crc), 0u);
    EXPECT_EQ(crc, 0u);
}

TEST(Crc32, AssemblyFormComputesNothing) {
    ULONG crc = 0;
    // The result is 1 and a sum with all bits set, even for a path with no file.
    EXPECT_EQ(CCrc32::FileCrc32Assembly(L"/nowhere", crc), 1u);
    EXPECT_EQ(crc, 0xFFFFFFFFu);
}

TEST(Crc32, TextFormShowsErrorsInAMessageBox) {
    tresk::testing::ScratchFolder folder;
    folder.Write("check.txt", "123456789");
    // Must exist before the calls below, so that their message boxes are recorded.
    tresk::messages::CapturedMessages messages;
    EXPECT_EQ(CCrc32::GetCRC32String(folder.Path("check.txt")), CString(L"0xcbf43926"));
    EXPECT_TRUE(messages.Messages().empty());

    EXPECT_EQ(CCrc32::GetCRC32String(folder.Path("missing.txt")), CString(L"Error: [0x00000002]"));
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0].text, CString(L"Error: [0x00000002]"));
    // The type may combine several flags, so only the icon bits are compared.
    EXPECT_EQ(messages.Messages()[0].type & MB_ICONMASK, MB_ICONERROR);
}

}  // namespace
