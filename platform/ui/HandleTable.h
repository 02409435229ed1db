// The window layer's table of shared records by handle, which hands out fresh
// handles from a counter and never reuses one.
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
            const auto found = table_.records_.find(handle);
            return found == table_.records_.end() ? nullptr : found->second;
        }

        Handle Add(RecordPointer record) {
            const Handle handle = reinterpret_cast<Handle>(table_.nextHandle_);
            table_.nextHandle_ += table_.step_;
            table_.records_.emplace(handle, std::move(record));
            return handle;
        }

        // The removed record, or null for an unknown handle.
        RecordPointer Remove(Handle handle) {
            const auto found = table_.records_.find(handle);
            if (found == table_.records_.end()) return nullptr;
            RecordPointer removed = std::move(found->second);
            table_.records_.erase(found);
            return removed;
        }

        // The entries in handle order, which is the order they were added in.
        auto begin() const { return table_.records_.cbegin(); }
        auto end() const { return table_.records_.cend(); }

    private:
        friend class HandleTable;
        explicit Locked(HandleTable& table) : guard_(table.lock_), table_(table) {}

        std::lock_guard<Mutex> guard_;
        HandleTable& table_;
    };

    explicit HandleTable(std::uintptr_t firstHandle, std::uintptr_t step = 4) : nextHandle_(firstHandle), step_(step) {}

    [[nodiscard]] Locked Lock() { return Locked(*this); }

    RecordPointer Find(Handle handle) { return Lock().Find(handle); }
    Handle Add(RecordPointer record) { return Lock().Add(std::move(record)); }
    // The removed record, or null: the caller drops it after the lock is
    // released, so that its destructor may use the table.
    RecordPointer Remove(Handle handle) { return Lock().Remove(handle); }

private:
    Mutex lock_;
    std::uintptr_t nextHandle_;
    const std::uintptr_t step_;
    std::map<Handle, RecordPointer> records_;
};

}  // namespace tresk::ui
