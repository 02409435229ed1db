// The ASD format: the written text, the project-data layouts, compound
// lines, batches and items, and the files in both encodings.
#include <tresk/treefiles/asd/AsdFormat.h>

#include <gtest/gtest.h>

#include <string>

#include <tresk/platform/base/CodePage.h>
#include <tresk/treefiles/asd/AsdProjectData.h>

#include "support/ScratchFolder.h"

namespace {

CString Text(const CAsdFormat& asd) {
    CString text;
    asd.WriteToString(text);
    return text;
}

// Counting starts at 1 because the last line has no line feed after it; empty content therefore
// counts as one line.
int LineCount(const CString& content) {
    int lines = 1;
    for (const wchar_t c : content.View()) lines += c == L'\n';
    return lines;
}

// Returns the text between a section's start line and the line break before its end line. For a
// missing section both searches give -1, so Mid gets a negative count and has to yield an empty
// text.
CString Section(const CString& text, const wchar_t* name) {
    const CString start = CString(L"[") + name + L"]\r\n";
    const int from = text.Find(start.GetString()) + start.GetLength();
    const int to = text.Find((CString(L"\r\n[ENDE_") + name + L"]").GetString());
    return text.Mid(from, to - from);
}

TEST(AsdFormat, AnEmptyFormatWritesTheVersionLineAlone) {
    CAsdFormat asd;
    EXPECT_EQ(Text(asd), CString(L"VERSION 2.0\r\n"));
}

// The layout changes at 32 and 52 entries. Below 32 no content is written, which LineCount reports
// as 1; from 32 the section has 14 lines and from 52 it has 22.
TEST(AsdFormat, TheProjectDataLayoutFollowsTheEntryCount) {
    struct Case {
        int entries;
        int lines;
    };
    for (const Case& test : {Case{12, 1}, Case{32, 14}, Case{51, 14}, Case{52, 22}, Case{60, 22}}) {
        CAsdFormat asd;
        for (int i = 0; i < test.entries; ++i) asd.GetProjectData().Add(CString(L"P") + std::to_wstring(i).c_str());
        const CString content = Section(Text(asd), L"PROJEKTDATEN");
        EXPECT_EQ(LineCount(content), test.lines) << test.entries;
        if (test.entries < 32) {
            EXPECT_EQ(content, CString());
        }
        if (test.lines == 14) {
            EXPECT_EQ(content.Left(4), CString(L"P0\r\n"));
            // This holds for 51 entries as well as for 32: the 14-line layout ends at P31, and
            // later entries do not follow it.
            EXPECT_EQ(content.Right(15), CString(L"P28:P29:P30:P31"));
        }
    }
}

// The number of lines selects a layout, and the layout fixes the number of entries. Ten lines give
// the same 12 entries as six, and five lines are too few and give none, yet the read still reports
// success.
TEST(AsdFormat, ReadsOnlyTheLinesItsLayoutAllows) {
    struct Case {
        int lines;
        int entries;
    };
    for (const Case& test : {Case{14, 32}, Case{22, 52}, Case{6, 12}, Case{10, 12}, Case{5, 0}}) {
        CString text = L"VERSION 2.0\r\n[PROJEKTDATEN]\r\n";
        for (int line = 1; line <= test.lines; ++line) {
            text += CString(L"L") + std::to_wstring(line).c_str() + L"\r\n";
        }
        text += L"[ENDE_PROJEKTDATEN]\r\n";
        CAsdFormat asd;
        EXPECT_NE(asd.ReadFromString(text), 0);
        EXPECT_EQ(asd.GetProjectData().GetSize(), test.entries) << test.lines;
    }
}

// The full form is a:b-c/d. The colon appears once b, c or d has text, the dash belongs to b, and
// the slash stays even if c or d is empty, as in "A:12345/" and "A:/X". Splitting depends on these
// marks to return each entry to its place.
TEST(AsdFormat, CompoundLinesKeepTheirEntries) {
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        const wchar_t* c;
        const wchar_t* d;
        const wchar_t* line;
    };
    for (const Case& test : {Case{L"Street 1", L"D", L"12345", L"Town", L"Street 1:D-12345/Town"},
                             Case{L"12 Main St", L"D", L"12345", L"Town", L"12 Main St:D-12345/Town"},
                             Case{L"A", L"", L"", L"", L"A"}, Case{L"A", L"", L"12345", L"", L"A:12345/"},
                             Case{L"A", L"D", L"12345", L"", L"A:D-12345/"}, Case{L"A", L"", L"", L"X", L"A:/X"}}) {
        const CString line = tresk::asd::CompoundLine(test.a, test.b, test.c, test.d);
        EXPECT_EQ(line, CString(test.line));
        CString a, b, c, d;
        tresk::asd::SplitCompoundLine(line, a, b, c, d);
        EXPECT_EQ(a, CString(test.a)) << line.Str().size();
        EXPECT_EQ(b, CString(test.b));
        EXPECT_EQ(c, CString(test.c));
        EXPECT_EQ(d, CString(test.d));
    }
    CString a, b, c, d;
    // Without a colon, a line that begins with a number is split at the blank into c and d,
    // whereas plain "A" above went into a.
    tresk::asd::SplitCompoundLine(L"12345 X", a, b, c, d);
    EXPECT_EQ(a + L"|" + b + L"|" + c + L"|" + d, CString(L"||12345|X"));
}

TEST(AsdFormat, SectionsAndBatchesRoundTrip) {
    CAsdFormat asd;
    asd.m_strBemerkungen = L"line 1\r\nline 2";
    asd.m_strAnschText = L"Text";
    CArray<CNode*, CNode*> batches;
    batches.Add(new CNode(L"LOS"));
    Asd::SetName(batches[0], L"Los 1");
    CAsdItem item;
    item.key = L"A1";
    item.value = 2.0;
    item.text2 = L"Pipe";
    item.text3 = L"DN 20";
    item.number = 3;
    item.lines = L"line1\r\nline2";
    item.text6 = L"x";
    Asd::SetItem(batches[0]->AddLeaf(L"", L"", false), item);
    // SetBatchNodes takes the nodes over and leaves the caller's array empty, so the caller must
    // not go on using it to reach them.
    asd.SetBatchNodes(batches);
    EXPECT_EQ(batches.GetSize(), 0);

    const CString text = Text(asd);
    // The value 2.0 is written as "2.", the line break inside `lines` becomes '|', and the empty
    // text7 leaves no trailing separator.
    EXPECT_NE(text.Find(L"A1:2.:Pipe:DN 20:3:line1|line2:x\r\n"), -1);
    CAsdFormat back;
    ASSERT_NE(back.ReadFromString(text), 0);
    EXPECT_EQ(back.m_strBemerkungen, asd.m_strBemerkungen);
    EXPECT_EQ(back.m_strAnschAdr, CString());
    EXPECT_EQ(back.m_strAnschText, CString(L"Text"));
    ASSERT_EQ(back.GetBatchNodes().GetSize(), 1);
    EXPECT_EQ(Asd::GetName(back.GetBatchNodes()[0]), CString(L"Los 1"));
    CAsdItem read;
    // The key is stored as the leaf's name, which is why the item can be found by "A1" although
    // its leaf was added without one.
    ASSERT_EQ(Asd::GetItem(back.GetBatchNodes()[0]->FindLeaf(L"A1", nullptr, false), read), 1);
    EXPECT_EQ(read.value, 2.0);
    EXPECT_EQ(read.number, 3);
    EXPECT_EQ(read.lines, CString(L"line1\r\nline2"));
    EXPECT_EQ(read.text6, CString(L"x"));
    EXPECT_EQ(read.text7, CString());
    // A null leaf is answered with 0, so the result of a failed FindLeaf can be passed straight
    // in.
    EXPECT_EQ(Asd::GetItem(nullptr, read), 0);
}

TEST(AsdFormat, ReadsItemsWithAndWithoutTheirLastFields) {
    CLeaf full(L"A1", L"2,5:Pipe:DN 20:3:line1|line2:x:y", true);
    CLeaf shortItem(L"B", L"1.25:a:b:4:text", true);
    CAsdItem item;
    ASSERT_EQ(Asd::GetItem(&full, item), 1);
    // Both a comma and a point are accepted as decimal mark: "2,5" reads as 2.5.
    EXPECT_EQ(item.value, 2.5);
    EXPECT_EQ(item.text3, CString(L"DN 20"));
    EXPECT_EQ(item.lines, CString(L"line1\r\nline2"));
    EXPECT_EQ(item.text7, CString(L"y"));
    // The same `item` is used again on purpose: fields absent from the shorter record must be
    // emptied, or text6 would still hold the x of the first one.
    ASSERT_EQ(Asd::GetItem(&shortItem, item), 1);
    EXPECT_EQ(item.key, CString(L"B"));
    EXPECT_EQ(item.lines, CString(L"text"));
    EXPECT_EQ(item.text6, CString());
}

// An end line closes the innermost open LOS, not the outer one. The inner batch thus stays a child
// of the first, and two batches remain at the top level.
TEST(AsdFormat, BatchesInsideBatchesStayInside) {
    CAsdFormat asd;
    EXPECT_NE(asd.ReadFromString(L"VERSION 2.0\r\n[LOS]\r\nName:outer\r\n[LOS]\r\nName:inner\r\n[ENDE_LOS]\r\n"
                                 L"[ENDE_LOS]\r\n[LOS]\r\nName:second\r\n[ENDE_LOS]\r\n"),
              0);
    ASSERT_EQ(asd.GetBatchNodes().GetSize(), 2);
    EXPECT_EQ(Asd::GetName(asd.GetBatchNodes()[0]), CString(L"outer"));
    EXPECT_EQ(asd.GetBatchNodes()[0]->NrOfChildren(), 1u);
    EXPECT_EQ(Asd::GetName(asd.GetBatchNodes()[1]), CString(L"second"));
}

// A result of 0 does not mean that nothing was read: the address and the completed first batch are
// kept, and the unfinished second one is left out.
TEST(AsdFormat, ABatchWithoutItsEndFailsAndKeepsTheRest) {
    CAsdFormat asd;
    EXPECT_EQ(asd.ReadFromString(L"VERSION 2.0\r\n[ANSCHADR]\r\nAdr\r\n[ENDE_ANSCHADR]\r\n"
                                 L"[LOS]\r\nName:1\r\n[ENDE_LOS]\r\n"
                                 L"[LOS]\r\nName:2\r\n"),
              0);
    EXPECT_EQ(asd.m_strAnschAdr, CString(L"Adr"));
    EXPECT_EQ(asd.GetBatchNodes().GetSize(), 1);
}

TEST(AsdFormat, FilesReadBackInTheirEncoding) {
    tresk::testing::ScratchFolder folder;
    CAsdFormat asd;
    asd.m_strAnschAdr = L"M\u00fcller \u20ac";
    // The second argument selects the encoding: 1 writes UTF-8 with a byte order mark, 0 writes
    // code page 1252.
    ASSERT_NE(asd.WriteToFile(folder.Path("u.asd"), 1), 0);
    EXPECT_EQ(folder.Read("u.asd").substr(0, 3), "\xEF\xBB\xBF");
    // The ANSI form is code page 1252 whatever the process's ANSI code page.
    const UINT ansi = tresk::codepage::AnsiCodePage();
    // Code page 1251 has no ü and places the euro sign elsewhere, so a writer that followed the
    // process setting would not produce the bytes 0xFC and 0x80 expected below.
    tresk::codepage::SetAnsiCodePage(1251);
    const int written = asd.WriteToFile(folder.Path("a.asd"), 0);
    // The code page is restored before the result is asserted, because a failing ASSERT leaves the
    // test at once and would pass 1251 on to later tests.
    tresk::codepage::SetAnsiCodePage(ansi);
    ASSERT_NE(written, 0);
    EXPECT_NE(folder.Read("a.asd").find("M\xFCller \x80"), std::string::npos);
    for (const char* name : {"u.asd", "a.asd"}) {
        CAsdFormat back;
        // ReadFromFile is not told the encoding, so it has to work out from the file itself which
        // of the two forms it has.
        ASSERT_NE(back.ReadFromFile(folder.Path(name)), 0) << name;
        EXPECT_EQ(back.m_strAnschAdr, asd.m_strAnschAdr) << name;
    }
    CAsdFormat missing;
    EXPECT_EQ(missing.ReadFromFile(folder.Path("none.asd")), 0);
}

}  // namespace
