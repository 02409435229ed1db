// The node store of the framework's lists and maps: nodes are carved from
// blocks of a fixed number of nodes, and freed nodes are kept for reuse until
// the container is emptied, which gives all blocks back at once.
#pragma once

#include <algorithm>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include <tresk/platform/base/Types.h>

namespace tresk::detail {

template <typename Node>
class NodeBlocks {
public:
    explicit NodeBlocks(INT_PTR blockSize) : m_blockSize(std::max<INT_PTR>(blockSize, 1)) {}
    NodeBlocks(const NodeBlocks&) = delete;
    NodeBlocks& operator=(const NodeBlocks&) = delete;

    // Constructs a node in a free slot.
    template <typename... Args>
    Node* Create(Args&&... args) {
        if (!m_free) AddBlock();
        Slot* slot = m_free;
        m_free = slot->next;
        try {
            return ::new (static_cast<void*>(slot->storage)) Node(std::forward<Args>(args)...);
        } catch (...) {
            PutBack(slot);
            throw;
        }
    }

    // Destroys a node and keeps its slot for the next Create.
    void Destroy(Node* node) {
        node->~Node();
        PutBack(node);
    }

    // Gives every block back; only when no node is alive any more.
    void Release() {
        m_blocks.clear();
        m_free = nullptr;
    }

private:
    union Slot {
        Slot* next;
        alignas(Node) unsigned char storage[sizeof(Node)];
    };

    void PutBack(void* memory) {
        Slot* slot = ::new (memory) Slot;
        slot->next = m_free;
        m_free = slot;
    }

    void AddBlock() {
        m_blocks.push_back(std::make_unique<Slot[]>(static_cast<std::size_t>(m_blockSize)));
        Slot* block = m_blocks.back().get();
        for (INT_PTR i = m_blockSize; i-- > 0;) {
            block[i].next = m_free;
            m_free = &block[i];
        }
    }

    INT_PTR m_blockSize;
    std::vector<std::unique_ptr<Slot[]>> m_blocks;
    Slot* m_free = nullptr;
};

}  // namespace tresk::detail
