// The index of one child node of the current region ("Strings" or
// "Variables"): each key's value from the first leaf that holds it, keys
// compared without regard to case. Built on the first lookup and again when
// the region or the node changed. Internal to the library.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include <tresk/platform/base/String.h>
#include <tresk/treefiles/Node.h>

namespace tresk::regions {

class RegionTextIndex {
public:
    explicit RegionTextIndex(const wchar_t* childName) : m_childName(childName) {}

    // The value of `key` in `region`'s child; null when there is none.
    const CString* Find(const CNode* region, std::wstring_view key);

private:
    struct FoldedHash {
        using is_transparent = void;
        std::size_t operator()(std::wstring_view text) const;
    };
    struct FoldedEqual {
        using is_transparent = void;
        bool operator()(std::wstring_view a, std::wstring_view b) const;
    };

    void Rebuild(const CNode* region, const CNode* child);

    const wchar_t* m_childName;
    const CNode* m_region = nullptr;
    const CNode* m_child = nullptr;
    unsigned int m_leafCount = 0;
    std::unordered_map<std::wstring, CString, FoldedHash, FoldedEqual> m_values;
};

}  // namespace tresk::regions
