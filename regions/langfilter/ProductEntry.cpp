// The entry of an earlier product version.
#include <tresk/regions/langfilter/ProductEntry.h>

#include <charconv>
#include <string>

#include <tresk/core/strings/StrUtil.h>

namespace tresk::regions {
namespace {

// Finds the entry that an earlier version of a product left in a language-filter file. Each
// child's name is turned into the version it would stand for by VersionNamedBy, and
// FindEarlierVersionEntry keeps the highest one below the current version but not below this
// limit.
constexpr unsigned int kOldestVersion = 17;

CString DecimalText(unsigned int number) {
    CString text;
    text.Format(L"%u", number);
    return text;
}

// The version k that makes `name` the key with `versionText` replaced by k's
// text, read from the digits after the key's first piece; 0 when none does.
unsigned int VersionNamedBy(const CString& name, const CString& productKey, const CString& versionText) {
    const int first = productKey.Find(versionText);
    if (first < 0 || name.Left(first) != productKey.Left(first)) return 0;
    // The digits are tried at growing length because digits of the key may follow the version. For
    // key "P201" and version 20, the child "P191" fails with 1 ("P11") and fits with 19. Ten
    // digits are the most an unsigned int can have.
    for (int length = 1; length <= 10 && first + length <= name.GetLength(); ++length) {
        const wchar_t last = name[first + length - 1];
        // DecimalText writes no leading zero, so a name with one cannot match.
        if (last < L'0' || last > L'9' || name[first] == L'0') break;
        const std::wstring_view digits = name.View().substr(static_cast<std::size_t>(first), static_cast<std::size_t>(length));
        const std::string narrow(digits.begin(), digits.end());
        unsigned int k = 0;
        const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), k);
        // A ten-digit number too large for k ends the search.
        if (error != std::errc() || end != narrow.data() + narrow.size()) break;
        const CString replaced =
            kovStrUtil::GetReplacedText(productKey, versionText, DecimalText(k), true);
        if (replaced == name) return k;
    }
    return 0;
}

}  // namespace

const CNode* FindEarlierVersionEntry(const CNode& root, const CString& productKey, unsigned int version) {
    if (version <= kOldestVersion) return nullptr;
    const CString versionText = DecimalText(version);
    const CNode* best = nullptr;
    unsigned int bestVersion = 0;
    for (const CNode* child : root.GetChildren()) {
        const unsigned int k = VersionNamedBy(child->m_strName, productKey, versionText);
        // For version 20 and children of versions 18, 19 and 21 this picks 19. The 0 of a name
        // that does not fit fails the lower limit, and equal versions keep the first child.
        if (k >= kOldestVersion && k < version && k > bestVersion) {
            best = child;
            bestVersion = k;
        }
    }
    return best;
}

}  // namespace tresk::regions
