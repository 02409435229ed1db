// The project tree's structure: inserting, exchanging, searching and copying.
#include <tresk/treefiles/project/ProNodeBase.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Joins the child names in list order, so that one string comparison checks both the order and the
// number of children.
std::wstring ChildNames(const CProNodeBase& node) {
    std::wstring names;
    for (int i = 0; i < node.NrOfChildren(); ++i) names += node.findChild(i)->GetName().Str();
    return names;
}

// Members are initialised in the order of declaration, so root has to stay in front of the four
// pointers. They point into root's child list and are valid only as long as root lives and keeps
// those children.
struct Abcd {
    CProNodeBase root;
    CProNodeBase* a = root.AddChild(CString(L"a"));
    CProNodeBase* b = root.AddChild(CString(L"b"));
    CProNodeBase* c = root.AddChild(CString(L"c"));
    CProNodeBase* d = root.AddChild(CString(L"d"));
};

TEST(ProNodeStructure, ExchangeChildsSwapsAndMoves) {
    struct Case {
        int a;
        int b;
        const wchar_t* expected;
    };
    // -1 is null.
    for (const Case& test : {Case{0, 2, L"cbad"}, Case{1, 2, L"acbd"}, Case{0, 1, L"bacd"}, Case{-1, 3, L"dabc"},
                             Case{2, -1, L"abdc"}, Case{1, 1, L"abcd"}}) {
        // Each case needs a new tree, because the exchange changes the order for good.
        Abcd tree;
        CProNodeBase* nodes[] = {tree.a, tree.b, tree.c, tree.d};
        // Two nodes swap places, so 0 and 2 turn abcd into cbad. A null first node moves the
        // second to the head (dabc), a null second node moves the first to the end (abdc), and the
        // same node twice changes nothing.
        tree.root.ExchangeChilds(test.a < 0 ? nullptr : nodes[test.a], test.b < 0 ? nullptr : nodes[test.b]);
        EXPECT_EQ(ChildNames(tree.root), test.expected) << test.a << "," << test.b;
    }
}

TEST(ProNodeStructure, InsertGoesBehindAChildOrToTheHead) {
    Abcd tree;
    CProNodeBase stranger;
    tree.root.InsertChild(CString(L"x"), tree.b);
    tree.root.InsertChild(CString(L"y"), &stranger);
    tree.root.InsertChild(CString(L"z"), nullptr);
    // Step by step: x behind b gives abxcd, y behind a node that is no child goes to the head,
    // yabxcd, and z behind null goes in front of that.
    EXPECT_EQ(ChildNames(tree.root), L"zyabxcd");
    // The cast picks the overload that takes a node; a null node is refused and adds nothing.
    EXPECT_EQ(tree.root.AddChild(static_cast<CProNodeBase*>(nullptr)), nullptr);
    EXPECT_TRUE(tree.root.DeleteChild(tree.c, false));
    // Only a child of this node can be deleted. The stranger lives on the stack, so the refusal
    // also keeps it from being freed.
    EXPECT_FALSE(tree.root.DeleteChild(&stranger, true));
    EXPECT_EQ(ChildNames(tree.root), L"zyabxd");
}

TEST(ProNodeStructure, TheCursorWalksEveryChildOfAName) {
    CProNodeBase root;
    CProNodeBase* first = root.AddChild(CString(L"k"));
    root.AddChild(CString(L"other"));
    CProNodeBase* second = root.AddChild(CString(L"k"));
    // The cursor is passed by reference and holds the search position. Null starts at the first
    // child, a hit stores the child found, and a miss sets it back to null, so one more call would
    // start from the beginning.
    CProNodeBase* cursor = nullptr;
    EXPECT_EQ(root.findChild(L"k", cursor), first);
    EXPECT_EQ(root.findChild(L"k", cursor), second);
    EXPECT_EQ(cursor, second);
    EXPECT_EQ(root.findChild(L"k", cursor), nullptr);
    EXPECT_EQ(cursor, nullptr);
    // Names are compared with regard to case.
    EXPECT_EQ(root.findChild(L"K"), nullptr);
}

TEST(ProNodeStructure, FindAttrLooksBehindAGivenAttribute) {
    CProNodeBase root;
    CProAttBase* first = root.AddAttr(L"n", L"1");
    CProAttBase* second = root.AddAttr(L"n", L"2");
    CProAttBase foreign(L"n", L"3");
    EXPECT_EQ(root.findAttr(L"n", nullptr), first);
    EXPECT_EQ(root.findAttr(L"n", first), second);
    EXPECT_EQ(root.findAttr(L"n", second), nullptr);
    // The attribute to start behind is looked up by its address, not by its name. One that does
    // not belong to the node ends the search instead of starting it over.
    EXPECT_EQ(root.findAttr(L"n", &foreign), nullptr);
    EXPECT_EQ(root.findAttr(5), nullptr);
}

TEST(ProNodeStructure, AssignmentAppendsDeepCopies) {
    CProNodeBase source(L"S");
    source.AddAttr(L"s", L"1");
    source.AddChild(CString(L"c"))->AddChild(CString(L"g"))->AddAttr(L"deep", L"v");
    CProNodeBase target(L"T");
    target.AddChild(CString(L"own"));
    target = source;
    EXPECT_EQ(target.GetName(), CString(L"S"));
    // Assignment takes over the name but adds to the children, so the target's own child stays in
    // front of the copied one.
    EXPECT_EQ(ChildNames(target), L"ownc");
    ASSERT_EQ(target.NrOfAttrs(), 1);
    const CProNodeBase* grandchild = target.findChild(L"c")->findChild(L"g");
    ASSERT_NE(grandchild, nullptr);
    EXPECT_NE(grandchild, source.findChild(L"c")->findChild(L"g"));
    EXPECT_EQ(grandchild->findAttr(0)->m_strValue, CString(L"v"));

    // A node below the target is copied as it was before the copy began.
    CProNodeBase* child = target.findChild(L"c");
    // The source lies inside the tree that is being changed. Only its child g is appended, which
    // turns ownc into owncg.
    target = *child;
    EXPECT_EQ(ChildNames(target), L"owncg");
    const CProNodeBase& same = target;
    // Assigning a node to itself must do nothing; appending its own children would give
    // owncgowncg.
    target = same;
    EXPECT_EQ(ChildNames(target), L"owncg");
}

}  // namespace
