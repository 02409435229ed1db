// CDataTree. Copying, loading and deleting walk the trees with explicit work
// lists, so the depth of a tree never reaches the call stack.
#include <tresk/print/variables/DataTree.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <tresk/platform/base/Characters.h>
#include <tresk/treefiles/Leaf.h>
#include <tresk/treefiles/Node.h>

namespace {

bool SameName(const CString& a, const CString& b) {
    return a.GetLength() == b.GetLength() && tresk::text::CompareNoCase(a.View(), b.View()) == 0;
}

std::wstring FoldedName(const CString& name) {
    std::wstring folded(name.View());
    for (wchar_t& c : folded) c = tresk::text::FoldCase(c);
    return folded;
}

// Appends a child tree to `parent`, which owns it from then on.
CDataTree* AppendChild(CDataTree& parent) {
    auto child = std::make_unique<CDataTree>();
    parent.m_lstChildren.AddTail(child.get());
    return child.release();
}

// Copies the source's own variables, flags and subtree into the empty
// target, which does not lie inside the source.
void CopyTree(CDataTree& target, const CDataTree& source) {
    std::vector<std::pair<CDataTree*, const CDataTree*>> pending{{&target, &source}};
    while (!pending.empty()) {
        const auto [to, from] = pending.back();
        pending.pop_back();
        to->m_aVariables.Append(from->m_aVariables);
        to->m_bPrint = from->m_bPrint;
        to->m_pSharedVariables = from->m_pSharedVariables;
        for (POSITION position = from->m_lstChildren.GetHeadPosition(); position;) {
            const CDataTree* child = from->m_lstChildren.GetNext(position);
            pending.emplace_back(AppendChild(*to), child);
        }
    }
}

// Above this many leaves a node's variables are matched through an index of
// their folded names rather than by walking the array for each leaf.
constexpr std::size_t kLeavesWalked = 32;

// The leaves of `node` as variables of the new, empty tree `tree`: what
// AddValue of each leaf in turn would give.
void AddLeafValues(CDataTree& tree, const CNode& node) {
    const std::vector<const CLeaf*> leaves = node.GetLeaves();
    if (leaves.size() <= kLeavesWalked) {
        for (const CLeaf* leaf : leaves) tree.AddValue(leaf->m_strName, leaf->GetOnlyValue(L':'));
        return;
    }
    CDataTree::VariableArray& variables = tree.GetDataArray();
    std::unordered_map<std::wstring, INT_PTR> indexOfName;
    for (const CLeaf* leaf : leaves) {
        const auto [entry, isNew] = indexOfName.try_emplace(FoldedName(leaf->m_strName), variables.GetSize());
        if (isNew) {
            variables.Add(VARIABLE(leaf->m_strName, leaf->GetOnlyValue(L':')));
        } else {
            variables[entry->second].value = leaf->GetOnlyValue(L':');
        }
    }
}

}  // namespace

CDataTree::CDataTree() = default;

CDataTree::CDataTree(const CDataTree& source) { CopyTree(*this, source); }

CDataTree& CDataTree::operator=(const CDataTree& source) {
    if (&source == this) return *this;
    // Built apart first: the source may be one of the trees cleanUp deletes.
    CDataTree copy;
    CopyTree(copy, source);
    cleanUp();
    m_aVariables.Copy(copy.m_aVariables);
    while (!copy.m_lstChildren.IsEmpty()) m_lstChildren.AddTail(copy.m_lstChildren.RemoveHead());
    m_bPrint = copy.m_bPrint;
    m_pSharedVariables = copy.m_pSharedVariables;
    return *this;
}

CDataTree::~CDataTree() { cleanUp(); }

CDataTree* CDataTree::AddChild() { return AppendChild(*this); }

int CDataTree::AddValue(const CString& name, const CString& value, const CString& format) {
    VariableArray& variables = GetDataArray();
    const INT_PTR count = variables.GetSize();
    for (INT_PTR i = 0; i < count; ++i) {
        if (SameName(variables[i].name, name)) {
            variables[i].value = value;
            return 1;
        }
    }
    variables.Add(VARIABLE(name, value, format));
    return 0;
}

int CDataTree::AddValue(const CString& name, const CString& value) { return AddValue(name, value, CString()); }

int CDataTree::AddValue(const CString& name, const int& value) { return AddValue(name, value, nullptr); }

int CDataTree::AddValue(const CString& name, const int& value, const wchar_t* numberFormat) {
    CString text;
    text.Format(numberFormat ? numberFormat : L"%d", value);
    return AddValue(name, text);
}

int CDataTree::AddValue(const CString& name, const double& value, const wchar_t* numberFormat) {
    CString text;
    text.Format(numberFormat ? numberFormat : L"%f", value);
    return AddValue(name, text);
}

CDataTree::VariableArray& CDataTree::GetDataArray() { return m_pSharedVariables ? *m_pSharedVariables : m_aVariables; }

void CDataTree::cleanUp() {
    std::vector<CDataTree*> doomed;
    const auto takeChildren = [&doomed](CDataTree& tree) {
        while (!tree.m_lstChildren.IsEmpty()) doomed.push_back(tree.m_lstChildren.RemoveHead());
    };
    takeChildren(*this);
    while (!doomed.empty()) {
        CDataTree* tree = doomed.back();
        doomed.pop_back();
        takeChildren(*tree);
        delete tree;
    }
    m_aVariables.RemoveAll();
}

bool CDataTree::LoadFromNode(const CNode* node) {
    if (!node) return true;
    std::vector<std::pair<const CNode*, CDataTree*>> pending;
    for (const CNode* child : node->GetChildrenByName(L"Child")) pending.emplace_back(child, AddChild());
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        AddLeafValues(*to, *from);
        for (const CNode* child : from->GetChildren()) pending.emplace_back(child, to->AddChild());
    }
    return true;
}
