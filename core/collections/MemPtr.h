// CMemPtr: the library's owning pointer. It owns one object created with new
// and deletes it when it is reset or destroyed, so arrays and lists of
// CMemPtr delete their objects when elements are removed or the container
// goes away.
#pragma once

#include <utility>

template <typename T>
class CMemPtr {
public:
    CMemPtr() = default;
    explicit CMemPtr(T* object) : m_object(object) {}
    ~CMemPtr() { delete m_object; }

    // Not copyable: two owners of one object would delete it twice.
    CMemPtr(const CMemPtr&) = delete;
    CMemPtr& operator=(const CMemPtr&) = delete;

    CMemPtr(CMemPtr&& other) noexcept : m_object(other.release()) {}
    CMemPtr& operator=(CMemPtr&& other) noexcept {
        reset(other.release());
        return *this;
    }

    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    T* get() const { return m_object; }
    // The library passes owned objects to functions that take a plain pointer.
    operator T*() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    // Gives up ownership without deleting.
    T* release() { return std::exchange(m_object, nullptr); }

    // Owns `object` from now on and deletes the previous one (unless it is the same).
    void reset(T* object = nullptr) {
        T* previous = std::exchange(m_object, object);
        if (previous != object) delete previous;
    }

private:
    T* m_object = nullptr;
};
