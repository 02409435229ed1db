// strUtils: line-break clean-up of texts.
#include <tresk/core/strings/StrUtils.h>

#include <cwchar>
#include <string_view>

namespace strUtils {

CString RemoveUnnecessaryLineBreak(CString& text, int lineCount, const wchar_t* lineBreak,
                                   const wchar_t* replacement) {
    // An empty separator would match at the same position again and again, so the counting loop
    // would never end.
    if (!lineBreak || *lineBreak == L'\0') return text;
    const std::wstring_view whole = text.View();
    const std::wstring_view between = lineBreak;
    long long pieces = 1;
    for (std::size_t hit = whole.find(between); hit != std::wstring_view::npos;
         hit = whole.find(between, hit + between.size())) {
        ++pieces;
    }
    if (pieces != static_cast<long long>(lineCount) + 1) return text;
    const int first = text.Find(lineBreak);
    // Reached when lineCount is 0 and the text has no break: one piece equals 0 + 1.
    if (first < 0) return text;
    const std::wstring_view with = replacement ? std::wstring_view(replacement) : std::wstring_view();
    if (between.size() == 1 && with.size() == 1) {
        text.SetAt(first, with[0]);
    } else {
        // The break is deleted first: inserting before deleting would shift it right, and the
        // deletion would hit the replacement instead.
        text.Delete(first, static_cast<int>(between.size()));
        text.Insert(first, replacement);
    }
    return text;
}

}  // namespace strUtils
