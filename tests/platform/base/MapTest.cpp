// Tests of CMap and the ready-made maps: insertion, lookup by content,
// removal, iteration and bucket changes.
#include <tresk/platform/base/Map.h>
#include <tresk/platform/base/TypedMaps.h>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Exercises the map templates through their public calls: entries go in with SetAt or operator[],
// are found with Lookup or PLookup, and are listed by walking from GetStartPosition with
// GetNextAssoc until the position becomes null. This helper gathers such a walk into a sorted
// std::map, so tests compare whole contents whatever the bucket order. It inserts with emplace
// because a plain assignment would hide a key that the walk gives twice.
template <typename KEY, typename ARG_KEY, typename VALUE, typename ARG_VALUE>
std::map<KEY, VALUE> Entries(const CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>& map) {
    std::map<KEY, VALUE> entries;
    for (POSITION position = map.GetStartPosition(); position;) {
        KEY key{};
        VALUE value{};
        map.GetNextAssoc(position, key, value);
        EXPECT_TRUE(entries.emplace(key, value).second) << "an entry was visited twice";
    }
    return entries;
}

TEST(Map, LooksUpTextKeysByContent) {
    CMap<CString, const wchar_t*, CString, CString> map;
    map.InitHashTable(311);
    map.SetAt(L"Länge", L"Length");
    map[L"Breite"] = L"Width";
    map.SetAt(L"Länge", L"Length 2");

    // The key lives in its own buffer, so a hit shows that the text is compared and not the
    // address, although ARG_KEY is a pointer type.
    const std::wstring key = L"Länge";
    CString value;
    EXPECT_TRUE(map.Lookup(key.c_str(), value));
    EXPECT_EQ(value, L"Length 2");
    EXPECT_FALSE(map.Lookup(L"länge", value));
    // Three writes leave two entries, because the second SetAt for the same text replaced the
    // value.
    EXPECT_EQ(map.GetCount(), 2);
    EXPECT_EQ(map.GetHashTableSize(), 311u);

    CMap<CStringA, const char*, CString, CString> narrow;
    narrow.InitHashTable(119);
    // The literal is split because a hex escape takes in every hex digit after it, and the letter
    // e is one.
    narrow.SetAt("Gr\xF6\xDF" "e", L"Größe");
    const std::string narrowKey = "Gr\xF6\xDF" "e";
    ASSERT_NE(narrow.PLookup(narrowKey.c_str()), nullptr);
    EXPECT_EQ(narrow.PLookup(narrowKey.c_str())->value, L"Größe");
}

TEST(Map, IndexingInsertsAValueInitialisedEntry) {
    CMap<int, int, int, int> map;
    EXPECT_EQ(map[-5], 0);
    // Reading map[-5] above already inserted the key with 0, so adding 3 leaves 3.
    map[-5] += 3;
    map[1 << 30] = 7;
    EXPECT_EQ(Entries(map), (std::map<int, int>{{-5, 3}, {1 << 30, 7}}));

    auto* pair = map.PLookup(-5);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->key, -5);
    // PLookup points at the stored pair, so a write to its value changes the map itself.
    pair->value = 9;
    int value = 0;
    EXPECT_TRUE(map.Lookup(-5, value));
    EXPECT_EQ(value, 9);
    EXPECT_EQ(map.PLookup(2), nullptr);
}

TEST(Map, IteratesAndRemovesEntriesSharingFewBuckets) {
    CMapStringToString map;
    // Forty keys in three buckets put at least 14 into one of them, so the walk and the removals
    // must cope with many entries per bucket.
    map.InitHashTable(3, FALSE);
    std::map<CString, CString> expected;
    for (int i = 0; i < 40; ++i) {
        const CString key = CString(L"key") + std::to_wstring(i).c_str();
        map.SetAt(key, key + L"!");
        expected[key] = key + L"!";
    }
    EXPECT_EQ(Entries(map), expected);

    for (int i = 0; i < 40; i += 2) {
        const CString key = CString(L"key") + std::to_wstring(i).c_str();
        EXPECT_TRUE(map.RemoveKey(key));
        EXPECT_FALSE(map.RemoveKey(key));
        expected.erase(key);
    }
    EXPECT_EQ(Entries(map), expected);

    // Changing the bucket count of a filled map must keep the 20 entries that are left.
    map.InitHashTable(101);
    EXPECT_EQ(map.GetHashTableSize(), 101u);
    EXPECT_EQ(Entries(map), expected);
}

TEST(Map, CanBeFilledAgainAfterEmptying) {
    CMapStringToPtr map(2);
    int target = 0;
    map.SetAt(L"a", &target);
    EXPECT_TRUE(map.RemoveKey(L"a"));
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    map.SetAt(L"b", &target);
    // A null text key counts as the empty text. Its value is null too, so only the result of
    // Lookup shows that the entry exists.
    map.SetAt(nullptr, nullptr);
    void* value = nullptr;
    EXPECT_TRUE(map.Lookup(L"", value));
    map.RemoveAll();
    EXPECT_FALSE(map.Lookup(L"b", value));
    map.SetAt(L"c", &target);
    EXPECT_TRUE(map.Lookup(L"c", value));
    EXPECT_EQ(value, &target);
}

TEST(Map, PointerAndWordKeysCompareByValue) {
    int objects[3] = {};
    CMapPtrToPtr pointers;
    // All three keys get the same value, so the count of 3 comes from the distinct addresses
    // alone.
    for (int& object : objects) pointers.SetAt(&object, &objects[0]);
    EXPECT_EQ(pointers.GetCount(), 3);
    void* value = nullptr;
    EXPECT_TRUE(pointers.Lookup(&objects[2], value));

    CMapWordToPtr words;
    words.SetAt(0xFFFF, &objects[1]);
    words.SetAt(0, nullptr);
    EXPECT_TRUE(words.Lookup(0xFFFF, value));
    EXPECT_EQ(value, &objects[1]);
    EXPECT_FALSE(words.Lookup(1, value));
}

TEST(Map, BadArgumentsRaiseInvalidArgument) {
    CMapStringToOb map;
    POSITION none = nullptr;
    CString key;
    CObject* value = nullptr;
    // The framework throws exceptions by pointer, so the expected type is a pointer as well.
    EXPECT_THROW(map.InitHashTable(0), CInvalidArgException*);
    EXPECT_THROW(map.GetNextAssoc(none, key, value), CInvalidArgException*);
}

}  // namespace
