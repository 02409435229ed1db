// Member names checked textually and again as normalised paths.
#include <tresk/online/archives/MemberNames.h>

#include <tresk/core/files/PathFunctions.h>

namespace tresk::archives {
namespace {

bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// Whole components are compared, so "a..b" passes and "a/../b" does not. After the last component
// `start` becomes size + 1, which ends the loop for an empty name too.
bool HasParentStep(std::wstring_view name) {
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !IsSeparator(name[end])) ++end;
        if (name.substr(start, end - start) == L"..") return true;
        start = end + 1;
    }
    return false;
}

// The path without trailing separators and "." components, which name the
// folder they are in.
CString WithoutTrailingCurrentFolder(CString path) {
    // Repeats because one removal can uncover another: "a/./" becomes "a/." and then "a".
    for (;;) {
        if (path.View().ends_with(L"/")) {
            path.Delete(path.GetLength() - 1);
        } else if (path.View().ends_with(L"/.")) {
            path.Delete(path.GetLength() - 2, 2);
        } else {
            return path;
        }
    }
}

CString WithSlashes(std::wstring_view text) {
    CString path(text);
    path.Replace(L'\\', L'/');
    return path;
}

}  // namespace

bool IsSafeMemberName(std::wstring_view name) {
    if (!name.empty() && IsSeparator(name.front())) return false;
    // The explicit length 2 keeps the NUL in the set; without it the text would end after the
    // colon.
    if (name.find_first_of(std::wstring_view(L":\0", 2)) != std::wstring_view::npos) return false;
    return !HasParentStep(name);
}

std::optional<CString> PathBelow(const CString& folder, std::wstring_view relative) {
    CString base = WithSlashes(folder.View());
    if (base.IsEmpty() || base.Find(L'\0') >= 0 || relative.find(L'\0') != std::wstring_view::npos) {
        return std::nullopt;
    }
    if (base[base.GetLength() - 1] != L'/') base += L'/';
    const CString target = base + WithSlashes(relative);
    // Exactly one slash must end the base, or "/out2/x" would pass as lying below "/out".
    CString normalisedBase = base;
    NormalizePath(normalisedBase);
    normalisedBase.TrimRight(L'/');
    normalisedBase += L'/';
    CString normalisedTarget = target;
    NormalizePath(normalisedTarget);
    normalisedTarget = WithoutTrailingCurrentFolder(normalisedTarget);
    // The target must be strictly longer, so the folder itself, as reached by the relative path
    // ".", is refused.
    const bool below = normalisedTarget.GetLength() > normalisedBase.GetLength() &&
                       normalisedTarget.View().starts_with(normalisedBase.View());
    if (!below) return std::nullopt;
    // The path is returned as put together, not in the normalised form used for the comparison.
    return target;
}

std::optional<CString> MemberTarget(const CString& folder, std::wstring_view name) {
    // The name test is stricter than PathBelow: "a/../b" would end up inside the folder and is
    // still refused.
    return IsSafeMemberName(name) ? PathBelow(folder, name) : std::nullopt;
}

std::wstring_view MemberFileName(std::wstring_view name) {
    const std::size_t last = name.find_last_of(L"/\\");
    // A name that ends in a separator gives an empty result.
    return last == std::wstring_view::npos ? name : name.substr(last + 1);
}

}  // namespace tresk::archives
