// CNode: the values of its leaves and of the leaves of the children a path
// of names reaches.
#include <tresk/treefiles/Node.h>

#include <tresk/treefiles/LeafNumberText.h>

// Leaf values are read and written here by a child path, a leaf name and an index within the leaf.
// The getters find the node, then its leaf, and leave picking out the value to the leaf; when the
// node or the leaf is missing, the caller's default comes back. The short forms fix the path,
// index and separator, while the array forms search this node's own leaves. The setters look up
// their node separately because they need one they can change, and they turn numbers into text
// first.
const CNode* CNode::NodeOfPath(const wchar_t* childPath) const {
    if (!childPath || !*childPath) return this;
    return GetChild(childPath, false);
}

const CLeaf* CNode::LeafOfPath(const wchar_t* childPath, const wchar_t* leafName) const {
    const CNode* node = NodeOfPath(childPath);
    // A missing child and a missing leaf both end as null, so the getters need only one test
    // before they fall back to the default.
    return node ? node->FindLeaf(leafName, nullptr, false) : nullptr;
}

CString CNode::GetStrLeafValue(const wchar_t* childPath, const wchar_t* leafName, int index, wchar_t separator,
                               const wchar_t* defaultValue) const {
    const CLeaf* leaf = LeafOfPath(childPath, leafName);
    return leaf ? leaf->GetStrLeafValue(index, separator, defaultValue) : CString(defaultValue);
}

int CNode::GetIntLeafValue(const wchar_t* childPath, const wchar_t* leafName, int index, wchar_t separator,
                           int defaultValue) const {
    const CLeaf* leaf = LeafOfPath(childPath, leafName);
    return leaf ? leaf->GetIntLeafValue(index, separator, defaultValue) : defaultValue;
}

double CNode::GetDblLeafValue(const wchar_t* childPath, const wchar_t* leafName, int index, wchar_t separator,
                              double defaultValue) const {
    const CLeaf* leaf = LeafOfPath(childPath, leafName);
    return leaf ? leaf->GetDblLeafValue(index, separator, defaultValue) : defaultValue;
}

const wchar_t* CNode::GetStrLeafValuePtr(const wchar_t* childPath, const wchar_t* leafName, int index,
                                         wchar_t separator, const wchar_t* defaultValue) const {
    const CLeaf* leaf = LeafOfPath(childPath, leafName);
    // Without a leaf the caller gets its own defaultValue pointer back, not a copy, so that result
    // lasts only as long as the caller's text.
    return leaf ? leaf->GetStrLeafValuePtr(index, separator, defaultValue) : defaultValue;
}

CString CNode::GetStrValue(const wchar_t* leafName, const wchar_t* defaultValue) const {
    return GetStrLeafValue(nullptr, leafName, 1, L':', defaultValue);
}

// The null path makes NodeOfPath answer with this node. GetIntValue(L"a", 7) thus asks leaf "a"
// for index 1 with ':' as separator, and gives 7 when there is no such leaf.
int CNode::GetIntValue(const wchar_t* leafName, int defaultValue) const {
    return GetIntLeafValue(nullptr, leafName, 1, L':', defaultValue);
}

double CNode::GetDblValue(const wchar_t* leafName, double defaultValue) const {
    return GetDblLeafValue(nullptr, leafName, 1, L':', defaultValue);
}

bool CNode::GetStrValueArray(CStringArray& values, const wchar_t* leafName, wchar_t separator) const {
    const CLeaf* leaf = FindLeaf(leafName, nullptr, false);
    // With no leaf the result is false and the array keeps what it held, since the leaf's method
    // is never called.
    return leaf && leaf->GetStrValueArray(values, separator);
}

bool CNode::GetIntValueArray(CArray<int, int>& values, const wchar_t* leafName, wchar_t separator) const {
    const CLeaf* leaf = FindLeaf(leafName, nullptr, false);
    return leaf && leaf->GetIntValueArray(values, separator);
}

bool CNode::GetDblValueArray(CArray<double, double>& values, const wchar_t* leafName, wchar_t separator) const {
    const CLeaf* leaf = FindLeaf(leafName, nullptr, false);
    return leaf && leaf->GetDblValueArray(values, separator);
}

bool CNode::SetStrLeafValue(const wchar_t* childPath, const wchar_t* leafName, int index, const wchar_t* text,
                            wchar_t separator) {
    // NodeOfPath returns a const node, so its rule for a null or empty path is repeated here for a
    // node that can be changed.
    CNode* node = !childPath || !*childPath ? this : GetChild(childPath, true, false);
    return node && node->GetLeaf(leafName, true, false)->SetStrLeafValue(index, text, separator);
}

bool CNode::SetIntLeafValue(const wchar_t* childPath, const wchar_t* leafName, int index, int value,
                            const wchar_t* format, wchar_t separator) {
    // The number takes the same route as text, so both follow one rule for paths and missing
    // nodes.
    return SetStrLeafValue(childPath, leafName, index, tresk::treefiles::FormattedNumberText(value, format),
                           separator);
}

bool CNode::SetDblLeafValue(const wchar_t* childPath, const wchar_t* leafName, int index, double value,
                            const wchar_t* format, wchar_t separator) {
    return SetStrLeafValue(childPath, leafName, index, tresk::treefiles::FormattedNumberText(value, format),
                           separator);
}
