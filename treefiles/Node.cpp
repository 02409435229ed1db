// CNode: ownership, changing, walking and searching the child and leaf lists.
#include <tresk/treefiles/Node.h>

#include <cwchar>
#include <utility>

#include <tresk/core/formatting/Formatting.h>
#include <tresk/platform/base/Characters.h>
#include <tresk/platform/base/Exceptions.h>
#include <tresk/platform/system/DebugOutput.h>
#include <tresk/treefiles/LeafNumberText.h>

namespace {

// A wstring_view must not be built from a null pointer, so null becomes the empty view; a search
// for a null name therefore finds items with an empty name.
std::wstring_view ViewOf(const wchar_t* text) { return text ? std::wstring_view(text) : std::wstring_view(); }

bool NamesEqual(const CString& name, std::wstring_view wanted, bool ignoreCase) {
    // The case fold maps character to character, so the lengths must agree.
    const std::wstring_view view = name.View();
    if (view.size() != wanted.size()) return false;
    if (!ignoreCase) return view.empty() || (view[0] == wanted[0] && view == wanted);
    return tresk::text::CompareNoCase(view, wanted) == 0;
}

template <typename List, typename Item>
bool DeleteFromList(List& list, Item* item, bool keep) {
    POSITION position = list.Find(item);
    if (!position) return false;
    list.RemoveAt(position);
    if (!keep) delete item;
    return true;
}

template <typename List, typename Item>
void Exchange(List& list, Item* a, Item* b) {
    if (a && b) {
        POSITION positionA = list.Find(a);
        POSITION positionB = list.Find(b);
        // Both positions are checked before the first SetAt, so the list is unchanged when this
        // throws.
        if (!positionA || !positionB) AfxThrowInvalidArgException();
        list.SetAt(positionA, b);
        list.SetAt(positionB, a);
    } else if (b) {
        // An item that is not in the list yet is simply added, here and in the branch below. With
        // x, y, z in the list, passing only b = z gives z, x, y, and passing only a = x gives y,
        // z, x.
        if (POSITION position = list.Find(b)) list.RemoveAt(position);
        list.AddHead(b);
    } else if (a) {
        if (POSITION position = list.Find(a)) list.RemoveAt(position);
        list.AddTail(a);
    }
}

// The vector is a snapshot in list order. The items still belong to the node, so a pointer holds
// only until its item is deleted.
template <typename Item, typename List>
std::vector<const Item*> ItemsNamed(const List& list, const wchar_t* name, bool all) {
    std::vector<const Item*> items;
    const std::wstring_view wanted = ViewOf(name);
    for (POSITION position = list.GetHeadPosition(); position;) {
        const Item* item = list.GetNext(position);
        if (all || item->m_strName.View() == wanted) items.push_back(item);
    }
    return items;
}

}  // namespace

CNode::CNode(const wchar_t* name) : CTreeItem(name) {}

CNode::~CNode() {
    // The children leave the list and go to DeleteSubtrees as one batch. Nodes deleted there reach
    // this destructor with an empty child list, so destructors nest only one level deep whatever
    // the depth of the tree.
    std::vector<CNode*> children;
    children.reserve(static_cast<std::size_t>(m_children.GetCount()));
    for (POSITION position = m_children.GetHeadPosition(); position;) children.push_back(m_children.GetNext(position));
    m_children.RemoveAll();
    DeleteSubtrees(std::move(children));
    DeleteAllLeaves(false);
}

void CNode::DeleteSubtrees(std::vector<CNode*> nodes) {
    // Each node is emptied of its children before it is deleted, so its own
    // destructor never has to descend.
    while (!nodes.empty()) {
        CNode* node = nodes.back();
        nodes.pop_back();
        // The children must be on the stack before the list is cleared, or nothing would refer to
        // them any more. For A with the children B and C the order of deletion is A, C, B.
        for (POSITION position = node->m_children.GetHeadPosition(); position;) {
            nodes.push_back(node->m_children.GetNext(position));
        }
        node->m_children.RemoveAll();
        delete node;
    }
}

CNode& CNode::operator=(const CNode& source) {
    if (&source == this) return *this;
    // The copy is built first, so that a source inside this tree survives
    // the deletion of this node's old content.
    CNode copy;
    copy.m_strName = source.m_strName;
    std::vector<std::pair<const CNode*, CNode*>> pending{{&source, &copy}};
    while (!pending.empty()) {
        auto [from, to] = pending.back();
        pending.pop_back();
        for (POSITION position = from->m_children.GetHeadPosition(); position;) {
            const CNode* child = from->m_children.GetNext(position);
            // Children are appended in list order, so siblings keep their order although `pending`
            // is worked off from its end.
            CNode* childCopy = to->AddChild(child->m_strName);
            pending.emplace_back(child, childCopy);
        }
        for (POSITION position = from->m_leaves.GetHeadPosition(); position;) {
            to->AddLeaf(new CLeaf(*from->m_leaves.GetNext(position)));
        }
    }
    DeleteAllChildren(false);
    DeleteAllLeaves(false);
    // `source` may have been deleted with the old content, so the name is taken from the copy.
    m_strName = copy.m_strName;
    while (!copy.m_children.IsEmpty()) AddChild(copy.m_children.RemoveHead());
    while (!copy.m_leaves.IsEmpty()) AddLeaf(copy.m_leaves.RemoveHead());
    return *this;
}

// Passes the flag to this child alone, not to nodes already below it. The child must be non-null
// and must not stay in another node's list, since this node's destructor will delete it.
CNode* CNode::AddChild(CNode* child) {
    child->m_bSimpleXML = m_bSimpleXML;
    m_children.AddTail(child);
    return child;
}

CNode* CNode::AddChild(const wchar_t* name) { return AddChild(new CNode(name)); }

CNode* CNode::AddChildUnique(const wchar_t* name) {
    if (CNode* child = FindChild(name, nullptr, false)) return child;
    return AddChild(name);
}

CNode* CNode::InsertChild(CNode* child, CNode* after) {
    POSITION position = after ? m_children.Find(after) : nullptr;
    if (position) {
        m_children.InsertAfter(position, child);
    } else {
        m_children.AddHead(child);
    }
    return child;
}

CNode* CNode::InsertChild(const wchar_t* name, CNode* after) { return InsertChild(new CNode(name), after); }

CLeaf* CNode::AddLeaf(CLeaf* leaf) {
    m_leaves.AddTail(leaf);
    return leaf;
}

CLeaf* CNode::AddLeaf(const wchar_t* name, const wchar_t* value, bool raw) {
    return AddLeaf(new CLeaf(name, value, raw));
}

CLeaf* CNode::AddLeaf(const wchar_t* name, int value, bool raw) {
    return AddLeaf(name, sformat(L"%d", value), raw);
}

// "%f" writes six decimals, so finer parts are rounded away: 0.1234567 is stored as "0.123457" and
// 0.0000001 as "0".
CLeaf* CNode::AddLeaf(const wchar_t* name, double value, bool raw) {
    return AddLeaf(name, tresk::treefiles::FixedPointText(value), raw);
}

CLeaf* CNode::InsertLeaf(CLeaf* leaf, CLeaf* after) {
    POSITION position = after ? m_leaves.Find(after) : nullptr;
    if (position) {
        m_leaves.InsertAfter(position, leaf);
    } else {
        m_leaves.AddHead(leaf);
    }
    return leaf;
}

CLeaf* CNode::InsertLeaf(const wchar_t* name, const wchar_t* value, CLeaf* after, bool raw) {
    return InsertLeaf(new CLeaf(name, value, raw), after);
}

void CNode::DeleteAllChildren(bool keep) {
    std::vector<CNode*> children;
    if (!keep) {
        children.reserve(static_cast<std::size_t>(m_children.GetCount()));
        for (POSITION position = m_children.GetHeadPosition(); position;) {
            children.push_back(m_children.GetNext(position));
        }
    }
    m_children.RemoveAll();
    // The cursor would refer to a list entry that RemoveAll has dropped; as null it makes
    // GetNextChild return null. With `keep` the vector stays empty and the caller owns the former
    // children from here on.
    m_posChild = nullptr;
    DeleteSubtrees(std::move(children));
}

void CNode::DeleteAllLeaves(bool keep) {
    if (!keep) {
        for (POSITION position = m_leaves.GetHeadPosition(); position;) delete m_leaves.GetNext(position);
    }
    m_leaves.RemoveAll();
    m_posLeaf = nullptr;
}

// Looks among the direct children only; a deeper descendant gives false and stays. With `keep` the
// caller takes over the child and everything below it.
bool CNode::DeleteChild(CNode* child, bool keep) {
    POSITION position = m_children.Find(child);
    if (!position) return false;
    m_children.RemoveAt(position);
    if (!keep) DeleteSubtrees({child});
    return true;
}

bool CNode::DeleteLeaf(CLeaf* leaf, bool keep) { return DeleteFromList(m_leaves, leaf, keep); }

void CNode::ExchangeChildren(CNode* a, CNode* b) { Exchange(m_children, a, b); }

void CNode::ExchangeLeaves(CLeaf* a, CLeaf* b) { Exchange(m_leaves, a, b); }

// Children already in the list keep their flag; only those added later through AddChild take over
// the new value.
void CNode::setSimpleXML(bool simpleXML) { m_bSimpleXML = simpleXML; }

unsigned int CNode::NrOfChildren() const { return static_cast<unsigned int>(m_children.GetCount()); }

unsigned int CNode::NrOfLeaves() const { return static_cast<unsigned int>(m_leaves.GetCount()); }

// The index counts from 0. FindIndex steps through the list, so a loop over all indexes takes
// quadratic time; walking by cursor or position does not.
CNode* CNode::GetChild(unsigned int index) {
    POSITION position = m_children.FindIndex(static_cast<INT_PTR>(index));
    return position ? m_children.GetAt(position) : nullptr;
}

const CNode* CNode::GetChild(unsigned int index) const { return const_cast<CNode*>(this)->GetChild(index); }

CLeaf* CNode::GetLeaf(unsigned int index) {
    POSITION position = m_leaves.FindIndex(static_cast<INT_PTR>(index));
    return position ? m_leaves.GetAt(position) : nullptr;
}

const CLeaf* CNode::GetLeaf(unsigned int index) const { return const_cast<CNode*>(this)->GetLeaf(index); }

// Afterwards the cursor stands behind the first child, ready for GetNextChild. A node has a single
// child cursor, so two cursor walks over the same node disturb each other, while nested walks over
// different nodes do not.
CNode* CNode::GetFirstChild() {
    m_posChild = m_children.GetHeadPosition();
    return GetNextChild();
}

const CNode* CNode::GetFirstChild() const { return const_cast<CNode*>(this)->GetFirstChild(); }

// GetNext moves the cursor on by reference. Behind the last child it is null, and further calls
// give null until the walk is restarted.
CNode* CNode::GetNextChild() { return m_posChild ? m_children.GetNext(m_posChild) : nullptr; }

const CNode* CNode::GetNextChild() const { return const_cast<CNode*>(this)->GetNextChild(); }

CNode* CNode::GetLastChild() { return m_children.IsEmpty() ? nullptr : m_children.GetTail(); }

const CNode* CNode::GetLastChild() const { return const_cast<CNode*>(this)->GetLastChild(); }

CLeaf* CNode::GetFirstLeaf() {
    m_posLeaf = m_leaves.GetHeadPosition();
    return GetNextLeaf();
}

const CLeaf* CNode::GetFirstLeaf() const { return const_cast<CNode*>(this)->GetFirstLeaf(); }

CLeaf* CNode::GetNextLeaf() { return m_posLeaf ? m_leaves.GetNext(m_posLeaf) : nullptr; }

const CLeaf* CNode::GetNextLeaf() const { return const_cast<CNode*>(this)->GetNextLeaf(); }

CLeaf* CNode::GetLastLeaf() { return m_leaves.IsEmpty() ? nullptr : m_leaves.GetTail(); }

const CLeaf* CNode::GetLastLeaf() const { return const_cast<CNode*>(this)->GetLastLeaf(); }

// Rewinding the cursor makes a following GetNextChild() without argument return the first child;
// IsChildOf relies on this.
POSITION CNode::GetFirstChildPos() const { return m_posChild = m_children.GetHeadPosition(); }

POSITION CNode::GetFirstLeafPos() const { return m_posLeaf = m_leaves.GetHeadPosition(); }

POSITION CNode::GetLastChildPos() const { return m_posChild = m_children.GetTailPosition(); }

POSITION CNode::GetLastLeafPos() const { return m_posLeaf = m_leaves.GetTailPosition(); }

CNode* CNode::GetNextChild(POSITION& position) {
    // The cursor takes the position before it moves on, so GetNextChild() without argument would
    // return the same child again. With children a and b, a call from the head returns a, moves
    // `position` to b and leaves the cursor at a.
    m_posChild = position;
    return position ? m_children.GetNext(position) : nullptr;
}

const CNode* CNode::GetNextChild(POSITION& position) const {
    return const_cast<CNode*>(this)->GetNextChild(position);
}

CNode* CNode::GetPrevChild(POSITION& position) {
    m_posChild = position;
    return position ? m_children.GetPrev(position) : nullptr;
}

const CNode* CNode::GetPrevChild(POSITION& position) const {
    return const_cast<CNode*>(this)->GetPrevChild(position);
}

CLeaf* CNode::GetNextLeaf(POSITION& position) {
    m_posLeaf = position;
    // A null position is not caught here as it is for children, so a loop has to test `position`
    // before each call.
    return m_leaves.GetNext(position);
}

const CLeaf* CNode::GetNextLeaf(POSITION& position) const { return const_cast<CNode*>(this)->GetNextLeaf(position); }

CLeaf* CNode::GetPrevLeaf(POSITION& position) {
    m_posLeaf = position;
    return m_leaves.GetPrev(position);
}

const CLeaf* CNode::GetPrevLeaf(POSITION& position) const { return const_cast<CNode*>(this)->GetPrevLeaf(position); }

POSITION CNode::GetChildPos(const CNode* child) const { return m_children.Find(const_cast<CNode*>(child)); }

POSITION CNode::GetChildPosNextTo(const CNode* child) const {
    // A null result has two meanings: `child` is not in the list, and then the cursor is null too,
    // or it is the last child, and then the cursor stands on it.
    POSITION position = m_posChild = GetChildPos(child);
    if (position) m_children.GetNext(position);
    return position;
}

POSITION CNode::GetChildPosPrevTo(const CNode* child) const {
    POSITION position = m_posChild = GetChildPos(child);
    if (position) m_children.GetPrev(position);
    return position;
}

std::vector<const CNode*> CNode::GetChildren() const { return ItemsNamed<CNode>(m_children, nullptr, true); }

std::vector<const CLeaf*> CNode::GetLeaves() const { return ItemsNamed<CLeaf>(m_leaves, nullptr, true); }

std::vector<const CNode*> CNode::GetChildrenByName(const wchar_t* name) const {
    return ItemsNamed<CNode>(m_children, name, false);
}

std::vector<const CLeaf*> CNode::GetLeavesByName(const wchar_t* name) const {
    return ItemsNamed<CLeaf>(m_leaves, name, false);
}

bool CNode::IsChildOf(CNode* parent, CNode* item, bool recursive) {
    // Depth first with each node's own child cursor as its place in the walk.
    if (!parent) return false;
    // The walk moves the child cursors of `parent` and of each node it enters, so a cursor walk
    // over one of them has to be restarted afterwards. `parent` itself is not compared with
    // `item`.
    std::vector<CNode*> path{parent};
    parent->GetFirstChildPos();
    while (!path.empty()) {
        CNode* child = path.back()->GetNextChild();
        if (!child) {
            // This node's children are done. Its parent's cursor already stands behind it, so the
            // loop carries on with the next sibling.
            path.pop_back();
            continue;
        }
        if (child == item) return true;
        if (recursive) {
            child->GetFirstChildPos();
            path.push_back(child);
        }
    }
    return false;
}

POSITION CNode::FindChildPosition(std::wstring_view name, POSITION from, bool ignoreCase) const {
    for (POSITION position = from; position;) {
        // GetNext moves `position` past the item it returns, so the item's own position is kept
        // for the result.
        POSITION here = position;
        if (NamesEqual(m_children.GetNext(position)->m_strName, name, ignoreCase)) return here;
    }
    return nullptr;
}

POSITION CNode::FindLeafPosition(std::wstring_view name, POSITION from, bool ignoreCase) const {
    for (POSITION position = from; position;) {
        POSITION here = position;
        if (NamesEqual(m_leaves.GetNext(position)->m_strName, name, ignoreCase)) return here;
    }
    return nullptr;
}

POSITION CNode::ChildPositionAfter(const CNode* start) const {
    if (!start) return m_children.GetHeadPosition();
    // GetChildPosNextTo would give the same position but also set the cursor; this way FindChild
    // leaves a running cursor walk alone.
    POSITION position = GetChildPos(start);
    if (position) m_children.GetNext(position);
    return position;
}

POSITION CNode::LeafPositionAfter(const CLeaf* start) const {
    if (!start) return m_leaves.GetHeadPosition();
    POSITION position = m_leaves.Find(const_cast<CLeaf*>(start));
    if (position) m_leaves.GetNext(position);
    return position;
}

// `start` itself is not tested, so passing the last hit finds the next one. For children a, b, a,
// the name "a" gives the first, then with that as `start` the third, then null.
CNode* CNode::FindChild(const wchar_t* name, const CNode* start, bool ignoreCase) {
    POSITION position = FindChildPosition(ViewOf(name), ChildPositionAfter(start), ignoreCase);
    return position ? m_children.GetAt(position) : nullptr;
}

const CNode* CNode::FindChild(const wchar_t* name, const CNode* start, bool ignoreCase) const {
    return const_cast<CNode*>(this)->FindChild(name, start, ignoreCase);
}

CLeaf* CNode::FindLeaf(const wchar_t* name, const CLeaf* start, bool ignoreCase) {
    POSITION position = FindLeafPosition(ViewOf(name), LeafPositionAfter(start), ignoreCase);
    return position ? m_leaves.GetAt(position) : nullptr;
}

const CLeaf* CNode::FindLeaf(const wchar_t* name, const CLeaf* start, bool ignoreCase) const {
    return const_cast<CNode*>(this)->FindLeaf(name, start, ignoreCase);
}

CNode* CNode::FindChildByAttributeValue(const wchar_t* childName, const wchar_t* leafName, const wchar_t* value,
                                        CNode* start) {
    const std::wstring_view wanted = ViewOf(value);
    for (POSITION position = ChildPositionAfter(start); position;) {
        CNode* child = m_children.GetNext(position);
        if (childName && child->m_strName != childName) continue;
        // Only the first leaf with exactly this name counts; a child without it is skipped even
        // when `value` is null or empty.
        const CLeaf* leaf = child->FindLeaf(leafName, nullptr, false);
        // Only field 1 is compared, so a leaf value "x:y" matches "x". GetOnlyValue uses the
        // shared field reader, so this search can disturb a GetNextValue walk over a leaf.
        if (leaf && leaf->GetOnlyValue(L':').View() == wanted) return child;
    }
    return nullptr;
}

CNode* CNode::GetChild(const wchar_t* path, bool create, bool ignoreCase) {
    if (!path) return nullptr;
    CNode* node = nullptr;
    for (const wchar_t* rest = path;;) {
        const wchar_t* end = std::wcschr(rest, L'\\');
        // A name counts only when a backslash follows it: "A\B\" gives B, "A\B" gives A, and "A"
        // or an empty path gives null because no node was reached. Two backslashes in a row end
        // the walk at the node reached so far.
        if (!end || end == rest) return node;
        const std::wstring_view name(rest, static_cast<std::size_t>(end - rest));
        CNode* parent = node ? node : this;
        POSITION position = parent->FindChildPosition(name, parent->m_children.GetHeadPosition(), ignoreCase);
        if (position) {
            node = parent->m_children.GetAt(position);
        } else if (create) {
            // `name` is a view into the path and has no terminator of its own, so a CString is
            // built for it. Nodes that exist are reused; AddChild gives a new one its parent's
            // flag.
            node = parent->AddChild(CString(name));
        } else {
            return nullptr;
        }
        rest = end + 1;
    }
}

const CNode* CNode::GetChild(const wchar_t* path, bool ignoreCase) const {
    return const_cast<CNode*>(this)->GetChild(path, false, ignoreCase);
}

CLeaf* CNode::GetLeaf(const wchar_t* name, bool create, bool ignoreCase) {
    if (CLeaf* leaf = FindLeaf(name, nullptr, ignoreCase)) return leaf;
    return create ? AddLeaf(new CLeaf(name)) : nullptr;
}

void CNode::Dump(int depth) const {
    // Depth first without recursion; each entry is a node and its depth.
    std::vector<std::pair<const CNode*, int>> pending{{this, depth}};
    while (!pending.empty()) {
        auto [node, level] = pending.back();
        pending.pop_back();
        ::OutputDebugStringW(sformat(L"%s+ %s\n", CString(L'|', level), node->m_strName));
        for (POSITION position = node->m_leaves.GetHeadPosition(); position;) {
            node->m_leaves.GetNext(position)->Dump(level + 1);
        }
        // Pushed from tail to head, so the first child is popped first and the output keeps the
        // list order, with each subtree complete before the next sibling.
        for (POSITION position = node->m_children.GetTailPosition(); position;) {
            pending.emplace_back(node->m_children.GetPrev(position), level + 1);
        }
    }
}
