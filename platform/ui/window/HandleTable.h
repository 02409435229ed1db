// The window layer's table of shared records by handle, which hands out fresh
// handles from a counter and never reuses one. Internal to the library.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace tresk::ui {

template <class Handle, class Record, class Mutex = std::mutex>
class HandleTable {
public:
    using RecordPointer = std::shared_ptr<Record>;

    // The table with its lock held for as long as this object lives, for
    // callers that do several steps at once or guard state of their own with
    // the table's lock.
    class Locked {
    public:
        RecordPointer Find(Handle handle) const {
            const auto found = m_table.m_records.find(handle);
            return found == m_table.m_records.end() ? nullptr : found->second;
        }

        Handle Add(RecordPointer record) {
            const Handle handle = reinterpret_cast<Handle>(m_table.m_nextHandle);
            m_table.m_nextHandle += m_table.m_step;
            m_table.m_records.emplace(handle, std::move(record));
            return handle;
        }

        // The removed record, or null for an unknown handle.
        RecordPointer Remove(Handle handle) {
            const auto found = m_table.m_records.find(handle);
            if (found == m_table.m_records.end()) return nullptr;
            RecordPointer removed = std::move(found->second);
            m_table.m_records.erase(found);
            return removed;
        }

        // The entries in handle order, which is the order they were added in.
        auto begin() const { return m_table.m_records.cbegin(); }
        auto end() const { return m_table.m_records.cend(); }
        auto rbegin() const { return m_table.m_records.crbegin(); }
        auto rend() const { return m_table.m_records.crend(); }

    private:
        friend class HandleTable;
        explicit Locked(HandleTable& table) : m_guard(table.m_lock), m_table(table) {}

        std::lock_guard<Mutex> m_guard;
        HandleTable& m_table;
    };

    explicit HandleTable(std::uintptr_t firstHandle, std::uintptr_t step = 4) : m_nextHandle(firstHandle), m_step(step) {}

    [[nodiscard]] Locked Lock() { return Locked(*this); }

    RecordPointer Find(Handle handle) { return Lock().Find(handle); }
    Handle Add(RecordPointer record) { return Lock().Add(std::move(record)); }
    // The removed record, or null: the caller drops it after the lock is
    // released, so that its destructor may use the table.
    RecordPointer Remove(Handle handle) { return Lock().Remove(handle); }

private:
    Mutex m_lock;
    std::uintptr_t m_nextHandle;
    const std::uintptr_t m_step;
    std::map<Handle, RecordPointer> m_records;
};

}  // namespace tresk::ui
