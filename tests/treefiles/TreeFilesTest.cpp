// Tests of tree files and strings: CNode::WriteToFile and ReadFromFile, the
// scrambled form of names ending in x, and TreeItems' results and messages.
#include <tresk/treefiles/ExcRead.h>
#include <tresk/treefiles/Node.h>
#include <tresk/treefiles/TreeItems.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <tresk/core/files/TextFileCoding.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/dialogs/MessageBox.h>

#include "support/FileSizeLimit.h"
#include "support/HugeFiles.h"
#include "support/ScratchFolder.h"

namespace {

using tresk::testing::ScratchFolder;

// Writes a tree as indented text so that two trees can be compared in one step. The tests write
// trees to a scratch folder, check the bytes and read them back, either through CNode directly or
// through TreeItems. CNode returns null for a file it can't open or convert and throws CExcRead
// for malformed text; TreeItems turns both into a null root and, unless told to be silent, a
// message. A write that fails has to leave the old file as it was.
std::wstring Text(const CNode& node) {
    CString text;
    node.WriteToString(text, false, true, false, 0, L':');
    return text.Str();
}

// The text is taken by value because Scramble changes its argument in place.
std::string Scrambled(std::string bytes) {
    tresk::textfiles::Scramble(bytes);
    return bytes;
}

class TreeFiles : public ::testing::Test {
protected:
    TreeFiles() {
        // The value has a character outside ASCII, so the encodings give different bytes.
        tree.AddLeaf(L"Lang", L"D\xC4", true);
        tree.AddChild(L"Unit")->AddLeaf(L"mm", L"1:2", true);
        tree.SetName(L"Root");
    }

    CNode tree;
    ScratchFolder folder;
    // Sends message boxes to the sink, where the next member records them; no dialog opens and
    // waits for a click.
    tresk::ui::ScopedMessageBoxTarget toSink{tresk::ui::MessageBoxTarget::Sink};
    tresk::messages::CapturedMessages messages;
};

struct EncodingCase {
    bool unicode;
    unsigned int codePage;
    const char* start;  // the file's first bytes
};

// The first case writes one byte per character and no mark. Code pages 0 and 65001 with the
// Unicode flag give UTF-8 with a byte order mark, 3333 gives UTF-8 without one, and 0xFFFFFFFF
// gives UTF-16 with the low byte first.
TEST_F(TreeFiles, WritesInTheChosenEncodingAndReadsBack) {
    const EncodingCase cases[] = {
        {false, 0, "[Root]\r\n\tLang:D\xC4"},
        {true, 0, "\xEF\xBB\xBF[Root]"},
        {true, 65001, "\xEF\xBB\xBF[Root]"},
        {true, 3333, "[Root]\r\n\tLang:D\xC3\x84"},
        {true, 0xFFFFFFFF, "\xFF\xFE[\0R\0"},
    };
    for (const EncodingCase& test : cases) {
        const CString path = folder.Path("tree.txt");
        ASSERT_TRUE(tree.WriteToFile(path, false, true, test.unicode, test.codePage, L':')) << test.codePage;
        // The UTF-16 start contains NUL bytes, at the first of which length() would stop, so its
        // six bytes are counted by hand.
        const std::string start(test.start, test.codePage == 0xFFFFFFFF ? 6 : std::char_traits<char>::length(test.start));
        EXPECT_EQ(folder.Read("tree.txt").substr(0, start.size()), start) << test.codePage;
        bool isUnicode = !test.unicode;
        bool hasDoubleTab = false;
        // A file with a mark tells its own encoding. The one written with 3333 has none, so the
        // reader must be given the number and reports the file as not Unicode.
        std::unique_ptr<CNode> read(CNode::ReadFromFile(CFilePath(path), false, L':', &isUnicode, &hasDoubleTab,
                                                        test.codePage == 3333 ? 3333 : 0));
        ASSERT_NE(read, nullptr) << test.codePage;
        EXPECT_EQ(Text(*read), Text(tree)) << test.codePage;
        EXPECT_EQ(isUnicode, test.unicode && test.codePage != 3333) << test.codePage;
        // The leaf mm lies two levels deep, so its line starts with two tabs.
        EXPECT_TRUE(hasDoubleTab);
    }
    // The Unicode flag does not go with code page 1252: the call fails and creates no file.
    EXPECT_FALSE(tree.WriteToFile(folder.Path("bad.txt"), false, true, true, 1252, L':'));
    EXPECT_FALSE(folder.Exists("bad.txt"));
}

TEST_F(TreeFiles, WritesWithoutTabsAndWithTheCallersSeparator) {
    const CString path = folder.Path("tree.txt");
    ASSERT_TRUE(tree.WriteToFile(path, false, false, false, 0, L'|'));
    EXPECT_EQ(folder.Read("tree.txt"), "[Root]\r\nLang|D\xC4\r\n[Unit]\r\nmm|1:2\r\n[ENDE_Unit]\r\n[ENDE_Root]\r\n");
    bool hasDoubleTab = true;
    // The reader must get the separator used for writing. With '|' the colon in "1:2" is an
    // ordinary character.
    std::unique_ptr<CNode> read(CNode::ReadFromFile(CFilePath(path), false, L'|', nullptr, &hasDoubleTab, 0));
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(hasDoubleTab);
    EXPECT_EQ(read->GetLeaf(0u)->m_strName.Str(), L"Lang");
}

// The last letter of the file name decides, in either case: ppx and RegionX are unscrambled, while
// data.xml ends in l and is read as it stands, so its scrambled content is no tree.
TEST_F(TreeFiles, ReadsScrambledFilesWhoseNameEndsInX) {
    const std::string clear = "[Root]\r\nLang:DE\r\n[ENDE_Root]\r\n";
    for (const char* name : {"data.ppx", "Map_DEU.RegionX"}) {
        folder.Write(name, Scrambled(clear));
        // The pointer starts as a value that is not null and is never followed, so the check below
        // depends on the reader having set it.
        CNode* root = reinterpret_cast<CNode*>(1);
        ASSERT_TRUE(TreeItems::ReadFromFile(CFilePath(folder.Path(name)), root, true)) << name;
        EXPECT_EQ(root->GetStrValue(L"Lang", L"").Str(), L"DE") << name;
        delete root;
    }
    folder.Write("data.xml", Scrambled(clear));
    EXPECT_EQ(TreeItems::ReadFromFile(CFilePath(folder.Path("data.xml")), true), nullptr);
    folder.Write("plain.xml", clear);
    std::unique_ptr<CNode> plain(TreeItems::ReadFromFile(CFilePath(folder.Path("plain.xml")), true));
    ASSERT_NE(plain, nullptr);
    // What the scrambled writer writes, the reader of an x name reads.
    ASSERT_TRUE(tree.WriteToFile(folder.Path("tree.datx"), true, true, true, 0, L':'));
    std::unique_ptr<CNode> back(TreeItems::ReadFromFile(CFilePath(folder.Path("tree.datx")), true));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Text(*back), Text(tree));
    // The failed read of data.xml above was asked to be silent, so nothing may have been shown.
    EXPECT_TRUE(messages.Messages().empty());
}

// The file reader walks bytes, the string reader characters; both find the same tree.
TEST_F(TreeFiles, FileAndStringReadersAgree) {
    const std::wstring tabs(19, L'\t');
    // The texts mix lone \r and \n, a line without a separator, deep indentation, a missing last
    // line break and a no-break space, which is one character in the string but two bytes in the
    // file.
    const std::wstring texts[] = {
        L"[R]\r\nLang:DE\r\nLang\r\nv:a\rb\r\nv\rb\nv:\n[ENDE_R]\r\n",
        L"[R]\r\n" + tabs + L"v:1\r\n" + tabs + L"\t\x00A0w:\x00E4\r\n\t\t[C]\r\n\t\t[ENDE_C]\r\n[ENDE_R]",
        L"[R]\r\nv:x\r\n[ENDE_R]\r\n\x00A0",
    };
    for (const std::wstring& text : texts) {
        CNode* fromString = nullptr;
        ASSERT_TRUE(TreeItems::ReadFromString(text.c_str(), fromString, false));
        std::unique_ptr<CNode> expected(fromString);
        folder.Write("tree.txt", tresk::codepage::ToUtf8(text));
        std::unique_ptr<CNode> read(CNode::ReadFromFile(CFilePath(folder.Path("tree.txt")), false, L':', nullptr, 3333));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(Text(*read), Text(*expected));
    }
    // The text ends at its first NUL.
    folder.Write("nul.txt", std::string("[R]\r\nv:1\0\r\n[ENDE_R]\r\n", 22));
    // The end line lies behind the NUL, so the node is never closed.
    EXPECT_THROW(CNode::ReadFromFile(CFilePath(folder.Path("nul.txt")), false, L':', nullptr, 0), CExcRead);
}

// A tree whose file takes many write buffers, with a value longer than one.
TEST_F(TreeFiles, WritesLargeTreesInPiecesPlainAndScrambled) {
    CNode large(L"Large");
    for (int i = 0; i < 3000; ++i) {
        large.AddChild(L"Item")->AddLeaf(L"w\xE4rme", (std::to_wstring(i) + L":Heizk\xF6rper:\x20AC").c_str(), true);
    }
    // Each of the 300000 characters takes two bytes in UTF-8, which makes this one value 600000
    // bytes long.
    large.AddLeaf(L"long", std::wstring(300000, L'\xF6').c_str(), true);
    CString text;
    large.WriteToString(text, false, true, true, 0, L':');
    const std::string expected = "\xEF\xBB\xBF" + tresk::codepage::ToUtf8(text.View());

    ASSERT_TRUE(large.WriteToFile(folder.Path("large.txt"), false, true, true, 0, L':'));
    EXPECT_EQ(folder.Read("large.txt"), expected);
    ASSERT_TRUE(large.WriteToFile(folder.Path("large.txx"), true, true, true, 0, L':'));
    // Scrambling piece by piece must give the same bytes as scrambling the whole text at once,
    // wherever the buffers end.
    EXPECT_EQ(folder.Read("large.txx"), Scrambled(expected));
    std::unique_ptr<CNode> back(TreeItems::ReadFromFile(CFilePath(folder.Path("large.txx")), true));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(Text(*back), Text(large));
}

TEST_F(TreeFiles, WriteThatFailsHalfwayKeepsTheOldFile) {
    CNode large(L"Large");
    // Each line has nine characters besides its number, a tab and the line break included, so the
    // leaves alone take 268890 bytes, well over the limit below.
    for (int i = 0; i < 20000; ++i) large.AddLeaf(L"value", std::to_wstring(i).c_str(), true);
    folder.Write("tree.txt", "[Old]\r\n[ENDE_Old]\r\n");
    {
        // The limit holds for this block only, and the file is read back after it has ended.
        tresk::testing::FileSizeLimit limit(100000);
        EXPECT_FALSE(large.WriteToFile(folder.Path("tree.txt"), false, true, true, 0, L':'));
    }
    EXPECT_EQ(folder.Read("tree.txt"), "[Old]\r\n[ENDE_Old]\r\n");
    EXPECT_FALSE(large.WriteToFile(folder.Path("missing/tree.txt"), false, true, true, 0, L':'));
    // Only tree.txt may remain, so a failed write must also clear away anything it had begun.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Native()), std::filesystem::directory_iterator()),
              1);
}

// A chain of nested nodes whose indented text is too long for a string: the
// code pages that go through the whole text refuse it, and the old file
// stays.
TEST_F(TreeFiles, RefusesATextTooLongForAStringAndKeepsTheOldFile) {
    CNode deep(L"n");
    CNode* node = &deep;
    // The 65530 nodes are indented by 0 to 65529 tabs, once at the start and once at the end line.
    // With 15 more characters per node this makes 4295098320, just above 2^32, so a 32-bit count
    // would wrap round to 131024 and look harmless.
    for (int level = 1; level < 65530; ++level) node = node->AddChild(L"n");
    folder.Write("tree.txt", "[Old]\r\n[ENDE_Old]\r\n");
    EXPECT_FALSE(deep.WriteToFile(folder.Path("tree.txt"), false, true, true, 0xFFFFFFFF, L':'));
    EXPECT_EQ(folder.Read("tree.txt"), "[Old]\r\n[ENDE_Old]\r\n");
}

// A file too large for a text is refused before any of it is read: the
// child below may take no more than 512 MiB, far less than either file.
TEST_F(TreeFiles, HugeFilesAreRefusedBeforeTheyAreRead) {
    tresk::testing::MakeSparseFile(folder.Native("huge.txt"), tresk::testing::kTebibyte);
    tresk::testing::MakeSparseFile(folder.Native("large.txt"), 3 * tresk::testing::kGibibyte);
    const auto refused = [](const CFilePath& path) {
        CNode* root = nullptr;
        const bool read = TreeItems::ReadFromFile(path, root, true);
        // The order matters: the error code is read after the first call and before the second
        // one, which could change it.
        return !read && !root && GetLastError() == ERROR_NOT_ENOUGH_MEMORY &&
               !CNode::ReadFromFile(path, false, L':', nullptr, 65001);
    };
    // The address space limit can't be lifted for the running tests, so it is set in a child
    // process that ends with it. Exit code 0 means that both files were refused.
    EXPECT_EXIT(
        {
            tresk::testing::LimitAddressSpaceGrowth(512 << 20);
            std::_Exit(refused(CFilePath(folder.Path("huge.txt"))) && refused(CFilePath(folder.Path("large.txt"))) ? 0
                                                                                                                   : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(TreeFiles, PassesMalformedTextOnAsCExcRead) {
    folder.Write("bad.txt", "[A]\r\n[ENDE_B]\r\n");
    // Caught by hand and not with EXPECT_THROW, because the message is checked too. The
    // ADD_FAILURE line is reached only if nothing was thrown.
    try {
        CNode::ReadFromFile(CFilePath(folder.Path("bad.txt")), false, L':', nullptr, 0);
        ADD_FAILURE() << "no CExcRead";
    } catch (const CExcRead& error) {
        EXPECT_STREQ(error.m_message, L"Wrong ending node!");
    }
    // A missing file is no malformed text and gives null without an exception.
    EXPECT_EQ(CNode::ReadFromFile(CFilePath(folder.Path("missing.txt")), false, L':', nullptr, 0), nullptr);
}

// The root points to a live object before each call. A failed read must set the pointer to null
// without deleting that object, which is on the stack.
TEST_F(TreeFiles, FailedReadsNullTheRootAndShowTheError) {
    folder.Write("bad.txt", "[A]\r\nv:1");
    CNode old;
    CNode* root = &old;
    EXPECT_FALSE(TreeItems::ReadFromFile(CFilePath(folder.Path("bad.txt")), root, false));
    EXPECT_EQ(root, nullptr);
    root = &old;
    EXPECT_FALSE(TreeItems::ReadFromFile(CFilePath(folder.Path("missing.txt")), root, false));
    EXPECT_EQ(root, nullptr);
    root = &old;
    EXPECT_FALSE(TreeItems::ReadFromFile(CFilePath(folder.Path("missing.txt")), root, true));
    EXPECT_EQ(root, nullptr);
    const auto shown = messages.Messages();
    // Three reads failed, but the last was silent, so there are two messages.
    ASSERT_EQ(shown.size(), 2u);
    const std::wstring path = folder.Path().Str();
    EXPECT_EQ(shown[0].text.Str(),
              L"Fehler beim Lesen der Datei:\n" + path + L"bad.txt\nError: EOF reached before leaf complete!");
    // For a file that could not be opened the number of the system error follows the path; for
    // malformed text it is the parser's message.
    EXPECT_EQ(shown[1].text.Str(), L"Fehler beim Lesen der Datei:\n" + path + L"missing.txt\nError: 2");
    EXPECT_EQ(shown[0].type & MB_ICONMASK, MB_ICONERROR);
}

// The code page is refused in both directions. The write fails without touching the file that is
// already there.
TEST_F(TreeFiles, CodePageWithoutAConverterFailsTheRead) {
    folder.Write("tree.txt", "[R]\r\nv:1\r\n[ENDE_R]\r\n");
    EXPECT_EQ(CNode::ReadFromFile(CFilePath(folder.Path("tree.txt")), false, L':', nullptr, 12345), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(tree.WriteToFile(folder.Path("tree.txt"), false, true, false, 12345, L':'));
    EXPECT_EQ(folder.Read("tree.txt"), "[R]\r\nv:1\r\n[ENDE_R]\r\n");
}

// Names in start and end lines must match in case, so [ENDE_a] does not close [A].
TEST_F(TreeFiles, ReadsStringsAndNullsTheRootOnEveryFailure) {
    CNode* root = nullptr;
    ASSERT_TRUE(TreeItems::ReadFromString(L"[A]\r\nv:1\r\n[ENDE_A]\r\n", root, false));
    EXPECT_EQ(root->GetStrValue(L"v", L"").Str(), L"1");
    delete root;
    CNode old;
    root = &old;
    EXPECT_FALSE(TreeItems::ReadFromString(L"", root, false));
    EXPECT_EQ(root, nullptr);
    root = &old;
    EXPECT_FALSE(TreeItems::ReadFromString(L"[A]\r\n[ENDE_a]\r\n", root, false));
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(TreeItems::ReadFromString(L"x", true), nullptr);
    const auto shown = messages.Messages();
    // Of the three failures only the wrong ending is shown: the empty text fails without a
    // message, and the last call is silent. With no file involved, the message is the parser's
    // text alone.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text.Str(), L"Wrong ending node!");
    EXPECT_EQ(shown[0].type & MB_ICONMASK, MB_ICONERROR);
}

}  // namespace
