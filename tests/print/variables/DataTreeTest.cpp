// CDataTree: adding and replacing variables (texts and numbers), the shared
// array, emptying, copying whole trees, loading from tree nodes, and trees
// too deep or too wide for anything but explicit work lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <tresk/platform/base/String.h>
#include <tresk/print/variables/DataTree.h>
#include <tresk/treefiles/Node.h>

#include "support/ParameterNames.h"

namespace {

// The tree as text: each variable as name=value or name=value/format, then
// each child in braces.
std::wstring Describe(const CDataTree& tree) {
    // Reads m_aVariables and not GetDataArray(), so variables in a shared array stay out of the
    // text; the tests use that to tell the two arrays apart. It calls itself once per level and so
    // suits shallow trees.
    std::wstring text;
    for (INT_PTR i = 0; i < tree.m_aVariables.GetSize(); ++i) {
        const VARIABLE& variable = tree.m_aVariables[i];
        if (!text.empty()) text += L' ';
        text += std::wstring(variable.name.View()) + L'=' + std::wstring(variable.value.View());
        if (!variable.format.IsEmpty()) text += L'/' + std::wstring(variable.format.View());
    }
    // The loop has no step of its own: GetNext returns the child at the position and moves the
    // position on, to null after the last child.
    for (POSITION position = tree.m_lstChildren.GetHeadPosition(); position;) {
        if (!text.empty()) text += L' ';
        text += L'{' + Describe(*tree.m_lstChildren.GetNext(position)) + L'}';
    }
    return text;
}

TEST(DataTree, StartsEmptyAndPrinted) {
    const CDataTree tree;
    EXPECT_EQ(tree.m_aVariables.GetSize(), 0);
    EXPECT_TRUE(tree.m_lstChildren.IsEmpty());
    EXPECT_EQ(tree.m_pSharedVariables, nullptr);
    EXPECT_EQ(tree.m_bPrint, 1);
}

// AddValue answers 1 when it replaced a variable and 0 when it appended one. A replaced variable
// keeps its place and the spelling it was first added with, while value and format are taken from
// the later call.
TEST(DataTree, ReplacesAVariableOfTheSameNameWhateverItsCase) {
    CDataTree tree;
    EXPECT_EQ(tree.AddValue(L"Total", L"1"), 0);
    EXPECT_EQ(tree.AddValue(L"TOTAL", L"2"), 1);
    EXPECT_EQ(tree.AddValue(L"Unit", L"m", L"x"), 0);
    EXPECT_EQ(tree.AddValue(L"unit", L"cm", L"y"), 1);
    // Capital and small A umlaut count as the same letter, so the comparison folds case beyond
    // ASCII. The letter after such an escape must not be a hex digit, or it would become part of
    // the escape.
    EXPECT_EQ(tree.AddValue(L"\x00C4nderung", L"a"), 0);
    EXPECT_EQ(tree.AddValue(L"\x00E4NDERUNG", L"b"), 1);
    // Names of other lengths never match, whatever they begin with.
    EXPECT_EQ(tree.AddValue(L"Tota", L"3"), 0);
    // Seven calls leave four variables: three of them replaced an earlier one, and "Tota" was
    // appended although "Total" begins with it.
    EXPECT_EQ(Describe(tree), L"Total=2 Unit=cm/x \x00C4nderung=b Tota=3");
}

// Each case carries its own call as a function pointer, because the overload of AddValue is chosen
// by the argument types at compile time and could not be picked from a stored number.
struct NumberCase {
    const char* name;
    int (*add)(CDataTree&);
    const wchar_t* value;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name when a test fails,
// instead of the bytes of the struct.
void PrintTo(const NumberCase& numberCase, std::ostream* out) { *out << numberCase.name; }

class DataTreeNumbers : public testing::TestWithParam<NumberCase> {};

// The format of a number is used up in making the text: 7 with "%03d St." is stored as the value
// "007 St.", and the format field stays empty. For a text, the third argument is stored as the
// format instead.
TEST_P(DataTreeNumbers, AreFormattedBeforeTheyAreStored) {
    CDataTree tree;
    EXPECT_EQ(GetParam().add(tree), 0);
    ASSERT_EQ(tree.m_aVariables.GetSize(), 1);
    EXPECT_EQ(tree.m_aVariables[0].name, L"N");
    EXPECT_EQ(tree.m_aVariables[0].value, GetParam().value);
    EXPECT_TRUE(tree.m_aVariables[0].format.IsEmpty());
}

// Without a format a double gets six decimals. Where a conversion is refused, the text around it
// stays: "%d|%s|%n" with 2.5 leaves just the two bars. The last lambda names the tests, so each
// name must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, DataTreeNumbers,
    testing::Values(
        NumberCase{"Integer", [](CDataTree& tree) { return tree.AddValue(L"N", 3); }, L"3"},
        NumberCase{"IntegerWithoutFormat",
                   [](CDataTree& tree) { return tree.AddValue(L"N", -42, static_cast<const wchar_t*>(nullptr)); },
                   L"-42"},
        NumberCase{"IntegerWithFormat", [](CDataTree& tree) { return tree.AddValue(L"N", 7, L"%03d St."); },
                   L"007 St."},
        NumberCase{"DoubleWithoutFormat", [](CDataTree& tree) { return tree.AddValue(L"N", 2.5, nullptr); },
                   L"2.500000"},
        NumberCase{"DoubleWithFormat", [](CDataTree& tree) { return tree.AddValue(L"N", 2.5, L"%.1f"); }, L"2.5"},
        // A conversion that cannot take the number is refused, never read as
        // a text or another type.
        NumberCase{"IntegerForATextConversion", [](CDataTree& tree) { return tree.AddValue(L"N", 3, L"<%s>"); },
                   L"<>"},
        NumberCase{"DoubleForAnIntegerConversion",
                   [](CDataTree& tree) { return tree.AddValue(L"N", 2.5, L"%d|%s|%n"); }, L"||"}),
    [](const auto& test) { return std::string(test.param.name); });

// The "mm" set by the text outlives both numbers. "%.2f" turns 1.25 into the value and does not
// take the place of the stored format.
TEST(DataTree, NumbersReplaceLikeTextsAndKeepTheFormat) {
    CDataTree tree;
    tree.AddValue(L"Length", L"1", L"mm");
    EXPECT_EQ(tree.AddValue(L"LENGTH", 12), 1);
    EXPECT_EQ(tree.AddValue(L"length", 1.25, L"%.2f"), 1);
    EXPECT_EQ(Describe(tree), L"Length=1.25/mm");
}

// While m_pSharedVariables is set, GetDataArray() returns that array and AddValue searches and
// appends there. The tree's own array is left as it was.
TEST(DataTree, WorksOnTheSharedArrayWhenItIsSet) {
    CDataTree::VariableArray shared;
    shared.Add(VARIABLE(L"Project", L"Old"));
    CDataTree tree;
    tree.AddValue(L"Own", L"1");
    tree.m_pSharedVariables = &shared;
    EXPECT_EQ(&tree.GetDataArray(), &shared);
    EXPECT_EQ(tree.AddValue(L"PROJECT", L"New"), 1);
    // Answers 0 although the tree has its own "Own": the search covers the shared array, which
    // holds just "Project" at this point, so a second entry is appended there.
    EXPECT_EQ(tree.AddValue(L"Own", L"2"), 0);
    EXPECT_EQ(shared.GetSize(), 2);
    EXPECT_EQ(shared[0].value, L"New");
    EXPECT_EQ(Describe(tree), L"Own=1");

    tree.AddChild()->AddValue(L"Row", L"1");
    tree.m_bPrint = 0;
    // Emptying removes the tree's own variables and its children. The shared array keeps its two
    // entries, and the pointer to it and the print flag stay set.
    tree.cleanUp();
    EXPECT_EQ(Describe(tree), L"");
    EXPECT_EQ(shared.GetSize(), 2);
    EXPECT_EQ(tree.m_pSharedVariables, &shared);
    EXPECT_EQ(tree.m_bPrint, 0);
}

// Adding to the array directly skips the search for an equal name, so "A" and "a" can stand side
// by side. A later AddValue changes the first match and leaves the second.
TEST(DataTree, VariablesAppendedToTheArrayDirectlyAreNotCompared) {
    CDataTree tree;
    tree.GetDataArray().Add(VARIABLE(L"A", L"1"));
    tree.GetDataArray().Add(VARIABLE(L"a", L"2"));
    EXPECT_EQ(tree.AddValue(L"A", L"3"), 1);
    EXPECT_EQ(Describe(tree), L"A=3 a=2");
}

// A root with the variable R, a child with C and a grandchild with G.
void FillThreeLevels(CDataTree& root) {
    root.AddValue(L"R", L"r", L"f");
    CDataTree* child = root.AddChild();
    child->AddValue(L"C", L"c");
    // One child differs from the default of 1, so the tests can see that the flag is copied for
    // each node and not taken from the root.
    child->m_bPrint = 0;
    child->AddChild()->AddValue(L"G", L"g");
    root.AddChild()->AddValue(L"C2", L"c2");
}

// The copy constructor and the assignment must both give trees that stand on their own, children
// included. The pointer to the shared array is the exception: both copies point to the same array
// as the source.
TEST(DataTree, CopiesDuplicateEveryLevel) {
    CDataTree::VariableArray shared;
    auto source = std::make_unique<CDataTree>();
    FillThreeLevels(*source);
    source->m_pSharedVariables = &shared;
    source->m_bPrint = 0;
    CDataTree copy(*source);
    CDataTree assigned;
    // Gives the target a variable and a child beforehand, which the assignment has to remove
    // rather than add to.
    assigned.AddValue(L"Gone", L"x");
    assigned.AddChild();
    assigned = *source;
    // The source goes before the copies are read, so a copy that still pointed to the source's
    // children would be caught here.
    source.reset();
    for (const CDataTree* tree : {&copy, &assigned}) {
        EXPECT_EQ(Describe(*tree), L"R=r/f {C=c {G=g}} {C2=c2}");
        EXPECT_EQ(tree->m_pSharedVariables, &shared);
        EXPECT_EQ(tree->m_bPrint, 0);
        EXPECT_EQ(tree->m_lstChildren.GetHead()->m_bPrint, 0);
        EXPECT_EQ(tree->m_lstChildren.GetTail()->m_bPrint, 1);
    }
}

// The source's own array is copied even though the shared one hides it from AddValue. The copy
// then writes through the shared pointer, which is why the change shows in the shared array
// itself.
TEST(DataTree, CopiesTheOwnArrayAndNotTheSharedOne) {
    CDataTree::VariableArray shared;
    shared.Add(VARIABLE(L"Shared", L"1"));
    CDataTree source;
    source.AddValue(L"Own", L"1");
    source.m_pSharedVariables = &shared;
    CDataTree copy;
    copy = source;
    EXPECT_EQ(Describe(copy), L"Own=1");
    EXPECT_EQ(copy.AddValue(L"SHARED", L"2"), 1);
    EXPECT_EQ(shared[0].value, L"2");
}

// An assignment that emptied the target first would destroy what it is about to copy, both for the
// tree itself and for one of its children.
TEST(DataTree, AssignmentFromItselfOrFromBelowKeepsTheSource) {
    CDataTree tree;
    FillThreeLevels(tree);
    const CDataTree& same = tree;
    tree = same;
    EXPECT_EQ(Describe(tree), L"R=r/f {C=c {G=g}} {C2=c2}");
    // The child is deleted by the assignment that copies it.
    tree = *tree.m_lstChildren.GetHead();
    EXPECT_EQ(Describe(tree), L"C=c {G=g}");
    // The flag comes from the child, where FillThreeLevels set it to 0; the root had 1.
    EXPECT_EQ(tree.m_bPrint, 0);
}

// Directly below the root, nodes named exactly "Child" become child trees; the root's own leaves
// and its other nodes are passed over. Further down the name no longer matters, so "Row" and
// "child" are both loaded.
TEST(DataTree, LoadsChildNodesAsChildTrees) {
    CNode root(L"Print");
    root.AddLeaf(L"PrintLayoutFile", L"mask.prt", false);
    CNode* page = root.AddChild(L"Child");
    page->AddLeaf(L"A", L"1", false);
    page->AddLeaf(L"Escaped", L"a:b", false);
    page->AddLeaf(L"Fields", L"x:y", true);
    page->AddLeaf(L"a", L"2", false);
    CNode* row = page->AddChild(L"Row");
    row->AddLeaf(L"B", L"2", false);
    row->AddChild(L"child")->AddLeaf(L"D", L"4", false);
    root.AddChild(L"child")->AddLeaf(L"Ignored", L"1", false);
    root.AddChild(L"Other")->AddLeaf(L"Ignored", L"1", false);
    root.AddChild(L"Child")->AddLeaf(L"E", L"5", false);

    CDataTree tree;
    tree.AddChild()->AddValue(L"Existing", L"0");
    EXPECT_TRUE(tree.LoadFromNode(&root));
    // Loading appends behind the existing child. The leaf "a" replaces the value of "A", giving
    // A=2. The leaf added with true keeps just the part before the colon, x of "x:y", while "a:b",
    // added with false, stays whole.
    EXPECT_EQ(Describe(tree), L"{Existing=0} {A=2 Escaped=a:b Fields=x {B=2 {D=4}}} {E=5}");
    EXPECT_EQ(tree.m_lstChildren.GetTail()->m_bPrint, 1);
}

// The name is compared with its case here, unlike the names of variables. Finding nothing to load,
// or getting a null node, still counts as success.
TEST(DataTree, LoadsNothingFromNodesWithoutChildNodes) {
    CNode root(L"Print");
    root.AddChild(L"child")->AddLeaf(L"A", L"1", false);
    root.AddChild(L"CHILD")->AddLeaf(L"A", L"1", false);
    CDataTree tree;
    EXPECT_TRUE(tree.LoadFromNode(&root));
    EXPECT_TRUE(tree.LoadFromNode(nullptr));
    EXPECT_EQ(Describe(tree), L"");
}

// Comparing each new name with all earlier ones would take about five billion comparisons for the
// first 100000 leaves alone, so a plain search would show up here as a very slow test.
TEST(DataTree, LoadsNodesWithVeryManyLeaves) {
    constexpr int kNames = 100000;
    CNode root;
    CNode* page = root.AddChild(L"Child");
    for (int i = 0; i < kNames; ++i) page->AddLeaf(CString(L"Name") + std::to_wstring(i).c_str(), L"first", false);
    // The same names again in another case replace the values.
    for (int i = 0; i < kNames; i += 2) page->AddLeaf(CString(L"NAME") + std::to_wstring(i).c_str(), L"second", false);
    CDataTree tree;
    tree.LoadFromNode(&root);
    const CDataTree& loaded = *tree.m_lstChildren.GetHead();
    // The 50000 repeated names must not add entries. They are the even numbers, so Name2 holds
    // "second" and Name1 still "first", each at its first place.
    ASSERT_EQ(loaded.m_aVariables.GetSize(), kNames);
    for (int i : {0, 1, 2, kNames - 2, kNames - 1}) {
        const VARIABLE& variable = loaded.m_aVariables[i];
        EXPECT_EQ(variable.name, CString(L"Name") + std::to_wstring(i).c_str());
        EXPECT_EQ(variable.value, i % 2 == 0 ? L"second" : L"first");
    }
}

// One stack frame per level would overflow the stack at this depth, so loading, copying, emptying
// and destroying must each keep their own list of pending nodes. The same holds for the CNode
// tree, which is destroyed at the end of the inner block.
TEST(DataTree, TreesAMillionLevelsDeepLoadCopyAndGoWithoutRecursion) {
    constexpr int kLevels = 1000000;
    auto tree = std::make_unique<CDataTree>();
    {
        CNode root;
        CNode* node = root.AddChild(L"Child");
        // Starts at 1 because "Child" is already the first level; with the 999999 nodes added here
        // the depth is 1000000. The leaf goes to the last one.
        for (int level = 1; level < kLevels; ++level) {
            node = node->AddChild(L"Level");
            if (level == kLevels - 1) node->AddLeaf(L"Deepest", L"yes", false);
        }
        tree->LoadFromNode(&root);
    }
    CDataTree copy(*tree);
    tree.reset();
    const CDataTree* deepest = &copy;
    int depth = 0;
    while (!deepest->m_lstChildren.IsEmpty()) {
        deepest = deepest->m_lstChildren.GetHead();
        ++depth;
    }
    EXPECT_EQ(depth, kLevels);
    // Describe recurses, so it is called on the deepest tree, which has no children, and not on
    // the whole copy.
    EXPECT_EQ(Describe(*deepest), L"Deepest=yes");
    copy.cleanUp();
    EXPECT_TRUE(copy.m_lstChildren.IsEmpty());
}

}  // namespace
