// CList: the framework's doubly linked list. A POSITION names one node and
// stays valid until that node is removed. Head or tail access on an empty list
// and a null position raise CInvalidArgException.
#pragma once

#include <type_traits>
#include <utility>

#include <tresk/platform/base/Exceptions.h>
#include <tresk/platform/base/NodeBlocks.h>
#include <tresk/platform/base/Object.h>
#include <tresk/platform/base/Position.h>
#include <tresk/platform/base/Types.h>

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CList : public CObject {
    // With a by-value ARG_TYPE an extra TYPE&& overload would make every call
    // with a temporary ambiguous, so those overloads exist only for references.
    static constexpr bool kArgumentIsReference = std::is_reference_v<ARG_TYPE>;

    struct Node {
        template <typename Value>
        explicit Node(Value&& value) : data(std::forward<Value>(value)) {}
        Node* next = nullptr;
        Node* prev = nullptr;
        TYPE data;
    };

public:
    // Nodes are allocated `blockSize` at a time.
    explicit CList(INT_PTR blockSize = 10) : m_nodes(blockSize) {}
    ~CList() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_count; }
    INT_PTR GetSize() const { return m_count; }
    BOOL IsEmpty() const { return m_count == 0; }

    TYPE& GetHead() { return NonEmpty(m_head)->data; }
    const TYPE& GetHead() const { return NonEmpty(m_head)->data; }
    TYPE& GetTail() { return NonEmpty(m_tail)->data; }
    const TYPE& GetTail() const { return NonEmpty(m_tail)->data; }

    TYPE RemoveHead() { return Take(NonEmpty(m_head)); }
    TYPE RemoveTail() { return Take(NonEmpty(m_tail)); }

    POSITION AddHead(ARG_TYPE element) { return Link(nullptr, element); }
    POSITION AddHead(TYPE&& element)
        requires kArgumentIsReference
    {
        return Link(nullptr, std::move(element));
    }
    POSITION AddTail(ARG_TYPE element) { return Link(m_tail, element); }
    POSITION AddTail(TYPE&& element)
        requires kArgumentIsReference
    {
        return Link(m_tail, std::move(element));
    }

    // Adds copies of another list's elements, in their order, at the head or
    // the tail. The list may be this one: only its original elements are copied.
    void AddHead(const CList* list) {
        if (!list) AfxThrowInvalidArgException();
        const Node* node = list->m_tail;
        for (INT_PTR left = list->m_count; left > 0; --left, node = node->prev) Link(nullptr, node->data);
    }
    void AddTail(const CList* list) {
        if (!list) AfxThrowInvalidArgException();
        const Node* node = list->m_head;
        for (INT_PTR left = list->m_count; left > 0; --left, node = node->next) Link(m_tail, node->data);
    }

    void RemoveAll() {
        for (Node* node = m_head; node;) {
            Node* next = node->next;
            m_nodes.Destroy(node);
            node = next;
        }
        m_nodes.Release();
        m_head = m_tail = nullptr;
        m_count = 0;
    }

    POSITION GetHeadPosition() const { return PositionOf(m_head); }
    POSITION GetTailPosition() const { return PositionOf(m_tail); }

    // The element at `position`; `position` moves to the next (previous)
    // node, null after the last (first).
    TYPE& GetNext(POSITION& position) { return Step(position, &Node::next); }
    const TYPE& GetNext(POSITION& position) const { return Step(position, &Node::next); }
    TYPE& GetPrev(POSITION& position) { return Step(position, &Node::prev); }
    const TYPE& GetPrev(POSITION& position) const { return Step(position, &Node::prev); }

    TYPE& GetAt(POSITION position) { return NodeAt(position)->data; }
    const TYPE& GetAt(POSITION position) const { return NodeAt(position)->data; }
    void SetAt(POSITION position, ARG_TYPE element) { NodeAt(position)->data = element; }

    void RemoveAt(POSITION position) { Unlink(NodeAt(position)); }

    // A null position inserts at the head (before) or the tail (after).
    POSITION InsertBefore(POSITION position, ARG_TYPE element) { return Link(NodeBefore(position), element); }
    POSITION InsertBefore(POSITION position, TYPE&& element)
        requires kArgumentIsReference
    {
        return Link(NodeBefore(position), std::move(element));
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE element) { return Link(NodeAfter(position), element); }
    POSITION InsertAfter(POSITION position, TYPE&& element)
        requires kArgumentIsReference
    {
        return Link(NodeAfter(position), std::move(element));
    }

    // The first node after `startAfter` (from the head when null) whose
    // element equals `value`; null when there is none.
    POSITION Find(ARG_TYPE value, POSITION startAfter = nullptr) const {
        for (const Node* node = startAfter ? NodeAt(startAfter)->next : m_head; node; node = node->next) {
            if (node->data == value) return PositionOf(node);
        }
        return nullptr;
    }

    // The position of the element at `index`; null when out of range.
    POSITION FindIndex(INT_PTR index) const {
        if (index < 0 || index >= m_count) return nullptr;
        const Node* node = m_head;
        while (index-- > 0) node = node->next;
        return PositionOf(node);
    }

private:
    static POSITION PositionOf(const Node* node) { return reinterpret_cast<POSITION>(const_cast<Node*>(node)); }

    static Node* NodeAt(POSITION position) {
        if (!position) AfxThrowInvalidArgException();
        return reinterpret_cast<Node*>(position);
    }

    static Node* NonEmpty(Node* end) {
        if (!end) AfxThrowInvalidArgException();
        return end;
    }

    Node* NodeBefore(POSITION position) const { return position ? NodeAt(position)->prev : nullptr; }
    Node* NodeAfter(POSITION position) const { return position ? NodeAt(position) : m_tail; }

    TYPE& Step(POSITION& position, Node* Node::*link) const {
        Node* node = NodeAt(position);
        position = PositionOf(node->*link);
        return node->data;
    }

    // Inserts a new node after `after` (at the head when null).
    template <typename Value>
    POSITION Link(Node* after, Value&& element) {
        Node* node = m_nodes.Create(std::forward<Value>(element));
        Node* before = after ? after->next : m_head;
        node->prev = after;
        node->next = before;
        (after ? after->next : m_head) = node;
        (before ? before->prev : m_tail) = node;
        ++m_count;
        return PositionOf(node);
    }

    void Unlink(Node* node) {
        (node->prev ? node->prev->next : m_head) = node->next;
        (node->next ? node->next->prev : m_tail) = node->prev;
        m_nodes.Destroy(node);
        // As in the framework, an emptied list gives its node blocks back.
        if (--m_count == 0) m_nodes.Release();
    }

    TYPE Take(Node* node) {
        TYPE element(std::move(node->data));
        Unlink(node);
        return element;
    }

    tresk::detail::NodeBlocks<Node> m_nodes;
    Node* m_head = nullptr;
    Node* m_tail = nullptr;
    INT_PTR m_count = 0;
};
