// CMemFile: reading back what was written, seeking (also after the end and,
// refused, before the start), lengths, growth over many writes, and handing
// the buffer over.
#include <tresk/platform/system/MemFile.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <tresk/platform/base/Exceptions.h>

namespace {

// Checks CMemFile as a growing block of bytes with a single position that reads and writes share
// and move on. The helper makes a string of the file's length, goes back to the start, as a write
// leaves the position behind its bytes, and cuts the string to the count read. Afterwards the
// position is where that read ended, which matters for the calls that follow.
std::string ReadAll(CMemFile& file) {
    std::string bytes(static_cast<std::size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    bytes.resize(file.Read(bytes.data(), static_cast<UINT>(bytes.size())));
    return bytes;
}

TEST(MemFile, ReadsBackWhatWasWrittenInPieces) {
    CMemFile file(4);
    file.Write("{\\rtf1 ", 7);
    file.Write("Hallo}", 6);
    EXPECT_EQ(file.GetLength(), 13u);
    EXPECT_EQ(file.GetPosition(), 13u);
    char piece[5] = {};
    // The position is at the end after writing, so the read gives 0 bytes and no error.
    EXPECT_EQ(file.Read(piece, 5), 0u);
    file.SeekToBegin();
    EXPECT_EQ(file.Read(piece, 5), 5u);
    EXPECT_EQ(std::string(piece, 5), "{\\rtf");
    char rest[32] = {};
    // Asks for 32 bytes and gets the 8 that are left of 13 after the first 5.
    EXPECT_EQ(file.Read(rest, sizeof rest), 8u);
    EXPECT_EQ(std::string(rest, 8), "1 Hallo}");
}

TEST(MemFile, SeeksFromEachOriginAndOverwrites) {
    CMemFile file;
    file.Write("abcdef", 6);
    // 6 - 2 = 4, so XYZ overwrites "ef" and adds one byte. The position is then 7, and six back is
    // 1, the place of "b".
    EXPECT_EQ(file.Seek(-2, CMemFile::end), 4u);
    file.Write("XYZ", 3);
    EXPECT_EQ(file.Seek(-6, CMemFile::current), 1u);
    file.Write("1", 1);
    EXPECT_EQ(ReadAll(file), "a1cdXYZ");
    // After the end the gap reads as zero bytes.
    EXPECT_EQ(file.Seek(2, CMemFile::end), 9u);
    // Writing at 9 makes the length 10, and bytes 7 and 8 are the gap.
    file.Write("!", 1);
    EXPECT_EQ(ReadAll(file), std::string("a1cdXYZ\0\0!", 10));
}

TEST(MemFile, ASeekBeforeTheStartIsRefusedAndKeepsThePosition) {
    CMemFile file;
    file.Write("abc", 3);
    for (const UINT from : {UINT(CMemFile::begin), UINT(CMemFile::current), UINT(CMemFile::end), 7u}) {
        // 7 is no origin at all, so it has to be refused even with the harmless offset 0. For the
        // others -4 leads before the start, as the file has 3 bytes.
        const LONGLONG offset = from == 7u ? 0 : -4;
        bool refused = false;
        try {
            file.Seek(offset, from);
        } catch (CInvalidArgException* exception) {
            // The exception is thrown as a pointer, and whoever catches it for good has to delete
            // it.
            exception->Delete();
            refused = true;
        }
        EXPECT_TRUE(refused) << from;
        EXPECT_EQ(file.GetPosition(), 3u);
    }
}

TEST(MemFile, SetLengthCutsOrLengthensWithZeros) {
    CMemFile file;
    file.Write("abcdef", 6);
    file.SetLength(2);
    // The position was 6 and is drawn back to the new end.
    EXPECT_EQ(file.GetPosition(), 2u);
    EXPECT_EQ(ReadAll(file), "ab");
    file.SetLength(4);
    EXPECT_EQ(ReadAll(file), std::string("ab\0\0", 4));
}

TEST(MemFile, ManySmallWritesKeepEveryByte) {
    CMemFile file(1);
    std::string expected;
    for (int index = 0; index < 100000; ++index) {
        const char byte = static_cast<char>('a' + index % 26);
        file.Write(&byte, 1);
        expected += byte;
    }
    EXPECT_EQ(ReadAll(file), expected);
}

TEST(MemFile, DetachHandsTheBufferOverAndEmptiesTheFile) {
    CMemFile file;
    EXPECT_EQ(file.Detach(), nullptr);
    file.Write("kept", 4);
    BYTE* buffer = file.Detach();
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer), 4), "kept");
    // The buffer now belongs to the caller, who releases it with std::free.
    std::free(buffer);
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(file.GetPosition(), 0u);
    // The file can be used again after Detach and starts from empty.
    file.Write("new", 3);
    file.Close();
    EXPECT_EQ(file.GetLength(), 0u);
}

}  // namespace
