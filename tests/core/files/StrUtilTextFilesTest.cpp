// kovStrUtil's text-file functions on real files.
#include <tresk/core/strings/StrUtil.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

#include <tresk/core/strings/SubStr.h>
#include <tresk/core/files/TextFileCoding.h>
#include <tresk/platform/system/LastError.h>

#include "support/HugeFiles.h"
#include "support/ScratchFolder.h"

namespace {

using Util = kovStrUtil;
using tresk::testing::ScratchFolder;

// GetNext hands back the element at the position and moves the position on, so the loop has no
// step of its own. An empty list has a null head position and gives an empty vector. The texts are
// copied, so the result stays valid when a later read changes the list.
std::vector<std::wstring> Items(const CStringList& lines) {
    std::vector<std::wstring> result;
    for (POSITION position = lines.GetHeadPosition(); position;) result.emplace_back(lines.GetNext(position).View());
    return result;
}

// The argument is a copy that Scramble changes in place, so callers can pass literals. Expected
// file contents built with this check which bytes of a file are scrambled, not what the scrambling
// does to a byte.
std::string Scrambled(std::string bytes) {
    tresk::textfiles::Scramble(bytes);
    return bytes;
}

class TextFiles : public testing::Test {
protected:
    // googletest builds a new fixture for each test, so tests that reuse the name a.txt do not
    // share a ScratchFolder object.
    ScratchFolder scratch;
    const CString text{L"Gr\u00FC\u00DFe \u20AC\r\nzweite Zeile \U0001F600"};
};

TEST_F(TextFiles, UnicodeFilesReadBackWithAnyCodePage) {
    // With the unicode flag set, 65001 writes UTF-8 behind the mark EF BB BF, and 0xFFFFFFFF
    // writes little-endian UTF-16 behind FF FE. The second pass writes to the same file, so it
    // also needs the writer to replace the old content: an append would leave the text there
    // twice.
    for (const UINT written : {65001u, 0xFFFFFFFFu}) {
        ASSERT_TRUE(Util::writeStringBufferToFile(text, scratch.Path("a.txt"), true, written, false));
        // None of these values may influence the result. Even 1252, which would turn the UTF-8
        // bytes into western characters, has to give way to the mark.
        for (const UINT codePage : {0u, 1u, 1252u, 3331u, 3332u, 3333u, 65001u, 0xFFFFFFFFu}) {
            CString read;
            ASSERT_TRUE(Util::readStringBufferFromFile(read, scratch.Path("a.txt"), codePage, false));
            EXPECT_EQ(read, text) << written << " read as " << codePage;
        }
        CString automatic;
        ASSERT_TRUE(Util::readStringFromFileAuto(automatic, scratch.Path("a.txt"), false));
        EXPECT_EQ(automatic, text);
        EXPECT_TRUE(Util::isUnicodeFile(scratch.Path("a.txt"), false));
    }
}

TEST_F(TextFiles, Utf8WithoutMarkNeedsItsCodePage) {
    scratch.Write("a.txt", "\xC3\xA4");
    CString read;
    ASSERT_TRUE(Util::readStringBufferFromFile(read, scratch.Path("a.txt"), 65001, false));
    EXPECT_EQ(read, L"\u00C3\u00A4");
    ASSERT_TRUE(Util::readStringBufferFromFile(read, scratch.Path("a.txt"), 3333, false));
    EXPECT_EQ(read, L"\u00E4");
    // The bytes are valid UTF-8, but the function looks for a mark, not for the structure of the
    // content.
    EXPECT_FALSE(Util::isUnicodeFile(scratch.Path("a.txt"), false));
}

TEST_F(TextFiles, AutoDetectionKeepsTheLastCharacterOfWesternFiles) {
    // The first two cases give the same text from different bytes, one in UTF-8 and one in the
    // western page. In the last two the non-ASCII byte ends the file: E4 would open a three-byte
    // UTF-8 sequence, so the detector must notice that nothing follows, fall back to the western
    // page and still keep that byte.
    const std::pair<std::string, const wchar_t*> cases[] = {
        {"Gr\xC3\xBCn", L"Gr\u00FCn"}, {"Gr\xFCn", L"Gr\u00FCn"}, {"Gr\xFC", L"Gr\u00FC"}, {"\xE4", L"\u00E4"}};
    for (const auto& [bytes, expected] : cases) {
        scratch.Write("a.txt", bytes);
        CString read;
        ASSERT_TRUE(Util::readStringFromFileAuto(read, scratch.Path("a.txt"), false));
        EXPECT_EQ(read, expected);
    }
}

TEST_F(TextFiles, ReadersFailOnlyForFilesTheyCannotRead) {
    // The starting value shows that a failed read leaves the caller's string as it was, for a
    // missing file and for a null path alike.
    CString read(L"unchanged");
    EXPECT_FALSE(Util::readStringBufferFromFile(read, scratch.Path("missing.txt"), 0, false));
    EXPECT_FALSE(Util::readStringFromFileAuto(read, scratch.Path("missing.txt"), false));
    EXPECT_FALSE(Util::readStringFromFileAuto(read, nullptr, false));
    EXPECT_EQ(read, L"unchanged");
    // This overload sets a raw pointer to a buffer it allocates. On failure the pointer stays
    // null, so there is nothing to free.
    wchar_t* buffer = nullptr;
    EXPECT_FALSE(Util::readStringBufferFromFile(buffer, scratch.Path("missing.txt"), 0, false));
    EXPECT_EQ(buffer, nullptr);

    scratch.Write("empty.txt", "");
    // An empty file is a success, not a failure: the caller receives a buffer that holds just the
    // terminator and has to release it with delete[].
    ASSERT_TRUE(Util::readStringBufferFromFile(buffer, scratch.Path("empty.txt"), 0, false));
    const std::unique_ptr<wchar_t[]> owned(buffer);
    EXPECT_EQ(buffer[0], L'\0');
    // The file was created as empty.txt, so this read succeeds only if the case of the name does
    // not matter. The success also replaces "unchanged" with an empty text.
    ASSERT_TRUE(Util::readStringFromFileAuto(read, scratch.Path("EMPTY.TXT"), false));
    EXPECT_EQ(read, L"");
}

// Texts in code pages that only iconv converts read as the text; a code page
// without any converter fails the read instead of giving an empty text.
TEST_F(TextFiles, ReadsCodePagesOfIconvAndFailsForOnesWithoutAConverter) {
    // The pages are GB18030, UTF-32 little-endian, ISO-2022-JP with its escape sequences, and
    // UTF-7. The UTF-32 bytes need the explicit length 4, because a string made from the bare
    // literal would end at the first NUL.
    const std::pair<UINT, std::string> files[] = {
        {54936, "A\xD6\xD0"}, {12000, std::string("A\0\0\0", 4)}, {50220, "\x1B$BF|\x1B(B"}, {65000, "+AOQ-"}};
    // Matched to files by index. The loop takes its bound from files alone, so a case added there
    // needs its text here.
    const wchar_t* const texts[] = {L"A\u4E2D", L"A", L"\u65E5", L"\u00E4"};
    for (std::size_t i = 0; i < std::size(files); ++i) {
        scratch.Write("a.txt", files[i].second);
        CString read;
        ASSERT_TRUE(Util::readStringBufferFromFile(read, scratch.Path("a.txt"), files[i].first, false));
        EXPECT_EQ(read, texts[i]) << files[i].first;
    }
    scratch.Write("a.txt", "text");
    CString read(L"unchanged");
    // No converter exists for 12345, so the read reports failure and leaves the target alone. The
    // caller can thus tell this from a file that is really empty.
    EXPECT_FALSE(Util::readStringBufferFromFile(read, scratch.Path("a.txt"), 12345, false));
    EXPECT_EQ(read, L"unchanged");
    CStringList lines;
    EXPECT_FALSE(Util::readStringlistFromFile(lines, scratch.Path("a.txt"), 12345, false));
    EXPECT_TRUE(lines.IsEmpty());
    // A byte-order mark decides before the code page is looked at.
    scratch.Write("a.txt", "\xEF\xBB\xBFtext");
    EXPECT_TRUE(Util::readStringBufferFromFile(read, scratch.Path("a.txt"), 12345, false));
    EXPECT_EQ(read, L"text");
}

TEST_F(TextFiles, RejectedCodePagesLeaveTheFileAlone) {
    scratch.Write("a.txt", "old");
    // The two values of the unicode flag accept different code pages: with true, 1252 is refused;
    // with false, 3333 and 0xFFFFFFFF are. The file must still hold "old" at the end, so a page
    // has to be rejected before the file is opened for writing and cut to nothing.
    EXPECT_FALSE(Util::writeStringBufferToFile(text, scratch.Path("a.txt"), true, 1252, false));
    EXPECT_FALSE(Util::writeStringBufferToFile(text, scratch.Path("a.txt"), false, 3333, false));
    EXPECT_FALSE(Util::writeStringBufferToFile(text, scratch.Path("a.txt"), false, 0xFFFFFFFF, false));
    CStringList lines;
    lines.AddTail(CString(L"x"));
    EXPECT_FALSE(Util::writeStringlistToFile(lines, scratch.Path("a.txt"), 1252));
    EXPECT_FALSE(Util::appendStringlistToFile(lines, scratch.Path("a.txt"), 3333));
    // The overload with a scramble flag has its own set of pages. It refuses 3333 even when the
    // flag is false, while the three-argument overload accepts 3333. Its result is not looked at
    // here, so the files are the evidence: a.txt keeps its content and new.txt is not created.
    Util::writeStringlistToFile(lines, scratch.Path("a.txt"), 1, true);
    Util::writeStringlistToFile(lines, scratch.Path("new.txt"), 3333, false);
    EXPECT_EQ(scratch.Read("a.txt"), "old");
    EXPECT_FALSE(scratch.Exists("new.txt"));
    // 65001 is a valid page for this call, so the failure comes from the folder that does not
    // exist.
    EXPECT_FALSE(Util::writeStringBufferToFile(text, scratch.Path("missing/a.txt"), true, 65001, false));
}

TEST_F(TextFiles, ListWritersWriteMarksAsTheirTablesSay) {
    CStringList lines;
    lines.AddTail(CString(L"\u00E4"));
    lines.AddTail(CString(L"b"));
    // 3333 writes UTF-8 without a mark, and the last line gets its \r\n like the others.
    ASSERT_TRUE(Util::writeStringlistToFile(lines, scratch.Path("plain.txt"), 3333));
    EXPECT_EQ(scratch.Read("plain.txt"), "\xC3\xA4\r\nb\r\n");
    // Appending writes no mark, even when the call creates the file. The second call uses another
    // page on the same file, and its bytes are added without regard to what is there: seven bytes
    // of UTF-8 are followed by six in the western page.
    ASSERT_TRUE(Util::appendStringlistToFile(lines, scratch.Path("log.txt"), 65001));
    ASSERT_TRUE(Util::appendStringlistToFile(lines, scratch.Path("log.txt"), 0));
    EXPECT_EQ(scratch.Read("log.txt"), "\xC3\xA4\r\nb\r\n\xE4\r\nb\r\n");

    CStringList read;
    // The stale entry tells the two readers apart. readStringlistFromFile replaces the list, so
    // the entry disappears; readStringlistFromFileAuto adds to it, so the same file read again
    // makes four entries out of two.
    read.AddTail(CString(L"stale"));
    ASSERT_TRUE(Util::readStringlistFromFile(read, scratch.Path("plain.txt"), 3333, false));
    EXPECT_EQ(Items(read), (std::vector<std::wstring>{L"\u00E4", L"b"}));
    ASSERT_TRUE(Util::readStringlistFromFileAuto(read, scratch.Path("plain.txt"), false));
    EXPECT_EQ(Items(read), (std::vector<std::wstring>{L"\u00E4", L"b", L"\u00E4", L"b"}));
    // A failed read empties the list here, unlike the CString readers, which keep the old text.
    EXPECT_FALSE(Util::readStringlistFromFile(read, scratch.Path("missing.txt"), 0, false));
    EXPECT_TRUE(read.IsEmpty());
}

TEST_F(TextFiles, AppendingWritesLongLinesWholeAndReportsFailedWrites) {
    // 60,000 bytes in UTF-8: more than any fixed conversion buffer of 40,000.
    const CString longLine(std::wstring(30000, L'\u00E4').c_str());
    CStringList lines;
    lines.AddTail(longLine);
    lines.AddTail(CString(L"end"));
    scratch.Write("log.txt", "old\r\n");
    ASSERT_TRUE(Util::appendStringlistToFile(lines, scratch.Path("log.txt"), 65001));
    std::string expected = "old\r\n";
    for (int i = 0; i < 30000; ++i) expected += "\xC3\xA4";
    // 5 bytes of old text, 60,000 of the long line, 2 for its line end and 5 for the last line
    // make 60,012 bytes. A line cut short or a missing line end would show in this comparison.
    EXPECT_EQ(scratch.Read("log.txt"), expected + "\r\nend\r\n");

    // Both failures come from opening the target: first the parent folder is missing, then the
    // path names a folder instead of a file.
    EXPECT_FALSE(Util::appendStringlistToFile(lines, scratch.Path("missing/log.txt"), 65001));
    std::filesystem::create_directory(scratch.Native("folder"));
    EXPECT_FALSE(Util::appendStringlistToFile(lines, scratch.Path("folder"), 65001));
}

TEST_F(TextFiles, ScrambledFilesReadBackWithTheirMarks) {
    ASSERT_TRUE(Util::writeStringBufferToFile(text, scratch.Path("buffer.dat"), true, 65001, true));
    const std::string bytes = scratch.Read("buffer.dat");
    // In this file the mark is scrambled together with the text, so isUnicodeFile finds it only
    // when told to descramble.
    EXPECT_EQ(bytes.substr(0, 3), Scrambled("\xEF\xBB\xBF")) << "the buffer writer scrambles the mark";
    EXPECT_TRUE(Util::isUnicodeFile(scratch.Path("buffer.dat"), true));
    EXPECT_FALSE(Util::isUnicodeFile(scratch.Path("buffer.dat"), false));

    CStringList lines;
    lines.AddTail(CString(L"\u00E4"));
    Util::writeStringlistToFile(lines, scratch.Path("list.dat"), 65001, true);
    // The list writer leaves a UTF-8 mark readable and scrambles just the lines after it. The
    // UTF-16 file below has its mark scrambled too, so readers have to cope with both layouts.
    EXPECT_EQ(scratch.Read("list.dat"), "\xEF\xBB\xBF" + Scrambled("\xC3\xA4\r\n")) << "a clear UTF-8 mark";
    Util::writeStringlistToFile(lines, scratch.Path("list16.dat"), 0xFFFFFFFF, true);
    EXPECT_EQ(scratch.Read("list16.dat"), Scrambled(std::string("\xFF\xFE\xE4\0\r\0\n\0", 8)));

    for (const char* name : {"buffer.dat", "list.dat", "list16.dat"}) {
        CString read;
        // All three layouts are read with 1252, which must lose against the mark that appears
        // after descrambling.
        ASSERT_TRUE(Util::readStringBufferFromFile(read, scratch.Path(name), 1252, true));
        // The string_view makes this a comparison of characters; two const char pointers would be
        // compared by address. The list files keep the \r\n of their line, because this reader
        // returns the text unsplit.
        EXPECT_EQ(read, std::string_view(name) == "buffer.dat" ? text : CString(L"\u00E4\r\n")) << name;
    }
}

TEST_F(TextFiles, RecordReaderReadsListsUnscrambled) {
    scratch.Write("a.txt", "\xE4\r\nb");
    CStringList lines;
    // This reader has no scramble flag and takes the bytes as they stand in the file. The last
    // line counts although no line break follows it.
    ASSERT_TRUE(kovSubStrUtil::readStringlistFromFile(lines, scratch.Path("a.txt"), 1252));
    EXPECT_EQ(Items(lines), (std::vector<std::wstring>{L"\u00E4", L"b"}));
}

TEST_F(TextFiles, MarkTestNeedsThreeBytes) {
    // A complete UTF-16 mark, but the file is one byte short of the three that isUnicodeFile asks
    // for.
    scratch.Write("two.txt", "\xFF\xFE");
    // The literal is split because a is a hex digit and would otherwise become part of the \xFE
    // escape.
    scratch.Write("three.txt", "\xFF\xFE" "a");
    EXPECT_FALSE(Util::isUnicodeFile(scratch.Path("two.txt"), false));
    EXPECT_TRUE(Util::isUnicodeFile(scratch.Path("three.txt"), false));
    // A missing file gives false as well, so false does not prove that a file without a mark
    // exists.
    EXPECT_FALSE(Util::isUnicodeFile(scratch.Path("missing.txt"), false));
}

// The system would end a path at its NUL and read or write "a.txt".
TEST_F(TextFiles, PathsWithANulAreRefused) {
    scratch.Write("a.txt", "old");
    // The length 5 counts the NUL and ".cfg"; without it the added string would end at once. The
    // string_view carries the full length on into the CString.
    const CString path(std::wstring_view(scratch.Path("a.txt").Str() + std::wstring(L"\0.cfg", 5)));
    CString read;
    CStringList lines;
    lines.AddTail(L"line");
    EXPECT_FALSE(Util::readStringBufferFromFile(read, path, 0, false));
    // Read directly after the call it belongs to, since any later call may set another error code.
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
    EXPECT_FALSE(Util::readStringlistFromFile(lines, path, 0, false));
    EXPECT_FALSE(Util::isUnicodeFile(path, false));
    EXPECT_FALSE(Util::writeStringBufferToFile(text, path, true, 65001, false));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
    // A failed list read can leave the list empty, as it does for a missing file, so the writers
    // are given a line of their own to write.
    lines.AddTail(L"line");
    EXPECT_FALSE(Util::writeStringlistToFile(lines, path, 65001));
    EXPECT_FALSE(Util::appendStringlistToFile(lines, path, 65001));
    EXPECT_EQ(scratch.Read("a.txt"), "old");
}

// A file too large for a text is refused before any of it is read: the
// child below may take no more than 512 MiB, far less than either file.
TEST(TextFilesDeathTest, RefuseHugeFilesBeforeReadingThem) {
    ScratchFolder scratch;
    // Sparse files have their full size without taking that much disk space. The two sizes catch
    // different mistakes in 32-bit arithmetic: 2^40 cut to 32 bits is 0, and 3 GiB as a signed
    // 32-bit number is -1073741824.
    tresk::testing::MakeSparseFile(scratch.Native("huge.txt"), tresk::testing::kTebibyte);
    tresk::testing::MakeSparseFile(scratch.Native("large.txt"), 3 * tresk::testing::kGibibyte);
    // The argument is evaluated before the body runs, so GetLastError belongs to the read that was
    // passed in.
    const auto refused = [](bool read) { return !read && GetLastError() == ERROR_NOT_ENOUGH_MEMORY; };
    // The order matters: the automatic reader must leave the one entry in place, and this is
    // checked before readStringlistFromFile, which may empty the list when it fails. The chain
    // stops at the first reader that does not refuse, and the string and the buffer are checked
    // once after all reads.
    const auto allRefuse = [&](const CString& path) {
        CString text(L"kept");
        wchar_t* buffer = nullptr;
        CStringList lines;
        lines.AddTail(L"kept");
        return refused(Util::readStringBufferFromFile(text, path, 0, false)) &&
               refused(Util::readStringBufferFromFile(buffer, path, 3333, true)) &&
               refused(Util::readStringFromFileAuto(text, path, false)) &&
               refused(Util::readStringlistFromFileAuto(lines, path, false)) && lines.GetCount() == 1 &&
               refused(Util::readStringlistFromFile(lines, path, 0, false)) &&
               refused(kovSubStrUtil::readStringlistFromFile(lines, path, 0)) && text == L"kept" && !buffer;
    };
    // The statement runs in a child process, so the memory limit does not reach the other tests.
    // Failed expectations in the child would not be reported here, hence the result travels as the
    // exit code, 0 for success. The empty pattern accepts any error output.
    EXPECT_EXIT(
        {
            tresk::testing::LimitAddressSpaceGrowth(512 << 20);
            std::_Exit(allRefuse(scratch.Path("huge.txt")) && allRefuse(scratch.Path("large.txt")) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
