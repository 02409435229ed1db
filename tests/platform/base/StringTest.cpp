// Tests of CString and CStringA: the framework's clamping and search rules,
// tokenizing, trimming, the buffer protocol, case and width conversions.
#include <tresk/platform/base/String.h>

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <functional>
#include <vector>

namespace {

// Pins down what CString and CStringA do with ordinary, out-of-range, empty and null arguments.
// Several tests walk a table whose rows pair a result, or a lambda that changes a string, with the
// expected text. Where rows change a string, each starts from a fresh copy, so no row depends on
// the one before. Other tests run calls in sequence on one string, and there the order of the
// lines matters, because each expectation builds on the text left by the last call.
TEST(String, ClampsExtractionArguments) {
    const CString text(L"abcdef");
    // A negative start becomes 0 before the count applies, so Mid(-2, 3) gives "abc" and not "a".
    // A count past the end is cut, so Mid(4, 10) gives "ef", and a negative count gives empty
    // text.
    const struct {
        CString result;
        const wchar_t* expected;
    } cases[] = {
        {text.Mid(2), L"cdef"},    {text.Mid(-3), L"abcdef"},    {text.Mid(9), L""},
        {text.Mid(2, 3), L"cde"},  {text.Mid(4, 10), L"ef"},     {text.Mid(-2, 3), L"abc"},
        {text.Mid(1, -1), L""},    {text.Mid(6, 1), L""},        {text.Left(2), L"ab"},
        {text.Left(-1), L""},      {text.Left(99), L"abcdef"},   {text.Right(2), L"ef"},
        {text.Right(-1), L""},     {text.Right(99), L"abcdef"},
    };
    // The loop variable must stay a reference into the array, since its address minus the start of
    // the array is the row number printed on failure.
    for (const auto& c : cases) EXPECT_EQ(c.result, c.expected) << (&c - cases);
}

TEST(String, ClampsDeleteAndInsert) {
    // Each change returns the length after the call, even when nothing changed. Delete(-5, 2)
    // moves the start to 0 but still removes two characters, giving "cdef", while an insert
    // position past the end appends.
    const struct {
        std::function<int(CString&)> change;
        const wchar_t* expected;
    } cases[] = {
        {[](CString& s) { return s.Delete(1, 2); }, L"adef"},
        {[](CString& s) { return s.Delete(-5, 2); }, L"cdef"},
        {[](CString& s) { return s.Delete(4, 10); }, L"abcd"},
        {[](CString& s) { return s.Delete(10, 1); }, L"abcdef"},
        {[](CString& s) { return s.Delete(2, -1); }, L"abcdef"},
        {[](CString& s) { return s.Delete(0); }, L"bcdef"},
        {[](CString& s) { return s.Insert(2, L"XY"); }, L"abXYcdef"},
        {[](CString& s) { return s.Insert(-4, L'X'); }, L"Xabcdef"},
        {[](CString& s) { return s.Insert(40, L'X'); }, L"abcdefX"},
        {[](CString& s) { return s.Insert(3, static_cast<const wchar_t*>(nullptr)); }, L"abcdef"},
    };
    for (const auto& c : cases) {
        CString text(L"abcdef");
        const int length = c.change(text);
        EXPECT_EQ(length, text.GetLength()) << (&c - cases);
        EXPECT_EQ(text, c.expected) << (&c - cases);
    }
}

TEST(String, FindsWithBadStartsAsTheFrameworkDoes) {
    const CString text(L"abcabc");
    EXPECT_EQ(text.Find(L'b'), 1);
    EXPECT_EQ(text.Find(L'b', 2), 4);
    // Unlike Mid, Find does not move a negative start to 0 but reports that nothing was found.
    EXPECT_EQ(text.Find(L'b', -1), -1);
    EXPECT_EQ(text.Find(L'b', 6), -1);
    EXPECT_EQ(text.Find(L"bc", 2), 4);
    EXPECT_EQ(text.Find(L"bc", -1), -1);
    EXPECT_EQ(text.Find(L"bc", 7), -1);
    // A start equal to the length is still valid when searching for a text, so the empty text is
    // found at 6, while 7 lies outside.
    EXPECT_EQ(text.Find(L"", 6), 6);
    EXPECT_EQ(text.Find(L"", 7), -1);
    EXPECT_EQ(text.Find(static_cast<const wchar_t*>(nullptr)), -1);
    EXPECT_EQ(text.ReverseFind(L'a'), 3);
    EXPECT_EQ(text.ReverseFind(L'z'), -1);
    // The result is the first position holding any character of the set, so the absent x does not
    // matter and c is found at 2.
    EXPECT_EQ(text.FindOneOf(L"xc"), 2);
    EXPECT_EQ(text.FindOneOf(L"xyz"), -1);
    EXPECT_EQ(text.FindOneOf(L""), -1);
    EXPECT_EQ(CString().Find(L'a'), -1);
}

TEST(String, ReplacesAndCounts) {
    CString text(L"aaa-aaa");
    // Matches do not overlap, and text already replaced is not searched again: in each "aaa" the
    // first two letters become b and the third stays, which makes two replacements.
    EXPECT_EQ(text.Replace(L"aa", L"b"), 2);
    EXPECT_EQ(text, L"ba-ba");
    EXPECT_EQ(text.Replace(L"", L"x"), 0);
    EXPECT_EQ(text.Replace(static_cast<const wchar_t*>(nullptr), L"x"), 0);
    EXPECT_EQ(text.Replace(L"zz", L"x"), 0);
    EXPECT_EQ(text, L"ba-ba");
    // A null replacement acts as empty text and deletes the matches, whereas a null search text
    // above changes nothing.
    EXPECT_EQ(text.Replace(L"a", static_cast<const wchar_t*>(nullptr)), 2);
    EXPECT_EQ(text, L"b-b");
    EXPECT_EQ(text.Replace(L'b', L'c'), 2);
    EXPECT_EQ(text, L"c-c");
    // Replacing a character by itself counts as 0, although c occurs twice.
    EXPECT_EQ(text.Replace(L'c', L'c'), 0);
    EXPECT_EQ(text.Remove(L'c'), 2);
    EXPECT_EQ(text, L"-");
    EXPECT_EQ(text.Remove(L'c'), 0);
}

std::vector<CString> Tokens(const CString& text, const wchar_t* delimiters, int start, int& end) {
    std::vector<CString> tokens;
    // Tokenize sets start to -1 only on the call that finds no further token, so the check has to
    // come after each call and before its result is stored.
    for (CString token = text.Tokenize(delimiters, start); start != -1; token = text.Tokenize(delimiters, start)) {
        tokens.push_back(token);
        // Keeps a Tokenize that never reaches its end state from hanging the test; end is then not
        // -1 and the caller's check fails.
        if (tokens.size() > 10) break;
    }
    end = start;
    return tokens;
}

TEST(String, TokenizesUntilTheEndState) {
    // Runs of delimiters give no empty tokens. With an empty or null set the rest of the text is
    // one token, so start 3 in "ab cd" gives "cd". A start that is negative, at the end or past it
    // gives no tokens.
    const struct {
        const wchar_t* text;
        const wchar_t* delimiters;
        int start;
        std::vector<CString> expected;
    } cases[] = {
        {L"a,b;;c", L",;", 0, {L"a", L"b", L"c"}},
        {L";;a;;", L";", 0, {L"a"}},
        {L";;;", L";", 0, {}},
        {L"", L";", 0, {}},
        {L"ab cd", L" ", 1, {L"b", L"cd"}},
        {L"ab cd", L" ", 5, {}},
        {L"ab cd", L" ", 9, {}},
        {L"ab cd", L" ", -1, {}},
        {L"ab cd", L"", 0, {L"ab cd"}},
        {L"ab cd", nullptr, 3, {L"cd"}},
    };
    for (const auto& c : cases) {
        int end = 0;
        EXPECT_EQ(Tokens(c.text, c.delimiters, c.start, end), c.expected) << (&c - cases);
        EXPECT_EQ(end, -1);
    }
    const CString text(L"x,y");
    int start = 0;
    EXPECT_EQ(text.Tokenize(L",", start), L"x");
    EXPECT_EQ(start, 2);
    EXPECT_EQ(text.Tokenize(L",", start), L"y");
    // After the last token start is 4, one past the length of 3, as if another delimiter had
    // followed. The end therefore shows only on the next call, which returns empty text and sets
    // -1.
    EXPECT_EQ(start, 4);
    EXPECT_EQ(text.Tokenize(L",", start), L"");
    EXPECT_EQ(start, -1);
}

TEST(String, Trims) {
    // Without an argument, trimming also takes the no-break space \x00A0. A given set replaces the
    // white space, and an empty set trims nothing. TrimRight(L"x-") on "x.-x" drops x and then the
    // dash, and stops at the dot.
    const struct {
        std::function<void(CString&)> trim;
        const wchar_t* expected;
    } cases[] = {
        {[](CString& s) { s.Trim(); }, L"x.-x"},
        {[](CString& s) { s.TrimLeft(); }, L"x.-x \t\r\n\x00A0"},
        {[](CString& s) { s.TrimRight(); }, L" \t\nx.-x"},
        {[](CString& s) { s.Trim().Trim(L'x'); }, L".-"},
        {[](CString& s) { s.Trim().TrimLeft(L"x."); }, L"-x"},
        {[](CString& s) { s.Trim().TrimRight(L"x-"); }, L"x."},
        {[](CString& s) { s.Trim(L""); }, L" \t\nx.-x \t\r\n\x00A0"},
        {[](CString& s) { s.Trim(L" \t\nx\r\x00A0"); }, L".-"},
    };
    for (const auto& c : cases) {
        CString text(L" \t\nx.-x \t\r\n\x00A0");
        c.trim(text);
        EXPECT_EQ(text, c.expected) << (&c - cases);
    }
    CString blank(L"  \t ");
    EXPECT_TRUE(blank.Trim().IsEmpty());
    // The literal is split after \xA0 because the following a would otherwise be read as a further
    // hex digit.
    CStringA narrow(" \xA0" "a\t");
    EXPECT_EQ(narrow.Trim(), "a");
}

TEST(String, SpansIncludingAndExcluding) {
    const CString text(L"1234abc");
    EXPECT_EQ(text.SpanIncluding(L"0123456789"), L"1234");
    EXPECT_EQ(text.SpanIncluding(L"abc"), L"");
    EXPECT_EQ(text.SpanIncluding(L""), L"");
    // The span ends at the first character found in the set, whatever the order of the set: b
    // comes before c in the text, so "1234a" is left. With an empty set nothing ends it, and the
    // whole text is returned.
    EXPECT_EQ(text.SpanExcluding(L"cb"), L"1234a");
    EXPECT_EQ(text.SpanExcluding(L"xyz"), L"1234abc");
    EXPECT_EQ(text.SpanExcluding(L""), L"1234abc");
}

TEST(String, TakesLengthFromReleasedBuffer) {
    CString text(L"ab");
    wchar_t* buffer = text.GetBuffer(10);
    wcscpy(buffer, L"hello");
    // Without a length, ReleaseBuffer measures the text up to its terminator, so the caller must
    // have written one.
    text.ReleaseBuffer();
    EXPECT_EQ(text, L"hello");
    EXPECT_EQ(text.GetLength(), 5);

    buffer = text.GetBuffer(10);
    wcscpy(buffer, L"abcdefgh");
    // An explicit length cuts the text to 3 characters, although 8 were written.
    text.ReleaseBuffer(3);
    EXPECT_EQ(text, L"abc");

    CStringA narrow;
    char* bytes = narrow.GetBufferSetLength(4);
    std::memcpy(bytes, "wxyz", 4);
    // The four bytes were copied without a terminator, so the length has to be passed.
    narrow.ReleaseBuffer(4);
    EXPECT_EQ(narrow, "wxyz");

    CString untouched(L"keep");
    // Asking for more room must carry the old text and its terminator along, since the release
    // measures whatever is in the buffer.
    untouched.GetBuffer(100);
    untouched.ReleaseBuffer();
    EXPECT_EQ(untouched, L"keep");
}

TEST(String, ComparesWithoutRegardToCase) {
    EXPECT_EQ(CString(L"\x00C4pfel").CompareNoCase(L"\x00E4PFEL"), 0);
    EXPECT_EQ(CString(L"\x0391\x0398\x0397\x039D\x0391").CompareNoCase(L"\x03B1\x03B8\x03B7\x03BD\x03B1"), 0);
    EXPECT_EQ(CString(L"\x041A\x0418\x0415\x0412").CompareNoCase(L"\x043A\x0438\x0435\x0432"), 0);
    // The order is taken after case folding. By plain character codes B (0x42) would come before a
    // (0x61) and the result would be positive.
    EXPECT_LT(CString(L"apfel").CompareNoCase(L"BIRNE"), 0);
    EXPECT_GT(CString(L"apfel").Compare(L"Apfel"), 0);
    EXPECT_EQ(CStringA("\xC4" "RGER").CompareNoCase("\xE4rger"), 0);
}

TEST(String, ChangesCaseLeavingSharpSAlone) {
    // Both small sigmas, \x03C3 and \x03C2, share the capital \x03A3, so lowering gives \x03C3
    // twice and does not restore the first text.
    CString wide(L"Stra\x00DF" L"e \x00E4 \x03C3\x03C2 \x0436");
    wide.MakeUpper();
    EXPECT_EQ(wide, L"STRA\x00DF" L"E \x00C4 \x03A3\x03A3 \x0416");
    wide.MakeLower();
    EXPECT_EQ(wide, L"stra\x00DF" L"e \x00E4 \x03C3\x03C3 \x0436");

    // Narrow case pairs follow code page 1252 and need not lie a fixed distance apart: 0xF6 pairs
    // with 0xD6, but 0x9A with 0x8A and 0xFF with 0x9F.
    CStringA narrow("gr\xF6\xDF" "e \x9A\xFF");
    narrow.MakeUpper();
    EXPECT_EQ(narrow, "GR\xD6\xDF" "E \x8A\x9F");
    narrow.MakeLower();
    EXPECT_EQ(narrow, "gr\xF6\xDF" "e \x9A\xFF");
}

TEST(String, ConvertsBetweenWidthsThroughCodePage1252) {
    EXPECT_EQ(CString("\xDF"), L"\x00DF");
    // Bytes from 0x80 to 0x9F differ from the Unicode values of the same number: 0x80 is the euro
    // sign U+20AC. Merely widening each byte would fail here.
    EXPECT_EQ(CString(CStringA("\x80\x9F")), L"\x20AC\x0178");
    EXPECT_EQ(CStringA(L"\x00DF"), "\xDF");
    EXPECT_EQ(CStringA(CString(L"\x20AC")), "\x80");
    // A character without a place in the code page becomes a question mark, so the length stays
    // the same.
    EXPECT_EQ(CStringA(L"a\x0416z"), "a?z");
    CString wide;
    wide = "\xE4";
    EXPECT_EQ(wide, L"\x00E4");
    wide += "\xFC";
    EXPECT_EQ(wide, L"\x00E4\x00FC");
    CStringA narrow;
    narrow = wide;
    EXPECT_EQ(narrow, "\xE4\xFC");
    EXPECT_EQ(CString(static_cast<const char*>(nullptr)), L"");
}

// Runs the action and tells whether it threw CInvalidArgException. The exception arrives by
// pointer, so the handler has to release it with Delete. Exceptions of other types pass through
// and fail the test.
template <typename Action>
bool ThrowsInvalidArgument(Action action) {
    try {
        action();
    } catch (CInvalidArgException* exception) {
        exception->Delete();
        return true;
    }
    return false;
}

TEST(String, GetAtAndSetAtRejectBadIndexes) {
    CString text(L"abc");
    EXPECT_EQ(text.GetAt(2), L'c');
    // Reading at the length is allowed and gives the terminator, but index 4 throws. SetAt already
    // refuses index 3, because a write there would replace the terminator.
    EXPECT_EQ(text.GetAt(3), L'\0');
    EXPECT_EQ(text[0], L'a');
    EXPECT_TRUE(ThrowsInvalidArgument([&] { text.GetAt(-1); }));
    EXPECT_TRUE(ThrowsInvalidArgument([&] { text.GetAt(4); }));
    EXPECT_TRUE(ThrowsInvalidArgument([&] { text.SetAt(3, L'x'); }));
    EXPECT_TRUE(ThrowsInvalidArgument([&] { text.SetAt(-1, L'x'); }));
    text.SetAt(1, L'X');
    EXPECT_EQ(text, L"aXc");
    CStringA narrow("q");
    EXPECT_TRUE(ThrowsInvalidArgument([&] { narrow.SetAt(1, 'x'); }));
}

TEST(String, BuildsFromPiecesAndOrders) {
    EXPECT_EQ(CString(L"abc", 2), L"ab");
    EXPECT_EQ(CString(L"abc", -1), L"");
    EXPECT_EQ(CString(L'x', 3), L"xxx");
    EXPECT_EQ(CString(L'x', -2), L"");
    EXPECT_EQ(CString(static_cast<const wchar_t*>(nullptr)), L"");
    EXPECT_EQ(CString(L"a") + L"b" + L'c' + CString(L"d"), L"abcd");
    EXPECT_EQ(L'x' + CString(L"y"), L"xy");
    EXPECT_LT(CString(L"a"), CString(L"b"));
    EXPECT_TRUE(CString(L"abc") == L"abc");
    CString text(L"ab");
    // Only the first two characters, "cd", are taken from the longer text.
    text.Append(L"cdef", 2);
    text.AppendChar(L'!');
    EXPECT_EQ(text, L"abcd!");
    EXPECT_EQ(text.MakeReverse(), L"!dcba");
}

}  // namespace
