// The index of a region's texts or settings.
#include <tresk/regions/localizer/RegionTextIndex.h>

#include <tresk/core/strings/StrUtil.h>
#include <tresk/platform/base/Characters.h>

namespace tresk::regions {
namespace {

// ASCII, which keys are nearly always, folds without the case tables.
wchar_t Fold(wchar_t c) {
    if (c < 0x80) return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + (L'a' - L'A')) : c;
    return tresk::text::FoldCase(c);
}

}  // namespace

std::size_t RegionTextIndex::FoldedHash::operator()(std::wstring_view text) const {
    // FNV-1a over the folded characters.
    std::size_t hash = 14695981039346656037ull;
    for (const wchar_t c : text) {
        hash ^= static_cast<std::size_t>(Fold(c));
        hash *= 1099511628211ull;
    }
    return hash;
}

bool RegionTextIndex::FoldedEqual::operator()(std::wstring_view a, std::wstring_view b) const {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && Fold(a[i]) != Fold(b[i])) return false;
    }
    return true;
}

const CString* RegionTextIndex::Find(const CNode* region, std::wstring_view key) {
    const CNode* child = region ? region->FindChild(m_childName, nullptr, false) : nullptr;
    if (!child) return nullptr;
    if (region != m_region || child != m_child || child->NrOfLeaves() != m_leafCount) Rebuild(region, child);
    const auto found = m_values.find(key);
    return found == m_values.end() ? nullptr : &found->second;
}

void RegionTextIndex::Rebuild(const CNode* region, const CNode* child) {
    m_values.clear();
    m_region = region;
    m_child = child;
    m_leafCount = child->NrOfLeaves();
    m_values.reserve(m_leafCount);
    for (const CLeaf* leaf : child->GetLeaves()) {
        const CString key = kovStrUtil::GetSubStr(leaf->m_strValue, 1, L':');
        // The first leaf of a key wins, as a search from the head finds it.
        m_values.try_emplace(std::wstring(key.View()), kovStrUtil::GetSubStr(leaf->m_strValue, 2, L':'));
    }
}

}  // namespace tresk::regions
