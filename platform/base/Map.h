// CMap: the framework's hash map. Entries hang in chains off a fixed number of
// buckets (17 unless InitHashTable chooses another number); text keys hash and
// compare by content, so a CString-keyed map is looked up with a plain
// const wchar_t* without building a string. Iteration order is unspecified.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include <tresk/platform/base/Exceptions.h>
#include <tresk/platform/base/NodeBlocks.h>
#include <tresk/platform/base/Object.h>
#include <tresk/platform/base/Position.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

namespace tresk::detail {

// FNV-1a over the characters (whole code points for wide texts).
template <typename Char>
UINT HashText(std::basic_string_view<Char> text) {
    UINT hash = 2166136261u;
    for (const Char c : text) hash = (hash ^ static_cast<UINT>(static_cast<std::make_unsigned_t<Char>>(c))) * 16777619u;
    return hash;
}

inline UINT HashInteger(std::uint64_t value) { return static_cast<UINT>(value ^ (value >> 32)); }

template <typename Key>
constexpr bool kIsTextPointer =
    std::is_pointer_v<Key> && (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<Key>>, wchar_t> ||
                               std::is_same_v<std::remove_cv_t<std::remove_pointer_t<Key>>, char>);

}  // namespace tresk::detail

// The hash of a map key: texts (CString, CStringA and character pointers, a
// null pointer as the empty text) by content, other pointers by address,
// integers and enumerations by value. Other key types specialise it.
template <typename ARG_KEY>
UINT HashKey(ARG_KEY key) {
    using Key = std::remove_cvref_t<ARG_KEY>;
    if constexpr (std::is_same_v<Key, CString> || std::is_same_v<Key, CStringA>) {
        return tresk::detail::HashText(key.View());
    } else if constexpr (tresk::detail::kIsTextPointer<Key>) {
        using Char = std::remove_cv_t<std::remove_pointer_t<Key>>;
        return tresk::detail::HashText(key ? std::basic_string_view<Char>(key) : std::basic_string_view<Char>());
    } else if constexpr (std::is_pointer_v<Key>) {
        // Objects are aligned: the low bits of an address carry no information.
        return tresk::detail::HashInteger(reinterpret_cast<std::uintptr_t>(key) >> 4);
    } else {
        static_assert(std::is_integral_v<Key> || std::is_enum_v<Key>, "HashKey needs a specialisation for this key type");
        return tresk::detail::HashInteger(static_cast<std::uint64_t>(key));
    }
}

template <typename KEY, typename ARG_KEY, typename VALUE, typename ARG_VALUE>
class CMap : public CObject {
public:
    class CPair {
    public:
        const KEY key;
        VALUE value;

    protected:
        explicit CPair(ARG_KEY keyValue) : key(keyValue), value() {}
    };

private:
    class Entry : public CPair {
    public:
        Entry(ARG_KEY keyValue, UINT keyHash) : CPair(keyValue), hash(keyHash) {}
        Entry* next = nullptr;
        const UINT hash;
    };

public:
    // Entries are allocated `blockSize` at a time.
    explicit CMap(INT_PTR blockSize = 10) : m_entries(blockSize) {}
    ~CMap() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_count; }
    INT_PTR GetSize() const { return m_count; }
    BOOL IsEmpty() const { return m_count == 0; }
    UINT GetHashTableSize() const { return m_bucketCount; }

    // Sets the number of buckets; the buckets are made now or at the first
    // insertion. Entries already in the map are redistributed.
    void InitHashTable(UINT hashSize, BOOL allocNow = TRUE) {
        if (hashSize == 0) AfxThrowInvalidArgException();
        std::unique_ptr<Entry*[]> buckets;
        if (allocNow || m_count > 0) buckets = std::make_unique<Entry*[]>(hashSize);
        for (UINT bucket = 0; m_buckets && bucket < m_bucketCount; ++bucket) {
            for (Entry* entry = m_buckets[bucket]; entry;) {
                Entry* next = entry->next;
                entry->next = std::exchange(buckets[entry->hash % hashSize], entry);
                entry = next;
            }
        }
        m_buckets = std::move(buckets);
        m_bucketCount = hashSize;
    }

    BOOL Lookup(ARG_KEY key, VALUE& value) const {
        const Entry* entry = Find(key, HashKey<ARG_KEY>(key));
        if (!entry) return FALSE;
        value = entry->value;
        return TRUE;
    }

    const CPair* PLookup(ARG_KEY key) const { return Find(key, HashKey<ARG_KEY>(key)); }
    CPair* PLookup(ARG_KEY key) { return Find(key, HashKey<ARG_KEY>(key)); }

    // The value stored under `key`, inserted value-initialised when absent.
    VALUE& operator[](ARG_KEY key) {
        const UINT hash = HashKey<ARG_KEY>(key);
        if (Entry* entry = Find(key, hash)) return entry->value;
        if (!m_buckets) m_buckets = std::make_unique<Entry*[]>(m_bucketCount);
        Entry* entry = m_entries.Create(key, hash);
        entry->next = std::exchange(m_buckets[hash % m_bucketCount], entry);
        ++m_count;
        return entry->value;
    }

    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    BOOL RemoveKey(ARG_KEY key) {
        if (!m_buckets) return FALSE;
        const UINT hash = HashKey<ARG_KEY>(key);
        for (Entry** link = &m_buckets[hash % m_bucketCount]; *link; link = &(*link)->next) {
            Entry* entry = *link;
            if (entry->hash != hash || !(entry->key == key)) continue;
            *link = entry->next;
            m_entries.Destroy(entry);
            // As in the framework, an emptied map gives its buckets and blocks back.
            if (--m_count == 0) RemoveAll();
            return TRUE;
        }
        return FALSE;
    }

    void RemoveAll() {
        for (UINT bucket = 0; m_buckets && bucket < m_bucketCount; ++bucket) {
            for (Entry* entry = m_buckets[bucket]; entry;) {
                Entry* next = entry->next;
                m_entries.Destroy(entry);
                entry = next;
            }
        }
        m_entries.Release();
        m_buckets.reset();
        m_count = 0;
    }

    // The first entry's position; null for an empty map.
    POSITION GetStartPosition() const { return PositionOf(FirstEntryFrom(0)); }

    // Gives the entry at `position` and moves `position` to the next entry,
    // null after the last.
    void GetNextAssoc(POSITION& position, KEY& key, VALUE& value) const {
        if (!position) AfxThrowInvalidArgException();
        const Entry* entry = reinterpret_cast<const Entry*>(position);
        key = entry->key;
        value = entry->value;
        const Entry* next = entry->next ? entry->next : FirstEntryFrom(entry->hash % m_bucketCount + 1);
        position = PositionOf(next);
    }

private:
    static POSITION PositionOf(const Entry* entry) { return reinterpret_cast<POSITION>(const_cast<Entry*>(entry)); }

    Entry* Find(ARG_KEY key, UINT hash) const {
        if (!m_buckets) return nullptr;
        for (Entry* entry = m_buckets[hash % m_bucketCount]; entry; entry = entry->next) {
            if (entry->hash == hash && entry->key == key) return entry;
        }
        return nullptr;
    }

    const Entry* FirstEntryFrom(UINT bucket) const {
        for (; m_buckets && bucket < m_bucketCount; ++bucket) {
            if (m_buckets[bucket]) return m_buckets[bucket];
        }
        return nullptr;
    }

    tresk::detail::NodeBlocks<Entry> m_entries;
    std::unique_ptr<Entry*[]> m_buckets;
    UINT m_bucketCount = 17;
    INT_PTR m_count = 0;
};
