// CProNodeBase: the structure of the project tree. Destruction and copying
// walk the tree with explicit work lists, so no depth exhausts the call stack.
#include <tresk/treefiles/project/ProNodeBase.h>

#include <cwchar>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Keeps the ordered child and attribute lists of the tree's nodes and the ownership of what is in
// them. The list helpers serve both lists and find items by pointer, not by name, so two items of
// the same name stay distinct. An item in a list belongs to its node, whose destructor deletes it;
// whoever takes it out with `keep`, or empties a list, becomes responsible for it. Nothing here
// checks whether an item is already in a list or has another parent, so callers must add each item
// to one list once.
template <typename List, typename Item>
POSITION PositionIn(const List& list, const Item* item) {
    if (!item) return nullptr;
    // The list stores pointers to non-const items, so Find needs the cast; the item itself is not
    // changed.
    return list.Find(const_cast<Item*>(item));
}

template <typename List, typename Item>
Item* Insert(List& list, Item* item, Item* after) {
    if (!item) return nullptr;
    const POSITION at = PositionIn(list, after);
    if (at) {
        list.InsertAfter(at, item);
    } else {
        list.AddHead(item);
    }
    return item;
}

template <typename List, typename Item>
bool Remove(List& list, Item* item, bool keep) {
    const POSITION at = PositionIn(list, item);
    if (!at) return false;
    // The item leaves the list before it is deleted, so the list never holds a dangling pointer.
    list.RemoveAt(at);
    if (!keep) delete item;
    return true;
}

template <typename List, typename Item>
void Exchange(List& list, Item* a, Item* b) {
    if (!a && b) {
        // An item that is not yet in the list is simply added, and this node then owns it.
        if (const POSITION at = PositionIn(list, b)) list.RemoveAt(at);
        list.AddHead(b);
    } else if (a && !b) {
        if (const POSITION at = PositionIn(list, a)) list.RemoveAt(at);
        list.AddTail(a);
    } else if (a && b && a != b) {
        // Both positions are found before either is overwritten. After the first SetAt, b would
        // stand in the list twice and a search could return the wrong place. If one item is
        // missing, nothing changes.
        const POSITION atA = PositionIn(list, a);
        const POSITION atB = PositionIn(list, b);
        if (!atA || !atB) return;
        list.SetAt(atA, b);
        list.SetAt(atB, a);
    }
}

template <typename List>
auto AtIndex(const List& list, int index) -> decltype(list.GetHead()) {
    // The range is checked first, so GetAt gets only the position of an existing item.
    if (index < 0 || index >= list.GetCount()) return nullptr;
    return list.GetAt(list.FindIndex(index));
}

}  // namespace

CProNodeBase::CProNodeBase() = default;

CProNodeBase::CProNodeBase(const wchar_t* name) : m_strName(name ? name : L"") {}

CProNodeBase::~CProNodeBase() {
    std::vector<CProNodeBase*> pending;
    auto takeChildren = [&pending](CProNodeBase& node) {
        for (POSITION at = node.m_children.GetHeadPosition(); at;) pending.push_back(node.m_children.GetNext(at));
        // A node gives up its children before it is deleted, so its own destructor finds an empty
        // list. Otherwise `delete node` would descend into the children and free nodes that are
        // still in `pending`.
        node.m_children.RemoveAll();
    };
    takeChildren(*this);
    while (!pending.empty()) {
        CProNodeBase* node = pending.back();
        // Removed before its children are pushed, since those go to the same end. For a root with
        // child A and grandchild B, A is popped, B is pushed, A is deleted, and then B follows.
        pending.pop_back();
        takeChildren(*node);
        delete node;
    }
    // GetNext moves the position on before the attribute is deleted.
    for (POSITION at = m_attrs.GetHeadPosition(); at;) delete m_attrs.GetNext(at);
    m_attrs.RemoveAll();
}

CProNodeBase& CProNodeBase::operator=(const CProNodeBase& source) {
    if (&source == this) return *this;
    // The copies are made whole before any is appended, so a source below
    // this node is copied as it was.
    std::vector<std::unique_ptr<CProNodeBase>> copies;
    std::vector<std::pair<const CProNodeBase*, CProNodeBase*>> pending;
    for (POSITION at = source.m_children.GetHeadPosition(); at;) {
        const CProNodeBase* child = source.m_children.GetNext(at);
        // The unique_ptr owns the growing copy, so an exception during the copying frees all that
        // was built.
        copies.push_back(std::make_unique<CProNodeBase>(child->m_strName.GetString()));
        pending.emplace_back(child, copies.back().get());
    }
    while (!pending.empty()) {
        // The pair is copied out, as pop_back destroys the element and the pushes below can move
        // the vector's storage.
        const auto [from, to] = pending.back();
        pending.pop_back();
        for (POSITION at = from->m_attrs.GetHeadPosition(); at;) {
            const CProAttBase* attr = from->m_attrs.GetNext(at);
            to->AddAttr(attr->m_strName, attr->m_strValue);
        }
        for (POSITION at = from->m_children.GetHeadPosition(); at;) {
            const CProNodeBase* child = from->m_children.GetNext(at);
            // The child is attached at once, in the source's order, and filled when its pair is
            // popped. Taking pairs from the end changes only when a node is filled, not the order
            // of siblings.
            pending.emplace_back(child, to->AddChild(child->m_strName));
        }
    }
    // All that is needed from the source is collected before this node changes, so running out of
    // memory up to here leaves this node as it was.
    std::vector<std::pair<CString, CString>> attrs;
    for (POSITION at = source.m_attrs.GetHeadPosition(); at;) {
        const CProAttBase* attr = source.m_attrs.GetNext(at);
        attrs.emplace_back(attr->m_strName, attr->m_strValue);
    }
    m_strName = source.m_strName;
    // release() passes the copy to this node's list, whose destructor will delete it.
    for (auto& copy : copies) AddChild(copy.release());
    for (const auto& [name, value] : attrs) AddAttr(name, value);
    return *this;
}

int CProNodeBase::NrOfChildren() const { return static_cast<int>(m_children.GetCount()); }

int CProNodeBase::NrOfAttrs() const { return static_cast<int>(m_attrs.GetCount()); }

CProNodeBase* CProNodeBase::AddChild(CProNodeBase* child) {
    if (child) m_children.AddTail(child);
    return child;
}

CProNodeBase* CProNodeBase::AddChild(CString name) { return AddChild(new CProNodeBase(name.GetString())); }

CProAttBase* CProNodeBase::AddAttr(CProAttBase* attr) {
    if (attr) m_attrs.AddTail(attr);
    return attr;
}

CProAttBase* CProNodeBase::AddAttr(CString name, CString value) {
    return AddAttr(new CProAttBase(name.GetString(), value.GetString()));
}

CProNodeBase* CProNodeBase::InsertChild(CProNodeBase* child, CProNodeBase* after) {
    return Insert(m_children, child, after);
}

CProNodeBase* CProNodeBase::InsertChild(CString name, CProNodeBase* after) {
    return InsertChild(new CProNodeBase(name.GetString()), after);
}

CProAttBase* CProNodeBase::InsertAttr(CProAttBase* attr, CProAttBase* after) { return Insert(m_attrs, attr, after); }

CProAttBase* CProNodeBase::InsertAttr(CString name, CString value, CProAttBase* after) {
    return InsertAttr(new CProAttBase(name.GetString(), value.GetString()), after);
}

bool CProNodeBase::DeleteChild(CProNodeBase* child, bool keep) { return Remove(m_children, child, keep); }

bool CProNodeBase::DeleteAttr(CProAttBase* attr, bool keep) { return Remove(m_attrs, attr, keep); }

// The children stay allocated without an owner, so a caller that still needs them must hold their
// pointers beforehand.
void CProNodeBase::DeleteAllChildren() { m_children.RemoveAll(); }

void CProNodeBase::DeleteAllAttrs() { m_attrs.RemoveAll(); }

void CProNodeBase::ExchangeChilds(CProNodeBase* a, CProNodeBase* b) { Exchange(m_children, a, b); }

void CProNodeBase::ExchangeAttrs(CProAttBase* a, CProAttBase* b) { Exchange(m_attrs, a, b); }

POSITION CProNodeBase::GetPositionOfChild(const CProNodeBase* child) const { return PositionIn(m_children, child); }

POSITION CProNodeBase::GetPositionOfAttr(const CProAttBase* attr) const { return PositionIn(m_attrs, attr); }

CProNodeBase* CProNodeBase::findChild(int index) const { return AtIndex(m_children, index); }

CProAttBase* CProNodeBase::findAttr(int index) const { return AtIndex(m_attrs, index); }

CProNodeBase* CProNodeBase::findChild(const wchar_t* name) const {
    CProNodeBase* cursor = nullptr;
    return findChild(name, cursor);
}

// Repeated calls with the same cursor visit all matches: for children A, B, A a search for "A"
// gives the first, then the third, then null. The cursor is null by then, so one more call would
// start again at the head.
CProNodeBase* CProNodeBase::findChild(const wchar_t* name, CProNodeBase*& cursor) const {
    POSITION at = m_children.GetHeadPosition();
    if (cursor) {
        at = PositionIn(m_children, cursor);
        // A cursor that is not a child here, for instance one removed since the last call, ends
        // the search and is left as it is.
        if (!at) return nullptr;
        // Called only to step over the cursor's own child, which would otherwise be found again.
        m_children.GetNext(at);
    }
    const CString wanted(name ? name : L"");
    while (at) {
        CProNodeBase* child = m_children.GetNext(at);
        if (child->m_strName == wanted) return cursor = child;
    }
    cursor = nullptr;
    return nullptr;
}

// The caller passes the last result back as `after` to get the next match.
CProAttBase* CProNodeBase::findAttr(const wchar_t* name, CProAttBase* after) const {
    POSITION at = m_attrs.GetHeadPosition();
    if (after) {
        at = PositionIn(m_attrs, after);
        if (!at) return nullptr;
        // Steps behind `after`, so that it is not returned again.
        m_attrs.GetNext(at);
    }
    const CString wanted(name ? name : L"");
    while (at) {
        CProAttBase* attr = m_attrs.GetNext(at);
        if (attr->m_strName == wanted) return attr;
    }
    return nullptr;
}
