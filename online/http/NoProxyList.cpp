// The no-proxy patterns.
#include <tresk/online/http/NoProxyList.h>

#include <tresk/core/strings/StrUtil.h>
#include <tresk/platform/base/TypedArrays.h>

namespace tresk::http {

std::vector<CString> NoProxyPatterns(const CString& list) {
    CStringArray entries;
    kovStrUtil::separatedStringToArray(L";", list, entries);
    std::vector<CString> patterns;
    // An entry "intranet.local" becomes "intranet.local*", so it also covers every path below that
    // host; the "*" of an empty entry matches every address.
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) patterns.push_back(entries[i] + L"*");
    return patterns;
}

bool IsNoProxyUrl(const CString& url, const std::vector<CString>& patterns) {
    const CString withoutScheme = url.GetLength() > 7 ? url.Mid(7) : CString();
    for (const CString& pattern : patterns) {
        if (kovStrUtil::MatchesWildcardPattern(url.GetString(), pattern.GetString(), false)) return true;
        if (!withoutScheme.IsEmpty() &&
            kovStrUtil::MatchesWildcardPattern(withoutScheme.GetString(), pattern.GetString(), false)) {
            return true;
        }
    }
    return false;
}

}  // namespace tresk::http
