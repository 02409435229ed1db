// Tests of kovStrUtil's search, comparison, replacement, sub-string and
// numeric-filter functions.
#include <tresk/core/strings/StrUtil.h>

#include <gtest/gtest.h>

namespace {

TEST(StrUtil, IsEmptyAndGetLastChar) {
    EXPECT_TRUE(kovStrUtil::IsEmpty(nullptr));
    EXPECT_TRUE(kovStrUtil::IsEmpty(L""));
    EXPECT_FALSE(kovStrUtil::IsEmpty(L" "));
    // An empty string has no last character; the result is then the null character.
    EXPECT_EQ(kovStrUtil::GetLastChar(CString()), L'\0');
    EXPECT_EQ(kovStrUtil::GetLastChar(CString(L"abc")), L'c');
}

// An empty or null part counts as neither beginning nor end, unlike in ContainsNoCase, which finds
// empty text in "abc". Without regard to case, umlauts fold as well. A part longer than the text
// cannot match, and a text both begins and ends with itself.
TEST(StrUtil, BeginsWithAndEndsWith) {
    struct Case {
        const wchar_t* text;
        const wchar_t* part;
        bool caseSensitive;
        bool begins;
        bool ends;
    } cases[] = {
        {L"Abcd", L"ab", false, true, false},
        {L"Abcd", L"ab", true, false, false},
        {L"Abcd", L"CD", false, false, true},
        {L"\u00C4rger", L"\u00E4r", false, true, false},
        {L"abc", L"", false, false, false},
        {L"abc", nullptr, true, false, false},
        {L"ab", L"abc", false, false, false},
        {nullptr, L"a", false, false, false},
        {L"abc", L"abc", true, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kovStrUtil::BeginsWith(c.text, c.part, c.caseSensitive), c.begins) << c.text << " " << c.part;
        EXPECT_EQ(kovStrUtil::EndsWith(c.text, c.part, c.caseSensitive), c.ends) << c.text << " " << c.part;
    }
}

// Folding goes character by character, so U+00DF matches itself but not "SS". Umlauts and the
// Cyrillic letters shown are folded, while Greek alpha and the pair U+0178 and U+00FF are not. The
// signs U+00D7 and U+00F7 lie 0x20 apart, like the upper and lower case letters around them, and
// are taken as equal.
TEST(StrUtil, FindNoCaseFoldsOnlyItsOwnRanges) {
    struct Case {
        const wchar_t* text;
        const wchar_t* find;
        int index;  // -1: not found
    } cases[] = {
        {L"Der \u00C4RGER", L"\u00E4rger", 4},
        {L"STRASSE", L"stra\u00DFe", -1},
        {L"\u00DF", L"\u00DF", 0},
        {L"\u0178", L"\u00FF", -1},
        {L"a\u00D7b", L"\u00F7", 1},
        {L"\u041C\u041E\u0421\u041A\u0412\u0410", L"\u043C\u043E\u0441", 0},
        {L"\u0391", L"\u03B1", -1},
        {L"ab", L"abc", -1},
        {L"abc", L"", 0},
        {L"\\BIN\\", L"\\bin\\", 0},
        {L"xx\\Bin\\Release", L"\\BIN\\", 2},
    };
    for (const Case& c : cases) {
        const wchar_t* hit = kovStrUtil::FindNoCase(c.text, c.find);
        // The function returns a pointer into the searched text; its distance from the start is
        // the index.
        EXPECT_EQ(hit ? static_cast<int>(hit - c.text) : -1, c.index) << c.text << " " << c.find;
    }
    EXPECT_EQ(kovStrUtil::FindNoCase(nullptr, L"a"), nullptr);
    EXPECT_EQ(kovStrUtil::FindNoCase(L"a", nullptr), nullptr);
    EXPECT_TRUE(kovStrUtil::ContainsNoCase(L"abc", L""));
    EXPECT_TRUE(kovStrUtil::ContainsNoCase(L"abc", L"BC"));
    // A null text does not contain even the empty text, although any real text does.
    EXPECT_FALSE(kovStrUtil::ContainsNoCase(nullptr, L""));
}

TEST(StrUtil, FindIndexNoCaseSearchesFromTheStart) {
    const CString text = L"abcABC";
    // The result counts from the start of the whole text and not from the start position:
    // searching from 1 skips the hit at 0 and gives 3.
    EXPECT_EQ(kovStrUtil::FindIndexNoCase(text, L"abc", 1), 3);
    EXPECT_EQ(kovStrUtil::FindIndexNoCase(text, L"abc", 0), 0);
    EXPECT_EQ(kovStrUtil::FindIndexNoCase(text, L"abc", -1), -1);
    // The text has six characters. A start of 6 is still valid and finds just the empty text
    // there, while 7 and negative starts find nothing.
    EXPECT_EQ(kovStrUtil::FindIndexNoCase(text, L"abc", 7), -1);
    EXPECT_EQ(kovStrUtil::FindIndexNoCase(text, L"c", 6), -1);
    EXPECT_EQ(kovStrUtil::FindIndexNoCase(text, L"", 6), 6);
    EXPECT_EQ(kovStrUtil::FindIndexNoCase(text, nullptr, 0), -1);
}

// The results are those of a comparison that reads numbers from the first differing character on.
// "Item9" and "Item10" leave 9 against 10. "x101" and "x12" leave "01" against "2", so "x101"
// comes first. "a01x" and "a1y" leave "01" against "1", which are equal, and the letters behind
// them no longer count. Other characters go by their code, so "B" comes before "a".
TEST(StrUtil, CompareAlphaNumericalComparesNumbersByValue) {
    struct Case {
        const wchar_t* a;
        const wchar_t* b;
        int order;
    } cases[] = {
        {L"Item9", L"Item10", -1},
        {L"Item12", L"Item13", -1},
        {L"x101", L"x12", -1},
        {L"a01x", L"a1y", 0},
        {L"abc", L"abcd", -1},
        {L"B", L"a", -1},
        {L"abc", L"abc", 0},
        {L"", L"", 0},
        {L"b", L"a", 1},
        {L"Item10", L"Item9", 1},
        {L"n12345678901234567890", L"n12345678901234567891", -1},
        {L"n99999999999", L"n9999999999", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kovStrUtil::CompareAlphaNumerical(c.a, c.b), c.order) << c.a << " " << c.b;
    }
}

// The search resumes behind each replacement: in "aaa" every "a" becomes "aa" once, which makes
// six characters and a count of 3. An empty replacement deletes the hits, but a null one changes
// nothing and gives 0, as do an empty and a null search text.
TEST(StrUtil, ReplaceNoCaseNeverSearchesItsReplacements) {
    struct Case {
        const wchar_t* text;
        const wchar_t* find;
        const wchar_t* replacement;
        const wchar_t* result;
        int count;
    } cases[] = {
        {L"aXa", L"a", L"ba", L"baXba", 2},
        {L"Abc abc", L"ABC", L"x", L"x x", 2},
        {L"aaa", L"a", L"aa", L"aaaaaa", 3},
        {L"\u00C4\u00E4", L"\u00E4", L"", L"", 2},
        {L"abc", L"", L"x", L"abc", 0},
        {L"abc", nullptr, L"x", L"abc", 0},
        {L"abc", L"b", nullptr, L"abc", 0},
        {L"abc", L"d", L"x", L"abc", 0},
    };
    for (const Case& c : cases) {
        CString text = c.text;
        EXPECT_EQ(kovStrUtil::ReplaceNoCase(text, c.find, c.replacement), c.count) << c.text;
        EXPECT_EQ(text, c.result) << c.text;
    }
}

TEST(StrUtil, GetReplacedTextHonoursTheCaseFlag) {
    const CString text = L"v20 V20";
    EXPECT_EQ(kovStrUtil::GetReplacedText(text, L"v20", L"v19", true), L"v19 V20");
    EXPECT_EQ(kovStrUtil::GetReplacedText(text, L"v20", L"v19", false), L"v19 v19");
    // The result is a new string; the source must stay as it was.
    EXPECT_EQ(text, L"v20 V20");
}

TEST(StrUtil, SubStringsAroundACharacter) {
    const CString path = L"a\\b\\c";
    EXPECT_EQ(kovStrUtil::SubStrLeftFromFirstOccurence(path, L'\\'), L"a");
    EXPECT_EQ(kovStrUtil::SubStrLeftFromLastOccurence(path, L'\\'), L"a\\b");
    EXPECT_EQ(kovStrUtil::SubStrRightFromFirstOccurence(path, L'\\'), L"b\\c");
    EXPECT_EQ(kovStrUtil::SubStrRightFromLastOccurence(path, L'\\'), L"c");
    // If the character does not occur, the functions for the left part give empty text, but those
    // for the right part give the whole text. Callers cannot tell the latter from a hit by its
    // being empty.
    EXPECT_EQ(kovStrUtil::SubStrLeftFromFirstOccurence(path, L'/'), L"");
    EXPECT_EQ(kovStrUtil::SubStrLeftFromLastOccurence(path, L'/'), L"");
    EXPECT_EQ(kovStrUtil::SubStrRightFromFirstOccurence(path, L'/'), path);
    EXPECT_EQ(kovStrUtil::SubStrRightFromLastOccurence(path, L'/'), path);
}

TEST(StrUtil, NumericFilters) {
    // A comma is turned into a point, and existing points stay, so the result can hold two points
    // and need not be a readable number.
    EXPECT_EQ(kovStrUtil::removeAllNonNumeric(L"-1.234,5 mm"), L"-1.234.5");
    // Digits on both sides of a removed character move together: "100/2" becomes "1002".
    EXPECT_EQ(kovStrUtil::removeAllNonNumeric(L"DN 100/2"), L"1002");
    // This is not the exact counterpart of the filter above: digits, minus signs and points are
    // removed, but the comma is kept.
    EXPECT_EQ(kovStrUtil::removeAllNumeric(L"DN 100/2,5"), L"DN /,");
    EXPECT_EQ(kovStrUtil::removeAllNumeric(L"-.0123456789"), L"");
}

TEST(StrUtil, TranslateDecoratedNameRewritesInOrder) {
    // Two changes meet in one place: "PB" becomes "PEB" and the "D" behind it "_W". Since the
    // rules work on each other's results, changing their order can change the name that comes out.
    EXPECT_EQ(kovStrUtil::translateDecoratedName(L"?f@@YAXPBD@Z"), CStringA("?f@@YAXPEB_W@Z"));
    EXPECT_EQ(kovStrUtil::translateDecoratedName(L"?g@@YAXAAVCString@@PAV1@@Z"),
              CStringA("?g@@YAXAEAVCString@@PEAV1@@Z"));
    // A name already written with "PB_W" ends up as "PEB_W" too.
    EXPECT_EQ(kovStrUtil::translateDecoratedName(L"?h@@QBEPB_WXZ"), CStringA("?h@@QBEPEB_WXZ"));
    EXPECT_EQ(kovStrUtil::translateDecoratedName(L"$StrTraitMFC@D@"), CStringA("$StrTraitMFC_DLL@_W@"));
    // The rules replace plain text wherever it occurs; even this fragment, which is no complete
    // name, has its "AB" turned into "AEB".
    EXPECT_EQ(kovStrUtil::translateDecoratedName(L"HABH"), CStringA("HAEBH"));
}

// The last character alone decides. From "a" to "y" it moves on by one letter, so "Pos" becomes
// "Pot". Behind "z", a digit or a capital letter an "a" is appended instead, so there is no carry:
// "z" becomes "za" and not "aa". Null is treated like empty text.
TEST(StrUtil, IncStrGivesTheNextNameOfTheSeries) {
    struct Case {
        const wchar_t* text;
        const wchar_t* next;
    } cases[] = {
        {L"", L"a"}, {L"a", L"b"}, {L"y", L"z"}, {L"z", L"za"}, {L"Pos", L"Pot"}, {L"X1", L"X1a"}, {L"A", L"Aa"},
    };
    for (const Case& c : cases) EXPECT_EQ(kovStrUtil::IncStr(c.text), c.next) << c.text;
    EXPECT_EQ(kovStrUtil::IncStr(nullptr), L"a");
}

}  // namespace
