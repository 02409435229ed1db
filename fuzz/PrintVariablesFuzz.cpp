// Fuzz target for print-variable trees from tree text: the text is read into
// a tree node and loaded into a CDataTree, which must hold one child tree per
// "Child" node with that node's leaves as variables (merged without regard to
// case) and child trees for all nodes below; a copy of it must be equal, and
// numbers added with the input's printf formats must come out as the checked
// formatter writes them.
//
// Input: a printf format (up to a NUL, UTF-8), then the tree text (UTF-8).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include <tresk/platform/base/Characters.h>
#include <tresk/print/variables/DataTree.h>
#include <tresk/treefiles/Leaf.h>
#include <tresk/treefiles/Node.h>
#include <tresk/treefiles/TreeItems.h>

#include "FuzzInput.h"

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "print variables fuzz: %s\n", what);
    std::abort();
}

// The variables a node's leaves give, worked out leaf by leaf.
std::vector<VARIABLE> ExpectedVariables(const CNode& node) {
    std::vector<VARIABLE> variables;
    for (const CLeaf* leaf : node.GetLeaves()) {
        bool replaced = false;
        for (VARIABLE& variable : variables) {
            if (variable.name.GetLength() == leaf->m_strName.GetLength() &&
                tresk::text::CompareNoCase(variable.name.View(), leaf->m_strName.View()) == 0) {
                variable.value = leaf->GetOnlyValue(L':');
                replaced = true;
                break;
            }
        }
        if (!replaced) variables.emplace_back(leaf->m_strName, leaf->GetOnlyValue(L':'));
    }
    return variables;
}

bool SameVariables(const CDataTree::VariableArray& array, const std::vector<VARIABLE>& expected) {
    if (array.GetSize() != static_cast<INT_PTR>(expected.size())) return false;
    for (INT_PTR i = 0; i < array.GetSize(); ++i) {
        const VARIABLE& expectedVariable = expected[static_cast<std::size_t>(i)];
        if (array[i].name != expectedVariable.name || array[i].value != expectedVariable.value ||
            !array[i].format.IsEmpty()) {
            return false;
        }
    }
    return true;
}

std::vector<const CDataTree*> Children(const CDataTree& tree) {
    std::vector<const CDataTree*> children;
    for (POSITION position = tree.m_lstChildren.GetHeadPosition(); position;) {
        children.push_back(tree.m_lstChildren.GetNext(position));
    }
    return children;
}

// Walks the node and the loaded tree side by side, without recursion.
void CheckLoaded(const CNode& root, const CDataTree& tree) {
    const std::vector<const CNode*> pages = root.GetChildrenByName(L"Child");
    const std::vector<const CDataTree*> loaded = Children(tree);
    if (pages.size() != loaded.size()) Fail("not one child tree per Child node");
    std::vector<std::pair<const CNode*, const CDataTree*>> pending;
    for (std::size_t i = 0; i < pages.size(); ++i) pending.emplace_back(pages[i], loaded[i]);
    while (!pending.empty()) {
        const auto [node, data] = pending.back();
        pending.pop_back();
        if (!SameVariables(data->m_aVariables, ExpectedVariables(*node))) Fail("wrong variables");
        if (data->m_bPrint != 1 || data->m_pSharedVariables) Fail("wrong flags");
        const std::vector<const CNode*> nodes = node->GetChildren();
        const std::vector<const CDataTree*> trees = Children(*data);
        if (nodes.size() != trees.size()) Fail("not one child tree per child node");
        for (std::size_t i = 0; i < nodes.size(); ++i) pending.emplace_back(nodes[i], trees[i]);
    }
}

void CheckEqual(const CDataTree& a, const CDataTree& b) {
    std::vector<std::pair<const CDataTree*, const CDataTree*>> pending{{&a, &b}};
    while (!pending.empty()) {
        const auto [first, second] = pending.back();
        pending.pop_back();
        if (first->m_aVariables.GetSize() != second->m_aVariables.GetSize()) Fail("the copy differs");
        for (INT_PTR i = 0; i < first->m_aVariables.GetSize(); ++i) {
            if (first->m_aVariables[i].name != second->m_aVariables[i].name ||
                first->m_aVariables[i].value != second->m_aVariables[i].value) {
                Fail("the copy differs");
            }
        }
        const std::vector<const CDataTree*> firstChildren = Children(*first);
        const std::vector<const CDataTree*> secondChildren = Children(*second);
        if (firstChildren.size() != secondChildren.size()) Fail("the copy differs");
        for (std::size_t i = 0; i < firstChildren.size(); ++i) pending.emplace_back(firstChildren[i], secondChildren[i]);
    }
}

void CheckNumbers(const std::wstring& format) {
    CDataTree tree;
    CString expected;
    expected.Format(format.c_str(), 42);
    if (tree.AddValue(L"Number", 42, format.c_str()) != 0 || tree.m_aVariables[0].value != expected) {
        Fail("an integer came out otherwise");
    }
    expected.Format(format.c_str(), 2.5);
    if (tree.AddValue(L"NUMBER", 2.5, format.c_str()) != 1 || tree.m_aVariables[0].value != expected ||
        tree.m_aVariables.GetSize() != 1) {
        Fail("a double came out otherwise");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tresk::fuzzing::FuzzInput input(data, size);
    CheckNumbers(input.Text('\0'));
    const std::unique_ptr<CNode> root(TreeItems::ReadFromString(CString(input.Text('\0').c_str()), true));
    if (!root) return 0;
    CDataTree tree;
    if (!tree.LoadFromNode(root.get())) Fail("loading failed");
    CheckLoaded(*root, tree);
    CDataTree copy;
    copy.AddChild()->AddValue(L"Old", L"1");
    copy = tree;
    CheckEqual(tree, copy);
    return 0;
}
