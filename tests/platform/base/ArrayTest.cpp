// Tests of CArray and the ready-made arrays: sizing, growth, insertion,
// removal and the invalid-argument errors.
#include <tresk/platform/base/Array.h>
#include <tresk/platform/base/TypedArrays.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Tests CArray and its ready-made variants through their public calls, comparing whole contents by
// way of a copy into a vector. Block moves are observed from outside: the data pointer is compared
// before and after a call, which is how the growth steps and the freeing of spare room are
// checked. Further tests pass an array its own elements, which must survive the move of the block,
// and make calls with bad arguments, which must leave the array as it was.
template <typename TYPE, typename ARG_TYPE>
std::vector<TYPE> Elements(const CArray<TYPE, ARG_TYPE>& array) {
    return std::vector<TYPE>(array.GetData(), array.GetData() + array.GetSize());
}

// The sizes at which adding one element moved the array to a new block.
std::vector<INT_PTR> SizesThatReallocate(INT_PTR growBy, INT_PTR count) {
    CArray<int, int> array;
    // Sets the growth step while the array is still empty, so the first Add allocates and is
    // reported as size 1.
    array.SetSize(0, growBy);
    std::vector<INT_PTR> sizes;
    for (INT_PTR i = 0; i < count; ++i) {
        const int* before = array.GetData();
        array.Add(static_cast<int>(i));
        if (array.GetData() != before) sizes.push_back(array.GetSize());
    }
    return sizes;
}

TEST(Array, GrowsByAnEighthOfItsSizeAndAtLeast4WhenTheStepIsAutomatic) {
    // The first block holds 1 element, then 4 are added each time: 1, 5, 9 and so on up to 41.
    // From there an eighth is more: 41 / 8 = 5 gives 46, then 51, then 51 / 8 = 6 gives 57, so
    // element 58 moves the array.
    EXPECT_EQ(SizesThatReallocate(0, 64),
              (std::vector<INT_PTR>{1, 2, 6, 10, 14, 18, 22, 26, 30, 34, 38, 42, 47, 52, 58}));

    // Beyond 8,192 elements the step is no longer capped at 1,024: the block
    // grows by an eighth, so a million additions move the array 98 times.
    CArray<int, int> large;
    large.SetSize(16384);
    const int* block = large.GetData();
    large.Add(1);
    EXPECT_NE(large.GetData(), block);
    // An eighth of 16,384 is 2,048, so this block holds 18,432 elements. The loop fills it
    // exactly, and the next Add has to move.
    block = large.GetData();
    while (large.GetSize() < 16384 + 2048) large.Add(1);
    EXPECT_EQ(large.GetData(), block);
    large.Add(1);
    EXPECT_NE(large.GetData(), block);

    const std::vector<INT_PTR> sizes = SizesThatReallocate(0, 1000000);
    EXPECT_EQ(sizes.size(), 98u);
    EXPECT_EQ(sizes.back(), 964573);
}

TEST(Array, GrowsByAGivenStep) {
    // The first block already has the full step of 10, so moves come at 11, 21 and 31, and 35
    // elements fit into 40.
    EXPECT_EQ(SizesThatReallocate(10, 35), (std::vector<INT_PTR>{1, 11, 21, 31}));
}

TEST(Array, SetSizeValueInitialisesNewElementsAndEmptyingFreesTheBlock) {
    CArray<int, int> array;
    array.SetSize(4);
    array.SetAt(3, 7);
    // Drops the 7 at index 3. Growing again must give a zero there and not the old value.
    array.SetSize(2);
    array.SetSize(5);
    EXPECT_EQ(Elements(array), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(array.GetUpperBound(), 4);

    // Size 0 releases the block itself, so the data pointer is null and the upper bound, size
    // minus one, is -1.
    array.SetSize(0);
    EXPECT_TRUE(array.IsEmpty());
    EXPECT_EQ(array.GetData(), nullptr);
    EXPECT_EQ(array.GetUpperBound(), -1);
}

TEST(Array, FreeExtraShrinksTheBlockToTheElements) {
    CStringArray array;
    array.SetSize(10);
    array.SetAt(1, L"b");
    array.SetSize(2);
    // Shrinking to 2 elements keeps the block made for 10, and FreeExtra then moves them to a
    // smaller one.
    const CString* block = array.GetData();
    array.FreeExtra();
    EXPECT_NE(array.GetData(), block);
    EXPECT_EQ(array.GetAt(1), L"b");
    array.RemoveAll();
    array.FreeExtra();
    EXPECT_EQ(array.GetData(), nullptr);
}

TEST(Array, AddReturnsTheIndexAndAcceptsItsOwnElementsWhileGrowing) {
    CStringArray array;
    EXPECT_EQ(array.Add(L"first"), 0);
    EXPECT_EQ(array.Add(CString(L"second")), 1);
    // The argument lies in the array's own block, so it must be copied before growth releases that
    // block.
    for (int i = 0; i < 20; ++i) array.Add(array[0]);
    // The array had 22 elements. Setting index 30 makes it 31 long, with empty texts at 22 to 29.
    array.SetAtGrow(30, array[1]);
    // Two copies at the front shift the rest by 2: the last gap moves from 29 to 31 and the
    // element at 30 to 32.
    array.InsertAt(0, array[1], 2);
    EXPECT_EQ(array.GetSize(), 33);
    EXPECT_EQ(array[0], L"second");
    EXPECT_EQ(array[2], L"first");
    EXPECT_EQ(array[22], L"first");
    EXPECT_EQ(array[31], L"");
    EXPECT_EQ(array[32], L"second");
}

TEST(Array, InsertAtMovesTheRestUpOrGrowsBeyondTheEnd) {
    CArray<int, int> array;
    array.Add(1);
    array.Add(2);
    array.InsertAt(1, 9, 2);
    EXPECT_EQ(Elements(array), (std::vector<int>{1, 9, 9, 2}));
    // Index 6 lies beyond the 4 elements, so zeros fill 4 and 5 before the 5 is stored.
    array.InsertAt(6, 5);
    EXPECT_EQ(Elements(array), (std::vector<int>{1, 9, 9, 2, 0, 0, 5}));

    CArray<int, int> other;
    other.Add(7);
    other.Add(8);
    array.InsertAt(1, &other);
    EXPECT_EQ(Elements(array), (std::vector<int>{1, 7, 8, 9, 9, 2, 0, 0, 5}));
    // Inserting an array into itself must use its elements as they were: 7, 8 placed at index 1
    // gives 7, 7, 8, 8.
    other.InsertAt(1, &other);
    EXPECT_EQ(Elements(other), (std::vector<int>{7, 7, 8, 8}));
}

TEST(Array, RemoveAtMovesTheRestDown) {
    CArray<int, int> array;
    for (int i = 0; i < 6; ++i) array.Add(i);
    array.RemoveAt(1, 2);
    EXPECT_EQ(Elements(array), (std::vector<int>{0, 3, 4, 5}));
    array.RemoveAt(3);
    // Index 3 equals the size here, which is allowed because the count is 0. With a count of 1 it
    // would raise an error.
    array.RemoveAt(3, 0);
    EXPECT_EQ(Elements(array), (std::vector<int>{0, 3, 4}));
}

TEST(Array, AppendAndCopyTakeCopiesEvenOfThemselves) {
    CStringArray array;
    array.Add(L"a");
    array.Add(L"b");
    // Returns the index of the first appended element, which is the old size 2. The source must be
    // measured before it grows.
    EXPECT_EQ(array.Append(array), 2);
    EXPECT_EQ(Elements(array), (std::vector<CString>{L"a", L"b", L"a", L"b"}));

    CStringArray copy;
    copy.Add(L"old");
    copy.Copy(array);
    // Copying onto itself must not empty the array first.
    copy.Copy(copy);
    EXPECT_EQ(Elements(copy), Elements(array));
}

TEST(Array, BadArgumentsRaiseInvalidArgument) {
    CArray<int, int> array;
    array.SetSize(2);
    // All calls meet an array of 2 elements. The INTPTR_MAX rows check that a huge size or count
    // is refused and does not overflow in the range check. Inserting 0 elements is an error,
    // unlike removing 0.
    const std::function<void()> calls[] = {
        [&] { array.GetAt(-1); },
        [&] { array.GetAt(2); },
        [&] { array.SetAt(2, 0); },
        [&] { array.ElementAt(-1); },
        [&] { std::as_const(array)[2]; },
        [&] { array.SetAtGrow(-1, 0); },
        [&] { array.SetSize(-1); },
        [&] { array.SetSize(INTPTR_MAX); },
        [&] { array.InsertAt(-1, 0); },
        [&] { array.InsertAt(0, 0, 0); },
        [&] { array.InsertAt(0, nullptr); },
        [&] { array.RemoveAt(-1); },
        [&] { array.RemoveAt(2); },
        [&] { array.RemoveAt(1, 2); },
        [&] { array.RemoveAt(0, -1); },
        [&] { array.RemoveAt(1, INTPTR_MAX); },
    };
    // The exception is thrown as a pointer, so the expected type is a pointer too.
    for (const auto& call : calls) EXPECT_THROW(call(), CInvalidArgException*);
    EXPECT_EQ(Elements(array), (std::vector<int>{0, 0}));
}

struct Item {
    int id;
};

// Derives from CObject because CObArray stores CObject pointers.
struct Shape : CObject {
    explicit Shape(int sideCount) : sides(sideCount) {}
    int sides;
};

TEST(TypedArrays, HoldTheirElementTypes) {
    Item first{1};
    Item second{2};
    CTypedPtrArray<CPtrArray, Item*> items;
    items.Add(&first);
    // Grows the array from 1 to 3 elements and leaves index 1 as a gap, which the next line fills.
    items.SetAtGrow(2, &second);
    items[1] = &second;
    EXPECT_EQ(items.GetAt(0)->id, 1);
    EXPECT_EQ(items[1]->id, 2);
    EXPECT_EQ(std::as_const(items)[2]->id, 2);

    Shape triangle(3);
    CTypedPtrArray<CObArray, Shape*> shapes;
    // Inserts the same pointer twice. Both slots refer to the one triangle on the stack.
    shapes.InsertAt(0, &triangle, 2);
    EXPECT_EQ(shapes[1]->sides, 3);

    CByteArray bytes;
    bytes.SetSize(3);
    // 0xFF would come back as -1 from a signed element, as would the double word below.
    bytes[1] = 0xFF;
    EXPECT_EQ(Elements(bytes), (std::vector<BYTE>{0, 0xFF, 0}));
    CDWordArray words;
    words.Add(0xFFFFFFFFu);
    EXPECT_EQ(words[0], 0xFFFFFFFFu);
}

}  // namespace
