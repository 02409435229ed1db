// Tests of CArrayEx: search, index test, range removal, the emptying that
// keeps storage, joining, splitting and removing all equal texts.
#include <tresk/core/collections/ArrayEx.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Exercises CArrayEx mostly with CString elements: searching, removing ranges, emptying, joining
// and splitting. Fill appends the start values and Elements copies the result into a vector, so
// that a test can compare whole contents at once. Several tests also compare GetData pointers,
// because whether storage is kept or released is part of the behaviour they fix.
void Fill(CArrayEx<CString>& array, const std::vector<CString>& texts) {
    for (const CString& text : texts) array.Add(text);
}

// Works for an array without storage too: a null pointer plus 0 gives an empty range.
std::vector<CString> Elements(const CArrayEx<CString>& array) {
    return std::vector<CString>(array.GetData(), array.GetData() + array.GetSize());
}

// Splitting and removing texts exist for arrays of CString only.
template <typename Array>
concept SplitsTexts = requires(Array& array) {
    array.Split(CString(), L";");
    array.RemoveAllOf(CString());
};
// Checked while compiling. The two methods must be constrained in their declarations, so that
// other element types make the concept false instead of causing an error inside a method body.
static_assert(SplitsTexts<CArrayEx<CString>>);
static_assert(!SplitsTexts<CArrayEx<int, int>>);
static_assert(!SplitsTexts<CArrayEx<CStringA>>);

// One search: it begins at index start and runs towards index 0 when backwards is TRUE. The
// expected index is -1 when nothing matches.
struct FindCase {
    const wchar_t* value;
    INT_PTR start;
    BOOL backwards;
    INT_PTR expected;
};

TEST(ArrayEx, FindsFromTheStartForwardsOrBackwards) {
    CArrayEx<CString> array;
    Fill(array, {L"a", L"b", L"a", L"c"});
    // The start element itself is searched: "c" from 3 backwards gives 3, while "a" from 1
    // forwards passes over index 0 and gives 2. A start outside the four elements, -1 or 4, finds
    // nothing and is not moved to the nearest end.
    const FindCase cases[] = {
        {L"a", 0, FALSE, 0}, {L"a", 1, FALSE, 2}, {L"a", 3, TRUE, 2}, {L"b", 3, TRUE, 1},
        {L"c", 3, TRUE, 3},  {L"c", 0, TRUE, -1}, {L"d", 0, FALSE, -1}, {L"a", -1, FALSE, -1},
        {L"a", 4, FALSE, -1}, {L"a", 4, TRUE, -1}, {L"A", 0, FALSE, -1},
    };
    for (const FindCase& test : cases) {
        EXPECT_EQ(array.Find(test.value, std::equal_to<>(), test.start, test.backwards), test.expected)
            << test.value << " from " << test.start;
    }
    EXPECT_EQ(array.Find(L"c"), 3);
}

TEST(ArrayEx, FindsWithAComparatorOrExactlyWithANullOne) {
    CArrayEx<CString> array;
    Fill(array, {L"Alpha", L"beta"});
    // The comparator gets the element first and the searched value second.
    const auto sameLetters = [](const CString& element, const CString& value) {
        return element.CompareNoCase(value) == 0;
    };
    EXPECT_EQ(array.Find(L"BETA", sameLetters), 1);
    EXPECT_EQ(array.Find(L"alpha", nullptr), -1);
    // A null function pointer with a type takes a different path through the template than a plain
    // nullptr, and it too must fall back to exact comparison instead of being called.
    BOOL (*none)(const CString&, const CString&) = nullptr;
    EXPECT_EQ(array.Find(L"beta", none, 0, FALSE), 1);
}

TEST(ArrayEx, ValidIndexesLieInsideTheArray) {
    CArrayEx<CString> array;
    Fill(array, {L"a", L"b"});
    EXPECT_FALSE(array.IsValidIndex(-1));
    EXPECT_TRUE(array.IsValidIndex(0));
    EXPECT_TRUE(array.IsValidIndex(1));
    EXPECT_FALSE(array.IsValidIndex(2));
}

TEST(ArrayEx, RemovesRangesInsideTheArrayOnly) {
    CArrayEx<CString> array;
    Fill(array, {L"a", L"b", L"c", L"d"});
    array.RemoveAt(1, 2);
    EXPECT_EQ(Elements(array), (std::vector<CString>{L"a", L"d"}));
    // For the two elements left: a negative index, more than are present, a start at the end, a
    // negative count, and a start past the end, which is refused even with count 0.
    const INT_PTR bad[][2] = {{-1, 1}, {0, 3}, {2, 1}, {1, -1}, {3, 0}};
    // The exception is thrown as a pointer, so a handler must catch CInvalidArgException* and not
    // a reference.
    for (const auto& range : bad) EXPECT_THROW(array.RemoveAt(range[0], range[1]), CInvalidArgException*);
    EXPECT_EQ(array.GetSize(), 2);
}

TEST(ArrayEx, EmptyingKeepsTheStorageForTheNextFill) {
    CArrayEx<CString> array;
    Fill(array, {L"a", L"b", L"c"});
    const CString* block = array.GetData();
    array.SetSize(0);
    EXPECT_TRUE(array.IsEmpty());
    array.Add(L"x");
    array.Add(L"y");
    // The block that held three texts has room for the two new ones, so the address must not
    // change.
    EXPECT_EQ(array.GetData(), block);
    EXPECT_EQ(Elements(array), (std::vector<CString>{L"x", L"y"}));

    array.SetSize(4, 16);
    EXPECT_EQ(array[3], L"");
    // Unlike SetSize(0), this releases the storage.
    array.RemoveAll();
    EXPECT_EQ(array.GetData(), nullptr);
}

TEST(ArrayEx, JoinsTheElementTexts) {
    const auto asText = [](const CString& text) { return text; };
    struct JoinCase {
        std::vector<CString> texts;
        const wchar_t* separator;
        const wchar_t* joined;
    };
    // Separators stand only between elements, and empty texts count as elements: three texts give
    // two semicolons. A null separator joins the texts directly.
    const JoinCase cases[] = {
        {{L"a", L"", L"c"}, L";", L"a;;c"},
        {{L"a"}, L", ", L"a"},
        {{}, L";", L""},
        {{L"a", L"b"}, nullptr, L"ab"},
    };
    for (const JoinCase& test : cases) {
        CArrayEx<CString> array;
        Fill(array, test.texts);
        EXPECT_EQ(array.Join(test.separator, asText), test.joined);
    }

    CArrayEx<int, int> numbers;
    numbers.Add(1);
    numbers.Add(-2);
    EXPECT_EQ(numbers.Join(L" ", [](int number) { return CString(std::to_wstring(number).c_str()); }), L"1 -2");
}

// The expected pieces also give the expected return value of Split, their number.
struct SplitCase {
    const wchar_t* text;
    const wchar_t* separator;
    std::vector<CString> pieces;
};

TEST(ArrayEx, SplitsAtEverySeparator) {
    // Leading and inner empty pieces are kept, but a separator at the very end adds none: "a;"
    // gives one piece and ";" gives one empty text. An empty or null separator gives no pieces at
    // all, not the whole text as one.
    const SplitCase cases[] = {
        {L"a;b", L";", {L"a", L"b"}},
        {L";a", L";", {L"", L"a"}},
        {L"a;;b", L";", {L"a", L"", L"b"}},
        {L"a;", L";", {L"a"}},
        {L";", L";", {L""}},
        {L"", L";", {}},
        {L"a::b:c", L"::", {L"a", L"b:c"}},
        {L"a;b", L"", {}},
        {L"a;b", nullptr, {}},
    };
    for (const SplitCase& test : cases) {
        CArrayEx<CString> array;
    // Earlier content must be gone afterwards, also when the split yields nothing.
    Fill(array, {L"old"});
        EXPECT_EQ(array.Split(test.text, test.separator), static_cast<int>(test.pieces.size())) << test.text;
        EXPECT_EQ(Elements(array), test.pieces) << test.text;
    }
}

TEST(ArrayEx, SplitReleasesTheStorageAndMayReadItsOwnElement) {
    CArrayEx<CString> array;
    Fill(array, {L"x|y", L"z"});
    // The text to split lives in the array that Split empties, so Split has to keep it alive until
    // the pieces are cut.
    EXPECT_EQ(array.Split(array[0], L"|"), 2);
    EXPECT_EQ(Elements(array), (std::vector<CString>{L"x", L"y"}));
    EXPECT_EQ(array.Split(L"x", nullptr), 0);
    EXPECT_EQ(array.GetData(), nullptr);
}

TEST(ArrayEx, RemoveAllOfRemovesExactlyEqualTexts) {
    CArrayEx<CString> array;
    Fill(array, {L"", L"A", L"", L"a", L"B", L""});
    array.RemoveAllOf(L"");
    EXPECT_EQ(Elements(array), (std::vector<CString>{L"A", L"a", L"B"}));
    // The argument is one of the elements to be removed, so its value must outlast the removal.
    // Only "A" goes, as case counts.
    array.RemoveAllOf(array[0]);
    EXPECT_EQ(Elements(array), (std::vector<CString>{L"a", L"B"}));
}

}  // namespace
