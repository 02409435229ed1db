// Tests of CMemPtr and of arrays and lists of CMemPtr: every owned object is
// deleted exactly once, when it is removed, replaced or its container goes.
#include <tresk/core/collections/ArrayEx.h>
#include <tresk/core/collections/MemPtr.h>
#include <tresk/platform/base/List.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>
#include <vector>

namespace {

// Pins the ownership rules of CMemPtr: it can be moved but not copied, and the object it holds is
// deleted once. The tests create Tracked objects through the fixture, and each writes its id into
// the fixture's log when it dies. Comparing that log after every step shows which objects a
// removal, replacement or scope end has deleted, and that moves inside growing containers delete
// none.
static_assert(!std::is_copy_constructible_v<CMemPtr<int>>);
static_assert(!std::is_copy_assignable_v<CMemPtr<int>>);
static_assert(std::is_nothrow_move_constructible_v<CMemPtr<int>>);
// Taking over a raw pointer must be spelled out, so that passing one to a function cannot hand
// over ownership unnoticed.
static_assert(!std::is_convertible_v<int*, CMemPtr<int>>);

// An object that writes its id into a log when it is deleted.
class Tracked {
public:
    Tracked(int id, std::vector<int>& deleted) : m_id(id), m_deleted(deleted) {}
    ~Tracked() { m_deleted.push_back(m_id); }
    int Id() const { return m_id; }

private:
    int m_id;
    // Refers to the fixture's log, which must outlive the object because the destructor writes to
    // it.
    std::vector<int>& m_deleted;
};

using TrackedArray = CArrayEx<CMemPtr<Tracked>, const CMemPtr<Tracked>&>;

class MemPtrTest : public ::testing::Test {
protected:
    CMemPtr<Tracked> Make(int id) { return CMemPtr<Tracked>(new Tracked(id, deleted)); }

    void Fill(TrackedArray& array, int count) {
        for (int id = 0; id < count; ++id) array.Add(Make(id));
    }

    // Returns a sorted copy, so the tests do not depend on the order in which a container deletes
    // its elements.
    std::vector<int> Deleted() {
        std::vector<int> sorted = deleted;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }

    std::vector<int> deleted;
};

// Gives -1 for an empty owner. Callers pass a CMemPtr, which converts to the raw pointer without
// giving up the object.
int IdOf(const Tracked* object) { return object ? object->Id() : -1; }

TEST_F(MemPtrTest, OwnsOneObjectAtATime) {
    CMemPtr<Tracked> owner = Make(1);
    EXPECT_TRUE(owner);
    EXPECT_EQ(IdOf(owner), 1);
    EXPECT_EQ((*owner).Id(), owner->Id());

    Tracked* same = owner.get();
    // Resetting to the pointer already held must do nothing; deleting first would leave the owner
    // with a dead object.
    owner.reset(same);
    EXPECT_TRUE(deleted.empty());
    owner.reset(new Tracked(2, deleted));
    EXPECT_EQ(deleted, (std::vector<int>{1}));

    Tracked* released = owner.release();
    EXPECT_FALSE(owner);
    EXPECT_EQ(owner.get(), nullptr);
    // After release nobody owns the object, so the test has to delete it.
    delete released;
    EXPECT_EQ(deleted, (std::vector<int>{1, 2}));
}

TEST_F(MemPtrTest, MovingTransfersOwnershipAndDeletesTheTargetsObject) {
    CMemPtr<Tracked> first = Make(1);
    CMemPtr<Tracked> second(std::move(first));
    EXPECT_FALSE(first);
    CMemPtr<Tracked> third = Make(3);
    third = std::move(second);
    EXPECT_EQ(deleted, (std::vector<int>{3}));
    CMemPtr<Tracked>& alias = third;
    // Moving an owner onto itself must keep its object.
    third = std::move(alias);
    EXPECT_EQ(IdOf(third), 1);
    third.reset();
    EXPECT_EQ(deleted, (std::vector<int>{3, 1}));
}

TEST_F(MemPtrTest, ArraysMoveTheirObjectsWhenTheyGrow) {
    TrackedArray array;
    Fill(array, 50);
    array.InsertAt(0, Make(100));
    // The array has 51 elements here, so growing to index 60 fills 51 to 59 with empty owners.
    array.SetAtGrow(60, Make(101));
    EXPECT_TRUE(deleted.empty());
    EXPECT_EQ(array.GetSize(), 61);
    EXPECT_EQ(IdOf(array[0]), 100);
    // Inserting at the front moved the last filled object, id 49, from index 49 to 50.
    EXPECT_EQ(IdOf(array[50]), 49);
    EXPECT_EQ(IdOf(array[55]), -1);
    EXPECT_EQ(IdOf(array[60]), 101);

    // The slot is occupied now, so its former object is deleted.
    array.SetAtGrow(60, Make(102));
    EXPECT_EQ(deleted, (std::vector<int>{101}));
}

TEST_F(MemPtrTest, ArraysDeleteTheObjectsTheyRemove) {
    TrackedArray array;
    Fill(array, 5);
    array.RemoveAt(1, 2);
    EXPECT_EQ(Deleted(), (std::vector<int>{1, 2}));
    EXPECT_EQ(IdOf(array[1]), 3);

    deleted.clear();
    array.SetSize(0);
    EXPECT_EQ(Deleted(), (std::vector<int>{0, 3, 4}));

    deleted.clear();
    Fill(array, 3);
    array.RemoveAll();
    EXPECT_EQ(Deleted(), (std::vector<int>{0, 1, 2}));

    deleted.clear();
    {
        TrackedArray scoped;
        Fill(scoped, 2);
    }
    EXPECT_EQ(Deleted(), (std::vector<int>{0, 1}));
}

TEST_F(MemPtrTest, ListsDeleteTheirObjectsUnlessTheyAreTakenOut) {
    {
        CList<CMemPtr<Tracked>> list;
        for (int id = 0; id < 4; ++id) list.AddTail(Make(id));
        list.InsertBefore(list.GetHeadPosition(), Make(10));
        // Ownership moves out of the list, so object 10 lives until taken goes out of scope.
        CMemPtr<Tracked> taken = list.RemoveHead();
        EXPECT_TRUE(deleted.empty());
        EXPECT_EQ(IdOf(taken), 10);
        // With the head gone the list holds 0 to 3, so index 1 is object 1.
        list.RemoveAt(list.FindIndex(1));
        EXPECT_EQ(deleted, (std::vector<int>{1}));
    }
    EXPECT_EQ(Deleted(), (std::vector<int>{0, 1, 2, 3, 10}));
}

}  // namespace
