// Tests of CNode: ownership, changing and walking the lists, cursors, search,
// child paths, copying, the debug dump and deep trees.
#include <tresk/treefiles/Node.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tresk/platform/base/Exceptions.h>
#include <tresk/platform/system/DebugOutput.h>

namespace {

// Puts the names of a node's children into one text, in list order with a comma after each, so one
// comparison checks order, number and names at once. The fixture below builds a small tree whose
// items its root owns, and the tests change it, walk it and compare the result. Walking works with
// the node's built-in cursor or with a position the caller holds, and some calls move the cursor
// as a side effect. Copies are compared through their written text.
std::wstring ChildNames(const CNode& node) {
    std::wstring names;
    for (const CNode* child : node.GetChildren()) names += child->m_strName.Str() + L",";
    return names;
}

std::wstring LeafNames(const CNode& node) {
    std::wstring names;
    for (const CLeaf* leaf : node.GetLeaves()) names += leaf->m_strName.Str() + L",";
    return names;
}

// A root with children a, b, c and leaves x, y.
class NodeWithItems : public ::testing::Test {
protected:
    NodeWithItems() {
        a = root.AddChild(L"a");
        b = root.AddChild(L"b");
        c = root.AddChild(L"c");
        x = root.AddLeaf(L"x", L"1", true);
        y = root.AddLeaf(L"y", L"2", true);
    }

    CNode root{L"root"};
    // These pointers only refer to items that root owns. Once a test has root delete one, its
    // pointer must not be used again.
    CNode* a;
    CNode* b;
    CNode* c;
    CLeaf* x;
    CLeaf* y;
};

// The second argument is the item to insert behind. Null puts the new item at the head, and so
// does an item that is not in the list, which is why "not-a-child" ends up before "head".
TEST_F(NodeWithItems, InsertsBehindAnItemOrAtTheHead) {
    root.InsertChild(L"after-a", a);
    root.InsertChild(L"head", nullptr);
    CNode stranger;
    root.InsertChild(L"not-a-child", &stranger);
    EXPECT_EQ(ChildNames(root), L"not-a-child,head,a,after-a,b,c,");
    root.InsertLeaf(L"after-x", L"", x, true);
    // The leaf made with new is handed over to root and is not deleted here.
    root.InsertLeaf(new CLeaf(L"head"), nullptr);
    EXPECT_EQ(LeafNames(root), L"head,x,after-x,y,");
}

// Names match by exact case, so "B" is not found and becomes a fourth child.
TEST_F(NodeWithItems, AddChildUniqueReusesTheFirstExactName) {
    EXPECT_EQ(root.AddChildUnique(L"b"), b);
    CNode* upper = root.AddChildUnique(L"B");
    EXPECT_NE(upper, b);
    EXPECT_EQ(root.NrOfChildren(), 4u);
}

// AddChild copies the parent's flag into the new child, InsertChild does not. Switching the root's
// flag off afterwards shows that each child holds its own: the added one still writes angle
// brackets.
TEST(Node, AddedChildTakesTheSimpleXmlFlagAndInsertedChildKeepsItsOwn) {
    CNode root;
    root.setSimpleXML(true);
    CNode* added = root.AddChild(L"added");
    CNode* inserted = root.InsertChild(L"inserted", nullptr);
    root.setSimpleXML(false);
    CString text;
    added->WriteToString(text, false, false, false, 0, L':');
    EXPECT_EQ(text.Str(), L"<added>\r\n</added>\r\n");
    // The same text is used again, and the expected result shows that WriteToString replaces its
    // content and does not append.
    inserted->WriteToString(text, false, false, false, 0, L':');
    EXPECT_EQ(text.Str(), L"[inserted]\r\n[ENDE_inserted]\r\n");
}

// The second argument asks for the item to be kept: it leaves the list but lives on, and the
// caller then owns it. An item of another node is refused with false and the list stays as it is.
TEST_F(NodeWithItems, DeletesOnlyItsOwnItemsAndKeepsThemOnRequest) {
    CNode stranger;
    EXPECT_FALSE(root.DeleteChild(&stranger, false));
    EXPECT_TRUE(root.DeleteChild(b, false));
    EXPECT_TRUE(root.DeleteChild(a, true));
    EXPECT_EQ(ChildNames(root), L"c,");
    // The child was taken out with the keep flag, so root no longer frees it.
    delete a;
    CLeaf other;
    EXPECT_FALSE(root.DeleteLeaf(&other, false));
    EXPECT_TRUE(root.DeleteLeaf(x, false));
    EXPECT_EQ(LeafNames(root), L"y,");
    // Only y is left in the list at this point, since x was deleted above. It is kept and so
    // deleted by hand.
    root.DeleteAllLeaves(true);
    delete y;
    root.DeleteAllChildren(false);
    EXPECT_EQ(root.NrOfChildren(), 0u);
    EXPECT_EQ(root.GetFirstChild(), nullptr);
}

// Two items swap places. A null first argument moves the second item to the head, and a null
// second argument moves the first item to the end, so c,b,a turns into a,c,b and back again. Two
// nulls do nothing.
TEST_F(NodeWithItems, ExchangesMovesOrRefusesItems) {
    root.ExchangeChildren(a, c);
    EXPECT_EQ(ChildNames(root), L"c,b,a,");
    root.ExchangeChildren(nullptr, a);
    EXPECT_EQ(ChildNames(root), L"a,c,b,");
    root.ExchangeChildren(a, nullptr);
    EXPECT_EQ(ChildNames(root), L"c,b,a,");
    CNode stranger;
    // The exception is thrown as a pointer, so a handler has to name the pointer type. The order
    // is unchanged after it.
    EXPECT_THROW(root.ExchangeChildren(a, &stranger), CInvalidArgException*);
    EXPECT_EQ(ChildNames(root), L"c,b,a,");
    root.ExchangeChildren(nullptr, nullptr);
    EXPECT_EQ(ChildNames(root), L"c,b,a,");
    root.ExchangeLeaves(x, y);
    EXPECT_EQ(LeafNames(root), L"y,x,");
    CLeaf other;
    EXPECT_THROW(root.ExchangeLeaves(&other, x), CInvalidArgException*);
}

TEST_F(NodeWithItems, CountsAndIndexesFromZero) {
    EXPECT_EQ(root.NrOfChildren(), 3u);
    EXPECT_EQ(root.NrOfLeaves(), 2u);
    EXPECT_EQ(root.GetChild(0u), a);
    EXPECT_EQ(root.GetChild(2u), c);
    // An index past the end gives null and no exception.
    EXPECT_EQ(root.GetChild(3u), nullptr);
    EXPECT_EQ(root.GetLeaf(1u), y);
    EXPECT_EQ(root.GetLeaf(2u), nullptr);
    EXPECT_EQ(root.GetLastChild(), c);
    EXPECT_EQ(root.GetLastLeaf(), y);
    EXPECT_EQ(CNode().GetLastChild(), nullptr);
    EXPECT_EQ(CNode().GetLastLeaf(), nullptr);
}

// GetFirstChild returns the first child and leaves the cursor on the second; each GetNextChild
// returns the item at the cursor and moves on. At the end it returns null, and does so again when
// called once more. Leaves are walked in the same way.
TEST_F(NodeWithItems, IteratesWithTheCursors) {
    std::vector<CNode*> seen;
    for (CNode* child = root.GetFirstChild(); child; child = root.GetNextChild()) seen.push_back(child);
    EXPECT_EQ(seen, (std::vector<CNode*>{a, b, c}));
    EXPECT_EQ(root.GetNextChild(), nullptr);
    EXPECT_EQ(root.GetFirstLeaf(), x);
    EXPECT_EQ(root.GetNextLeaf(), y);
    EXPECT_EQ(root.GetNextLeaf(), nullptr);
    // The position getters set the cursor.
    root.GetLastChildPos();
    EXPECT_EQ(root.GetNextChild(), c);
    root.GetChildPosNextTo(b);
    // The cursor was left on b itself, although the position returned by that call is the one of
    // the child after b.
    EXPECT_EQ(root.GetNextChild(), b);
}

// These overloads read the item at the caller's position and then move that position, which
// becomes null after the last item. That is why the loop has no step of its own.
TEST_F(NodeWithItems, WalksByPositionInBothDirections) {
    std::vector<CNode*> seen;
    for (POSITION position = root.GetLastChildPos(); position;) seen.push_back(root.GetPrevChild(position));
    EXPECT_EQ(seen, (std::vector<CNode*>{c, b, a}));
    POSITION none = nullptr;
    EXPECT_EQ(root.GetNextChild(none), nullptr);
    // A null position is an error for leaves, while the child overload just above returns null.
    EXPECT_THROW(root.GetNextLeaf(none), CInvalidArgException*);
    EXPECT_THROW(root.GetPrevLeaf(none), CInvalidArgException*);
    POSITION position = root.GetFirstLeafPos();
    EXPECT_EQ(root.GetNextLeaf(position), x);
    EXPECT_EQ(root.GetNextLeaf(position), y);
    EXPECT_EQ(position, nullptr);
}

// The item at the returned position is the neighbour itself, so reading from it gives b for a and
// a for b. There is no position beyond either end of the list, nor for a node that is not a child.
TEST_F(NodeWithItems, GivesPositionsNextToAChild) {
    POSITION next = root.GetChildPosNextTo(a);
    EXPECT_EQ(root.GetNextChild(next), b);
    POSITION previous = root.GetChildPosPrevTo(b);
    EXPECT_EQ(root.GetNextChild(previous), a);
    EXPECT_EQ(root.GetChildPosNextTo(c), nullptr);
    EXPECT_EQ(root.GetChildPosPrevTo(a), nullptr);
    CNode stranger;
    EXPECT_EQ(root.GetChildPos(&stranger), nullptr);
    EXPECT_EQ(root.GetChildPosNextTo(&stranger), nullptr);
}

// The result follows list order, so the older b comes first. "B" is a different name and is left
// out.
TEST_F(NodeWithItems, ListsItemsByExactName) {
    root.AddChild(L"b");
    root.AddChild(L"B");
    EXPECT_EQ(root.GetChildrenByName(L"b").size(), 2u);
    EXPECT_EQ(root.GetChildrenByName(L"b").front(), b);
    EXPECT_EQ(root.GetLeavesByName(L"y"), (std::vector<const CLeaf*>{y}));
    EXPECT_TRUE(root.GetLeavesByName(L"Y").empty());
}

// The search begins behind the start item, so a is not found again from itself, but ignoring case
// finds the later "A". A null start searches from the head.
TEST_F(NodeWithItems, FindsAfterTheStartWithOrWithoutCase) {
    CNode* secondA = root.AddChild(L"A");
    EXPECT_EQ(root.FindChild(L"a", nullptr, false), a);
    EXPECT_EQ(root.FindChild(L"a", a, false), nullptr);
    EXPECT_EQ(root.FindChild(L"a", a, true), secondA);
    EXPECT_EQ(root.FindChild(L"x", secondA, true), nullptr);
    CNode stranger;
    // b is in the list, but a start that is not a child gives null and no search from the head.
    EXPECT_EQ(root.FindChild(L"b", &stranger, false), nullptr);
    EXPECT_EQ(root.FindLeaf(L"Y", nullptr, true), y);
    EXPECT_EQ(root.FindLeaf(L"Y", nullptr, false), nullptr);
    EXPECT_EQ(root.FindLeaf(L"x", x, false), nullptr);
}

// The cursor stands on b after the first call. A caller may therefore search by name or path in
// the middle of a walk.
TEST_F(NodeWithItems, SearchDoesNotMoveTheCursor) {
    EXPECT_EQ(root.GetFirstChild(), a);
    root.FindChild(L"c", nullptr, false);
    root.GetChild(L"c\\", false);
    EXPECT_EQ(root.GetNextChild(), b);
}

struct PathCase {
    const wchar_t* path;
    const wchar_t* expected;  // name of the node reached, null for none
};

// A name counts only up to its backslash. In "A\B" the B is ignored and A is reached; in "A\\B\"
// the walk ends at the empty name and also gives A. "\A\" starts with an empty name and reaches
// nothing, just as "A" does with no complete name. A complete name that matches no child gives
// null, not the last node reached.
TEST(NodeChildPath, WalksNamesEachFollowedByABackslash) {
    CNode root;
    root.AddChild(L"A")->AddChild(L"B");
    const PathCase cases[] = {
        {L"A\\B\\", L"B"}, {L"A\\B", L"A"}, {L"A\\\\B\\", L"A"}, {L"A", nullptr}, {L"\\A\\", nullptr},
        {L"", nullptr},    {nullptr, nullptr}, {L"A\\C\\", nullptr}, {L"a\\", nullptr},
    };
    for (const PathCase& test : cases) {
        // The cast picks the const overload, which cannot create nodes.
        const CNode* node = static_cast<const CNode&>(root).GetChild(test.path, false);
        if (test.expected) {
            ASSERT_NE(node, nullptr) << test.path;
            EXPECT_EQ(node->m_strName.Str(), test.expected) << test.path;
        } else {
            EXPECT_EQ(node, nullptr) << (test.path ? test.path : L"(null)");
        }
    }
    ASSERT_NE(root.GetChild(L"a\\b\\", true), nullptr);
    EXPECT_EQ(root.GetChild(L"a\\b\\", true)->m_strName.Str(), L"B");
}

// Each complete name that is missing is added, and the last node is returned. "C" has no
// backslash, so it gives null and the root still has one child.
TEST(NodeChildPath, CreatesMissingNodesOnlyForCompletePaths) {
    CNode root;
    CNode* b = root.GetChild(L"A\\B\\", true, false);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->m_strName.Str(), L"B");
    EXPECT_EQ(root.GetChild(L"A\\", false, false)->GetChild(0u), b);
    EXPECT_EQ(root.GetChild(L"C", true, false), nullptr);
    EXPECT_EQ(root.NrOfChildren(), 1u);
}

TEST(Node, GetLeafCreatesAnEmptyLeafOnRequest) {
    CNode root;
    EXPECT_EQ(root.GetLeaf(L"v", false, false), nullptr);
    CLeaf* leaf = root.GetLeaf(L"v", true, false);
    ASSERT_NE(leaf, nullptr);
    EXPECT_TRUE(leaf->m_strValue.IsEmpty());
    // Ignoring case finds the existing "v", so the flag for creating has no effect and no second
    // leaf appears.
    EXPECT_EQ(root.GetLeaf(L"V", true, true), leaf);
    EXPECT_EQ(root.NrOfLeaves(), 1u);
}

// Child name, leaf name and value must match in case, and only the first field of the leaf is
// compared: "one:x" is found as "one". A null child name accepts children of any name, so "two"
// gives Other, which lies before the second Server. The last argument is the child to start
// behind, and one that is not in the list gives null.
TEST(Node, FindsAChildByTheFirstFieldOfALeaf) {
    CNode root;
    CNode* first = root.AddChild(L"Server");
    first->AddLeaf(L"Name", L"one:x", true);
    CNode* other = root.AddChild(L"Other");
    other->AddLeaf(L"Name", L"two", true);
    CNode* second = root.AddChild(L"Server");
    second->AddLeaf(L"Name", L"two", true);
    EXPECT_EQ(root.FindChildByAttributeValue(L"Server", L"Name", L"one", nullptr), first);
    EXPECT_EQ(root.FindChildByAttributeValue(L"Server", L"Name", L"two", nullptr), second);
    EXPECT_EQ(root.FindChildByAttributeValue(nullptr, L"Name", L"two", nullptr), other);
    EXPECT_EQ(root.FindChildByAttributeValue(nullptr, L"Name", L"two", other), second);
    EXPECT_EQ(root.FindChildByAttributeValue(L"Server", L"Name", L"TWO", nullptr), nullptr);
    EXPECT_EQ(root.FindChildByAttributeValue(L"Server", L"Missing", L"two", nullptr), nullptr);
    CNode stranger;
    EXPECT_EQ(root.FindChildByAttributeValue(nullptr, L"Name", L"two", &stranger), nullptr);
}

// Without the last flag only direct children count; with it, nodes at deeper levels do too.
TEST(Node, TellsChildrenAndDescendants) {
    CNode root;
    CNode* child = root.AddChild(L"child");
    CNode* grandchild = child->AddChild(L"grandchild");
    CNode stranger;
    EXPECT_TRUE(CNode::IsChildOf(&root, child, false));
    EXPECT_FALSE(CNode::IsChildOf(&root, grandchild, false));
    EXPECT_TRUE(CNode::IsChildOf(&root, grandchild, true));
    EXPECT_FALSE(CNode::IsChildOf(&root, &stranger, true));
}

std::wstring Text(const CNode& node) {
    CString text;
    node.WriteToString(text, false, false, false, 0, L':');
    return text.Str();
}

// Assignment replaces the target's name, leaves and children, so "old" disappears. The children
// are new nodes with the same content, which is why the pointers differ. Assigning a node to
// itself must not empty it.
TEST(NodeCopy, CopiesTheWholeTreeAndLeavesTheSourceAlone) {
    CNode source(L"S");
    source.AddLeaf(L"v", L"1:2", true);
    CNode* child = source.AddChild(L"C");
    child->AddLeaf(L"w", L"3", true);
    child->AddChild(L"G");
    const std::wstring before = Text(source);
    CNode target(L"T");
    target.AddChild(L"old");
    target = source;
    EXPECT_EQ(Text(target), before);
    EXPECT_EQ(Text(source), before);
    EXPECT_NE(target.GetChild(0u), child);
    target = target;
    EXPECT_EQ(Text(target), before);
}

// In the source G has the flag as well, because each AddChild passed it on. In the copy only the
// direct children get the target's flag, so C is written as <C> but G as [G].
TEST(NodeCopy, CopiedChildrenTakeTheTargetsFlagAndDeeperOnesNone) {
    CNode source;
    source.setSimpleXML(true);
    source.AddChild(L"C")->AddChild(L"G");
    CNode target;
    target.setSimpleXML(true);
    target = source;
    EXPECT_EQ(Text(target), L"<>\r\n<C>\r\n[G]\r\n[ENDE_G]\r\n</C>\r\n</>\r\n");
}

TEST(NodeCopy, CopiesFromItsOwnDescendant) {
    CNode root(L"R");
    CNode* child = root.AddChild(L"C");
    child->AddLeaf(L"v", L"1", true);
    child->AddChild(L"G");
    // The source lies inside the tree that is being replaced, so its content has to be taken over
    // before the root's old children go. R ends up as C with its leaf and G.
    root = *child;
    EXPECT_EQ(Text(root), L"[C]\r\nv:1\r\n[G]\r\n[ENDE_G]\r\n[ENDE_C]\r\n");
}

// Each level puts one more bar in front, leaves are marked with a minus and nodes with a plus.
// Values are shown unescaped, so the two colons of a:b:c look alike here.
TEST(Node, DumpsLeavesThenChildrenAndKeepsTheCursors) {
    CNode root(L"R");
    root.AddLeaf(L"v", L"a\xAE" L"b:c", true);
    CNode* child = root.AddChild(L"C");
    child->AddLeaf(L"w", L"1", true);
    root.AddChild(L"D");
    root.GetFirstChild();
    tresk::debugoutput::CapturedDebugOutput output;
    root.Dump(0);
    EXPECT_EQ(output.Texts(), (std::vector<std::wstring>{L"+ R\n", L"|- v: a:b:c\n", L"|+ C\n", L"||- w: 1\n",
                                                          L"|+ D\n"}));
    // The cursor stood on D before the dump and still does.
    EXPECT_EQ(root.GetNextChild()->m_strName.Str(), L"D");
}

// A call per level in copying, measuring or deleting would exhaust the stack at this depth. The
// copy is destroyed when the test ends, so both trees go through the destructor.
TEST(Node, DeletesAndCopiesAMillionLevelsWithoutRecursion) {
    auto* root = new CNode(L"0");
    CNode* node = root;
    for (int level = 0; level < 1000000; ++level) node = node->AddChild(L"n");
    CNode copy;
    copy = *root;
    EXPECT_EQ(copy.GetSizeOfBranch(-1), root->GetSizeOfBranch(-1));
    delete root;
}

}  // namespace
