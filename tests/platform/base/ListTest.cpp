// Tests of CList and the ready-made lists: order, positions, insertion,
// removal, search and the invalid-argument errors.
#include <tresk/platform/base/List.h>
#include <tresk/platform/base/TypedLists.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// GetNext returns the element at the position and moves the position on through its reference
// parameter. It becomes null after the last element, which ends the loop.
template <typename TYPE, typename ARG_TYPE>
std::vector<TYPE> Forward(const CList<TYPE, ARG_TYPE>& list) {
    std::vector<TYPE> elements;
    for (POSITION position = list.GetHeadPosition(); position;) elements.push_back(list.GetNext(position));
    return elements;
}

template <typename TYPE, typename ARG_TYPE>
std::vector<TYPE> Backward(const CList<TYPE, ARG_TYPE>& list) {
    std::vector<TYPE> elements;
    // Each element goes in at the front, so a walk from the tail gives head-to-tail order and can
    // be compared with Forward's result.
    for (POSITION position = list.GetTailPosition(); position;) elements.insert(elements.begin(), list.GetPrev(position));
    return elements;
}

// Walking both ways checks the links in each direction; a node joined on one side only would pass
// a forward walk alone.
void ExpectElements(const CList<int, int>& list, const std::vector<int>& expected) {
    EXPECT_EQ(Forward(list), expected);
    EXPECT_EQ(Backward(list), expected);
    EXPECT_EQ(list.GetCount(), static_cast<INT_PTR>(expected.size()));
}

TEST(List, KeepsTheOrderOfHeadAndTailInsertions) {
    CList<int, int> list;
    list.AddTail(2);
    list.AddHead(1);
    list.AddTail(3);
    ExpectElements(list, {1, 2, 3});
    EXPECT_EQ(list.GetHead(), 1);
    EXPECT_EQ(list.GetTail(), 3);
    EXPECT_EQ(list.RemoveHead(), 1);
    EXPECT_EQ(list.RemoveTail(), 3);
    ExpectElements(list, {2});
}

TEST(List, InsertsAndRemovesAtPositions) {
    CList<int, int> list;
    // The position stays valid while neighbours are added or removed, so it can still be used for
    // SetAt below.
    const POSITION two = list.AddTail(2);
    list.InsertBefore(two, 1);
    list.InsertAfter(two, 3);
    // A null position stands for the end of the list on that side: InsertBefore adds at the head
    // and InsertAfter at the tail.
    list.InsertBefore(nullptr, 0);
    list.InsertAfter(nullptr, 4);
    ExpectElements(list, {0, 1, 2, 3, 4});

    list.SetAt(two, 20);
    list.RemoveAt(list.GetHeadPosition());
    list.RemoveAt(list.GetTailPosition());
    // With 0 and 4 gone the list is 1, 20, 3, so index 1 is the 20 set above.
    list.RemoveAt(list.FindIndex(1));
    ExpectElements(list, {1, 3});
}

TEST(List, FindsValuesAfterAPositionAndIndexes) {
    CList<int, int> list;
    for (int value : {5, 6, 5, 7}) list.AddTail(value);
    const POSITION first = list.Find(5);
    EXPECT_EQ(first, list.GetHeadPosition());
    // The search begins after the given position, not at it; otherwise it would find the first 5
    // again.
    const POSITION second = list.Find(5, first);
    EXPECT_EQ(second, list.FindIndex(2));
    EXPECT_EQ(list.Find(5, second), nullptr);
    EXPECT_EQ(list.Find(8), nullptr);
    EXPECT_EQ(list.GetAt(list.FindIndex(3)), 7);
    EXPECT_EQ(list.FindIndex(4), nullptr);
    EXPECT_EQ(list.FindIndex(-1), nullptr);
}

TEST(List, AddsCopiesOfWholeListsIncludingItself) {
    CList<int, int> list;
    list.AddTail(1);
    list.AddTail(2);
    CList<int, int> other;
    other.AddTail(8);
    other.AddTail(9);
    list.AddHead(&other);
    list.AddTail(&other);
    ExpectElements(list, {8, 9, 1, 2, 8, 9});

    // Adding a list to itself must stop at the elements it had at the start, or it would chase its
    // own growing end. The two calls double it from 2 to 4 to 8.
    other.AddTail(&other);
    other.AddHead(&other);
    ExpectElements(other, {8, 9, 8, 9, 8, 9, 8, 9});
}

TEST(List, ReusesItsNodesAcrossManyInsertionsAndRemovals) {
    CStringList list(3);
    std::vector<CString> expected;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 25; ++i) list.AddTail(CString(L"item"));
        for (POSITION position = list.GetHeadPosition(); position;) {
            // The position is kept and moved on before the removal, because a removed node can no
            // longer lead to its successor. The test for a next position spares the last element,
            // leaving exactly one.
            const POSITION current = position;
            list.GetNext(position);
            if (position) list.RemoveAt(current);
        }
        ASSERT_EQ(list.GetCount(), 1);
        list.RemoveAll();
        EXPECT_TRUE(list.IsEmpty());
    }
    list.AddHead(L"last");
    EXPECT_EQ(list.GetHead(), L"last");
}

TEST(List, EmptyListsAndNullPositionsRaiseInvalidArgument) {
    CList<int, int> list;
    POSITION none = nullptr;
    // None of these calls adds an element, so the list stays empty and the order does not matter.
    // GetNext and GetPrev change the position they get, which is why the null is held in a
    // variable.
    const std::function<void()> calls[] = {
        [&] { list.GetHead(); },
        [&] { list.GetTail(); },
        [&] { list.RemoveHead(); },
        [&] { list.RemoveTail(); },
        [&] { list.GetNext(none); },
        [&] { list.GetPrev(none); },
        [&] { list.GetAt(none); },
        [&] { list.SetAt(none, 1); },
        [&] { list.RemoveAt(none); },
        [&] { list.AddHead(static_cast<const CList<int, int>*>(nullptr)); },
        [&] { list.AddTail(static_cast<const CList<int, int>*>(nullptr)); },
    };
    // The exception is thrown as a pointer, in the manner of MFC, so the expected type is a
    // pointer too.
    for (const auto& call : calls) EXPECT_THROW(call(), CInvalidArgException*);
}

struct Item {
    int id;
};

TEST(TypedLists, HoldTheirElementTypes) {
    Item first{1};
    Item second{2};
    CTypedPtrList<CPtrList, Item*> items(10);
    items.AddTail(&second);
    items.AddHead(&first);
    POSITION position = items.GetHeadPosition();
    EXPECT_EQ(items.GetNext(position)->id, 1);
    EXPECT_EQ(items.GetAt(position)->id, 2);
    // GetTail returns a reference, so this overwrites the stored pointer. Both nodes then hold
    // &first, and one is left for Find after the tail is removed.
    items.GetTail() = &first;
    EXPECT_EQ(items.RemoveTail()->id, 1);
    EXPECT_EQ(items.Find(&first), items.GetHeadPosition());

    CStringList texts;
    texts.AddTail(L"a");
    texts.AddTail(CString(L"b"));
    EXPECT_EQ(Forward(texts), (std::vector<CString>{L"a", L"b"}));
}

}  // namespace
