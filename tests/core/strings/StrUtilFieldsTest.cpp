// Tests of kovStrUtil's record-field functions and of the splitting of a
// separated text into an array.
#include <tresk/core/strings/StrUtil.h>

#include <gtest/gtest.h>

#include <climits>

#include <tresk/core/strings/SubStr.h>

namespace {

// A carriage return counts only together with a line feed behind it. The check looks at the start
// of the text, so the break in "x\n" is not seen.
TEST(StrUtilFields, NextIsBreakSeesLineFeedsAndCrLf) {
    EXPECT_TRUE(kovStrUtil::NextIsBreak(L"\nx"));
    EXPECT_TRUE(kovStrUtil::NextIsBreak(L"\r\nx"));
    EXPECT_FALSE(kovStrUtil::NextIsBreak(L"\rx"));
    EXPECT_FALSE(kovStrUtil::NextIsBreak(L"x\n"));
    EXPECT_FALSE(kovStrUtil::NextIsBreak(L""));
    EXPECT_FALSE(kovStrUtil::NextIsBreak(nullptr));
}

TEST(StrUtilFields, GetSubStrGivesUnescapedFieldsCountedFromOne) {
    struct Case {
        const wchar_t* record;
        LONG n;
        const wchar_t* field;
    } cases[] = {
        {L"a:b\u00AEc:d", 2, L"b:c"}, {L"a:b\u00AEc:d", 5, L""}, {L"a:b\u00AEc:d", 0, L""},
        {L"a:b\u00AEc:d", 3, L"d"},   {L"a:b\u00AEc:d", 1, L"a"}, {L"a:b:", 3, L""},
        {L"a:b:", 4, L""},            {L"", 1, L""},              {L"x&ny", 1, L"x\ny"},
        {L"\u2248Key:v", 1, L"Key"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kovStrUtil::GetSubStr(c.record, c.n, L':'), c.field) << c.record << " " << c.n;
    }
    EXPECT_EQ(kovStrUtil::GetSubStr(L"Kovena GmbH", 1, L' '), L"Kovena");
    // A separator string is matched as a whole and not character by character.
    EXPECT_EQ(kovStrUtil::GetSubStr(L"a<>b<>c", 2, L"<>"), L"b");
    EXPECT_EQ(kovStrUtil::GetSubStr(nullptr, 1, L':'), L"");
}

// Missing fields are added empty: field 4 of "a:b" needs two more separators, giving "a:b::x". A
// separator inside the new value is stored as U+00AE, which GetSubStr turns back. The other fields
// keep their escapes, as "a&r" shows. Number 0 sets no field, but a leading U+2248 is still
// dropped. A null value empties the field.
TEST(StrUtilFields, SetSubStrReplacesOneFieldAndPadsMissingOnes) {
    struct Case {
        const wchar_t* record;
        LONG n;
        const wchar_t* value;
        const wchar_t* result;
    } cases[] = {
        {L"a:b", 4, L"x", L"a:b::x"},
        {L"a:b:c", 2, L"x", L"a:x:c"},
        {L"a:b:c", 1, L"x:y", L"x\u00AEy:b:c"},
        {L"a:b:", 1, L"x", L"x:b:"},
        {L"", 1, L"x", L"x"},
        {L"", 0, L"x", L""},
        {L"a&r:b", 0, L"x", L"a&r:b"},
        {L"\u2248a:b", 0, L"x", L"a:b"},
        {L"a:b", 2, nullptr, L"a:"},
    };
    for (const Case& c : cases) {
        CString record = c.record;
        kovStrUtil::SetSubStr(record, c.n, L':', c.value);
        EXPECT_EQ(record, c.result) << c.record << " " << c.n;
    }
    CString record = L"a<>b";
    kovStrUtil::SetSubStr(record, 3, L"<>", L"c");
    EXPECT_EQ(record, L"a<>b<>c");
}

// Padding up to a field beyond the end of the write buffer stops where the
// buffer is full: the record is cut there, as any overlong record is.
TEST(StrUtilFields, SetSubStrOfAFieldBeyondTheBufferFillsItAndReturns) {
    CString record = L"a:b";
    kovStrUtil::SetSubStr(record, INT_MAX, L':', L"x");
    // One element of the buffer is needed for the terminator, so the record ends one character
    // short of the maximum.
    ASSERT_EQ(record.GetLength(), static_cast<int>(tresk::records::kMaxRecordLength) - 1);
    EXPECT_EQ(record.Left(4), L"a:b:");
    // Everything from index 3 on is padding; the value "x" no longer found room.
    EXPECT_EQ(record.Mid(3).SpanIncluding(L":").GetLength(), record.GetLength() - 3);

    // With an empty separator string the empty fields take no room at all.
    record = L"ab";
    // The padding cannot fill the buffer here, so the value is still appended, and the call must
    // return in spite of the huge field number.
    kovStrUtil::SetSubStr(record, INT_MAX, L"", L"x");
    EXPECT_EQ(record, L"abx");

    // A field in the middle of a long padding still gets its value.
    record = L"a";
    kovStrUtil::SetSubStr(record, 1000, L';', L"x");
    // Field 1000 has 999 separators before it, all of them behind the "a" of field 1.
    EXPECT_EQ(record, CString(L"a") + CString(L';', 999) + L"x");
}

TEST(StrUtilFields, SetSubStrLeavesNoReadingOnTheOldText) {
    CString record = L"a:b";
    kovStrUtil::SetSubStr(record, 1, L':', L"x");
    CString field = L"kept";
    // A later Get must not go on through the old "a:b". It returns false and empties the text
    // passed to it.
    EXPECT_FALSE(kovSubStrUtil::Get(field));
    EXPECT_EQ(field, L"");
}

TEST(StrUtilFields, SeparatedStringToArraySplitsAMillionSeparators) {
    const int count = 1000000;
    CString text;
    // Each step puts the separator first, so the text starts with an empty piece and splits into
    // one piece more than there are separators. The last index, 999999, is odd, which makes the
    // last piece "b".
    for (int i = 0; i < count; ++i) text += i % 2 ? L";b" : L";a";
    CStringArray pieces;
    kovStrUtil::separatedStringToArray(L";", text, pieces);
    ASSERT_EQ(pieces.GetSize(), count + 1);
    EXPECT_EQ(pieces[0], L"");
    EXPECT_EQ(pieces[1], L"a");
    EXPECT_EQ(pieces[count], L"b");
}

// The empty piece behind a closing separator is dropped, but just that one: "a;;" gives "a" and
// one empty piece. Empty text gives no piece at all, and an empty separator leaves the text whole.
TEST(StrUtilFields, SeparatedStringToArrayKeepsInnerEmptyPieces) {
    struct Case {
        const wchar_t* separator;
        const wchar_t* text;
        std::vector<const wchar_t*> pieces;
    } cases[] = {
        {L", ", L"x, y, , z, ", {L"x", L"y", L"", L"z"}},
        {L";", L";a", {L"", L"a"}},
        {L";", L"a;;", {L"a", L""}},
        {L";", L"", {}},
        {L";", L"abc", {L"abc"}},
        {L"", L"abc", {L"abc"}},
    };
    for (const Case& c : cases) {
        CStringArray pieces;
        // The entry already there must survive, since the function appends. The expected pieces
        // therefore start at index 1.
        pieces.Add(L"first");
        kovStrUtil::separatedStringToArray(c.separator, c.text, pieces);
        // The size is asserted because the loop below indexes the array up to the expected count.
        ASSERT_EQ(pieces.GetSize(), static_cast<INT_PTR>(c.pieces.size() + 1)) << c.text;
        EXPECT_EQ(pieces[0], L"first");
        for (std::size_t i = 0; i < c.pieces.size(); ++i) EXPECT_EQ(pieces[i + 1], c.pieces[i]) << c.text;
    }
}

}  // namespace
