// CArray: the framework's growable array. Elements live in one block that
// grows by the array's growth step (automatic when the step is 0); emptying
// the array frees the block. A bad index raises CInvalidArgException. Elements
// move when the block grows, so move-only types (owning pointers) fit; the
// copying members are then simply not usable.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include <tresk/platform/base/Exceptions.h>
#include <tresk/platform/base/Object.h>
#include <tresk/platform/base/Types.h>

template <typename TYPE, typename ARG_TYPE = const TYPE&>
class CArray : public CObject {
    // With a by-value ARG_TYPE an extra TYPE&& overload would make every call
    // with a temporary ambiguous, so those overloads exist only for references.
    static constexpr bool kArgumentIsReference = std::is_reference_v<ARG_TYPE>;

public:
    CArray() = default;
    ~CArray() override { FreeStorage(); }

    INT_PTR GetSize() const { return m_size; }
    INT_PTR GetCount() const { return m_size; }
    BOOL IsEmpty() const { return m_size == 0; }
    INT_PTR GetUpperBound() const { return m_size - 1; }

    // New elements are value-initialised (zero for scalars). A negative
    // growBy keeps the current growth step.
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
        if (newSize < 0 || newSize > MaxSize()) AfxThrowInvalidArgException();
        if (growBy >= 0) m_growBy = growBy;
        if (newSize == 0) {
            FreeStorage();
            return;
        }
        if (newSize > m_capacity) Reallocate(CapacityFor(newSize));
        if (newSize > m_size) {
            std::uninitialized_value_construct(m_data + m_size, m_data + newSize);
        } else {
            std::destroy(m_data + newSize, m_data + m_size);
        }
        m_size = newSize;
    }

    void FreeExtra() {
        if (m_size == m_capacity) return;
        if (m_size == 0) {
            FreeStorage();
        } else {
            Reallocate(m_size);
        }
    }

    void RemoveAll() { SetSize(0, -1); }

    const TYPE& GetAt(INT_PTR index) const { return m_data[CheckedIndex(index)]; }
    TYPE& GetAt(INT_PTR index) { return m_data[CheckedIndex(index)]; }
    void SetAt(INT_PTR index, ARG_TYPE element) { m_data[CheckedIndex(index)] = element; }
    const TYPE& ElementAt(INT_PTR index) const { return GetAt(index); }
    TYPE& ElementAt(INT_PTR index) { return GetAt(index); }
    const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
    TYPE& operator[](INT_PTR index) { return GetAt(index); }

    const TYPE* GetData() const { return m_data; }
    TYPE* GetData() { return m_data; }

    // Sets the element at `index`, growing the array when it lies beyond the end.
    void SetAtGrow(INT_PTR index, ARG_TYPE element) { StoreGrowing(index, element); }
    void SetAtGrow(INT_PTR index, TYPE&& element)
        requires kArgumentIsReference
    {
        StoreGrowing(index, std::move(element));
    }

    // Appends and returns the new element's index.
    INT_PTR Add(ARG_TYPE element) { return Emplace(element); }
    INT_PTR Add(TYPE&& element)
        requires kArgumentIsReference
    {
        return Emplace(std::move(element));
    }

    // Appends copies of the source's elements and returns the index of the first.
    INT_PTR Append(const CArray& source) {
        const INT_PTR oldSize = m_size;
        const INT_PTR count = source.m_size;
        if (count == 0) return oldSize;
        if (count > MaxSize() - oldSize) AfxThrowInvalidArgException();
        SetSize(oldSize + count);
        // Read the source only now: it may be this array, whose block just moved.
        std::copy_n(source.m_data, count, m_data + oldSize);
        return oldSize;
    }

    void Copy(const CArray& source) {
        if (this == &source) return;
        SetSize(source.m_size);
        std::copy_n(source.m_data, source.m_size, m_data);
    }

    // Inserts `count` copies at `index`; an index beyond the end grows the
    // array up to it first.
    void InsertAt(INT_PTR index, ARG_TYPE element, INT_PTR count = 1) {
        if (index < 0 || count <= 0) AfxThrowInvalidArgException();
        const TYPE value(element);  // `element` may live in the block that moves
        OpenGap(index, count);
        std::fill_n(m_data + index, count, value);
    }
    void InsertAt(INT_PTR index, TYPE&& element)
        requires kArgumentIsReference
    {
        if (index < 0) AfxThrowInvalidArgException();
        TYPE value(std::move(element));
        OpenGap(index, 1);
        m_data[index] = std::move(value);
    }

    void InsertAt(INT_PTR startIndex, const CArray* source) {
        if (!source || startIndex < 0) AfxThrowInvalidArgException();
        if (source == this) {
            CArray copy;
            copy.Copy(*this);
            InsertAt(startIndex, &copy);
            return;
        }
        if (source->m_size == 0) return;
        OpenGap(startIndex, source->m_size);
        std::copy_n(source->m_data, source->m_size, m_data + startIndex);
    }

    // Removes `count` elements from `index` on; the block is kept.
    void RemoveAt(INT_PTR index, INT_PTR count = 1) {
        if (index < 0 || count < 0 || index > m_size || count > m_size - index) AfxThrowInvalidArgException();
        std::move(m_data + index + count, m_data + m_size, m_data + index);
        std::destroy(m_data + m_size - count, m_data + m_size);
        m_size -= count;
    }

private:
    static constexpr INT_PTR MaxSize() { return static_cast<INT_PTR>(PTRDIFF_MAX / sizeof(TYPE)); }

    INT_PTR CheckedIndex(INT_PTR index) const {
        if (index < 0 || index >= m_size) AfxThrowInvalidArgException();
        return index;
    }

    // The block size needed for `newSize` elements: a first block holds at
    // least one growth step, a larger one grows by the step. When the array's
    // step is 0 the step is an eighth of the size, at least 4, so the block
    // grows geometrically and adding n elements moves each one only a few
    // times on average.
    INT_PTR CapacityFor(INT_PTR newSize) const {
        if (!m_data) return std::max(newSize, std::min(m_growBy, MaxSize()));
        const INT_PTR step = m_growBy > 0 ? m_growBy : std::max<INT_PTR>(m_size / 8, 4);
        return std::max(newSize, m_capacity + std::min(step, MaxSize() - m_capacity));
    }

    static TYPE* Allocate(INT_PTR capacity) {
        try {
            return std::allocator<TYPE>().allocate(static_cast<std::size_t>(capacity));
        } catch (const std::bad_alloc&) {
            AfxThrowMemoryException();
        }
    }
    static void Deallocate(TYPE* block, INT_PTR capacity) {
        if (block) std::allocator<TYPE>().deallocate(block, static_cast<std::size_t>(capacity));
    }

    // Moves the elements into `block` (copies them when a move could throw and
    // a copy is possible, so a failure leaves the array as it was).
    void RelocateInto(TYPE* block) {
        if constexpr (std::is_nothrow_move_constructible_v<TYPE> || !std::is_copy_constructible_v<TYPE>) {
            std::uninitialized_move_n(m_data, m_size, block);
        } else {
            std::uninitialized_copy_n(m_data, m_size, block);
        }
    }

    // Takes over `block`, which already holds the elements.
    void Adopt(TYPE* block, INT_PTR capacity) {
        std::destroy_n(m_data, m_size);
        Deallocate(m_data, m_capacity);
        m_data = block;
        m_capacity = capacity;
    }

    void Reallocate(INT_PTR capacity) {
        TYPE* block = Allocate(capacity);
        try {
            RelocateInto(block);
        } catch (...) {
            Deallocate(block, capacity);
            throw;
        }
        Adopt(block, capacity);
    }

    void FreeStorage() {
        std::destroy_n(m_data, m_size);
        Deallocate(m_data, m_capacity);
        m_data = nullptr;
        m_size = 0;
        m_capacity = 0;
    }

    // Constructs a new last element. When the block must grow, the element
    // is built in the new block before the old elements move, so an argument
    // that refers to one of them stays valid.
    template <typename Argument>
    INT_PTR Emplace(Argument&& argument) {
        if (m_size < m_capacity) {
            ::new (static_cast<void*>(m_data + m_size)) TYPE(std::forward<Argument>(argument));
            return m_size++;
        }
        if (m_size == MaxSize()) AfxThrowInvalidArgException();
        const INT_PTR capacity = CapacityFor(m_size + 1);
        TYPE* block = Allocate(capacity);
        try {
            ::new (static_cast<void*>(block + m_size)) TYPE(std::forward<Argument>(argument));
        } catch (...) {
            Deallocate(block, capacity);
            throw;
        }
        try {
            RelocateInto(block);
        } catch (...) {
            std::destroy_at(block + m_size);
            Deallocate(block, capacity);
            throw;
        }
        Adopt(block, capacity);
        return m_size++;
    }

    template <typename Value>
    void StoreGrowing(INT_PTR index, Value&& element) {
        if (index < 0) AfxThrowInvalidArgException();
        if (index < m_size) {
            m_data[index] = std::forward<Value>(element);
            return;
        }
        TYPE value(std::forward<Value>(element));  // `element` may live in the block that moves
        SetSize(index + 1);
        m_data[index] = std::move(value);
    }

    // Makes room for `count` default elements at `index`, moving the
    // elements from there on up; beyond the end the array grows to index + count.
    void OpenGap(INT_PTR index, INT_PTR count) {
        const INT_PTR oldSize = m_size;
        if (count > MaxSize() - std::max(index, oldSize)) AfxThrowInvalidArgException();
        if (index >= oldSize) {
            SetSize(index + count);
            return;
        }
        SetSize(oldSize + count);
        std::move_backward(m_data + index, m_data + oldSize, m_data + oldSize + count);
    }

    TYPE* m_data = nullptr;
    INT_PTR m_size = 0;
    INT_PTR m_capacity = 0;
    INT_PTR m_growBy = 0;
};
