// Project-tree files: the byte form, scrambling, the encodings the reader
// takes, and a write that fails.
#include <tresk/treefiles/project/ProNodeBase.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/ScratchFolder.h"

namespace {

using namespace std::string_literals;
using Tree = std::unique_ptr<CProNodeBase>;

// The value mixes a character of two UTF-8 bytes with one of three, so the file tests notice a
// wrong encoding. The caller owns the tree.
Tree Sample() {
    auto root = std::make_unique<CProNodeBase>(L"P");
    root->AddAttr(L"Name", L"M\u00fcller \u20ac");
    root->AddChild(CString(L"C"));
    return root;
}

TEST(ProNodeFile, WritesAMarkTheTextAndAZeroByte) {
    tresk::testing::ScratchFolder folder;
    const Tree root = Sample();
    ASSERT_TRUE(root->WriteToFile(folder.Path("p.pri"), false, false));
    // The s suffix makes a std::string that keeps the final \0. A plain literal would end before
    // it, and the zero byte that closes the file would go unchecked.
    EXPECT_EQ(folder.Read("p.pri"),
              "\xEF\xBB\xBF[P]\r\nName:M\xC3\xBCller \xE2\x82\xAC\r\n[C]\r\n[ENDE_C]\r\n[ENDE_P]\r\n\0"s);
    const Tree back(CProNodeBase::ReadFromFile(folder.Path("p.pri"), false));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->findAttr(0)->m_strValue, CString(L"M\u00fcller \u20ac"));
}

TEST(ProNodeFile, AScrambledFileHidesItsMarkAndReadsBack) {
    tresk::testing::ScratchFolder folder;
    ASSERT_TRUE(Sample()->WriteToFile(folder.Path("p.pri"), true, true));
    // The byte-order mark is scrambled together with the text, so nothing can recognise the
    // encoding until the file is unscrambled. The reader has to be told with true.
    EXPECT_NE(folder.Read("p.pri").substr(0, 3), "\xEF\xBB\xBF");
    const Tree back(CProNodeBase::ReadFromFile(folder.Path("p.pri"), true));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->findAttr(0)->m_strValue, CString(L"M\u00fcller \u20ac"));
    EXPECT_EQ(back->NrOfChildren(), 1);
}

TEST(ProNodeFile, ReadsUtf16AndCodePage1252) {
    tresk::testing::ScratchFolder folder;
    // UTF-16 with the low byte first, announced by FF FE. There is neither a line break nor a zero
    // character behind the end tag, so the reader has to manage without both.
    folder.Write("w.pri", "\xFF\xFE[\0A\0]\0\r\0\n\0k\0:\0\xE4\0\r\0\n\0[\0E\0N\0D\0E\0_\0A\0]\0"s);
    // E4 80 followed by a line break is no valid UTF-8, and no mark is present, so the bytes are
    // taken as code page 1252. Whatever follows the zero byte is not read.
    folder.Write("a.pri", "[A]\r\nk:\xE4\x80\r\n[ENDE_A]\r\n\0ignored"s);
    const Tree wide(CProNodeBase::ReadFromFile(folder.Path("w.pri"), false));
    const Tree western(CProNodeBase::ReadFromFile(folder.Path("a.pri"), false));
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(western, nullptr);
    EXPECT_EQ(wide->findAttr(0)->m_strValue, CString(L"\u00e4"));
    EXPECT_EQ(western->findAttr(0)->m_strValue, CString(L"\u00e4\u20ac"));
    EXPECT_EQ(CProNodeBase::ReadFromFile(folder.Path("missing.pri"), false), nullptr);
}

TEST(ProNodeFile, AFailedWriteLeavesTheOldFile) {
    tresk::testing::ScratchFolder folder;
    folder.Write("p.pri", "old");
    // Read permission alone makes the write fail, while the test can still read the content
    // afterwards.
    std::filesystem::permissions(folder.Native("p.pri"), std::filesystem::perms::owner_read);
    EXPECT_FALSE(Sample()->WriteToFile(folder.Path("p.pri"), false, true));
    EXPECT_EQ(folder.Read("p.pri"), "old");
    // A missing folder is not created; the write reports failure.
    EXPECT_FALSE(Sample()->WriteToFile(folder.Path("missing/p.pri"), false, true));
}

}  // namespace
