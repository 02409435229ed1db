// kovStrUtil: search, comparison, replacement, sub-strings, numeric filters and
// small text functions.
#include <tresk/core/strings/StrUtil.h>

#include <cwchar>
#include <string>
#include <string_view>

#include <tresk/platform/base/Characters.h>

namespace {

// The fold of the NoCase functions: a fixed range test, whatever the locale.
inline wchar_t FoldForSearch(wchar_t c) {
    // 'A' becomes 'a' and U+0410 becomes U+0430. A letter outside the three ranges, such as
    // U+0401, matches only itself.
    if ((c >= L'A' && c <= L'Z') || (c >= 0x00C0 && c <= 0x00DE) || (c >= 0x0410 && c <= 0x042F)) return c + 0x20;
    return c;
}

std::wstring_view ViewOf(const wchar_t* text) { return text ? std::wstring_view(text) : std::wstring_view(); }

bool EqualHeads(std::wstring_view text, std::wstring_view head, bool caseSensitive) {
    if (text.size() < head.size()) return false;
    text = text.substr(0, head.size());
    // Without regard to case this relies on CompareNoCase, not on FoldForSearch, so BeginsWith and
    // EndsWith do not share the fold of FindNoCase.
    return caseSensitive ? text == head : tresk::text::CompareNoCase(text, head) == 0;
}

bool IsDecimalDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Compares the digit runs at the start of two texts by their values, however
// long they are.
int CompareDigitRuns(std::wstring_view a, std::wstring_view b) {
    auto digitRun = [](std::wstring_view text) {
        std::size_t end = 0;
        while (end < text.size() && IsDecimalDigit(text[end])) ++end;
        // Leading zeros are skipped, but the last digit is always kept, so "000" becomes "0" and
        // not an empty run.
        std::size_t first = 0;
        while (first + 1 < end && text[first] == L'0') ++first;
        return text.substr(first, end - first);
    };
    const std::wstring_view x = digitRun(a);
    const std::wstring_view y = digitRun(b);
    // With leading zeros gone the longer run is the larger number, as 12 is against 9. Runs of
    // equal length order by their characters. No run is converted to an integer, so none can
    // overflow.
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    const int order = x.compare(y);
    return (order > 0) - (order < 0);
}

// Both numeric filters use this test, so a minus sign or a point counts as numeric wherever it
// stands in the text.
bool IsNumericCharacter(wchar_t c) { return c == L'-' || c == L'.' || IsDecimalDigit(c); }

}  // namespace

bool kovStrUtil::IsEmpty(const wchar_t* text) { return !text || *text == L'\0'; }

// The NUL for an empty text lets IncStr test the last character without checking the length first.
wchar_t kovStrUtil::GetLastChar(const CString& text) {
    return text.IsEmpty() ? L'\0' : text.GetString()[text.GetLength() - 1];
}

bool kovStrUtil::BeginsWith(const wchar_t* text, const wchar_t* prefix, bool caseSensitive) {
    // An empty or null prefix is never a match, although every text starts with an empty one;
    // EndsWith keeps the same rule.
    if (IsEmpty(prefix)) return false;
    return EqualHeads(ViewOf(text), prefix, caseSensitive);
}

bool kovStrUtil::EndsWith(const wchar_t* text, const wchar_t* suffix, bool caseSensitive) {
    if (IsEmpty(suffix)) return false;
    const std::wstring_view whole = ViewOf(text);
    const std::wstring_view tail = suffix;
    // This must come before the subtraction below, which would wrap around for a suffix longer
    // than the text.
    if (tail.size() > whole.size()) return false;
    return EqualHeads(whole.substr(whole.size() - tail.size()), tail, caseSensitive);
}

const wchar_t* kovStrUtil::FindNoCase(const wchar_t* text, const wchar_t* find) {
    if (!text || !find) return nullptr;
    // An empty `find` matches at the start, even in an empty text, which the loop below would
    // never enter.
    if (*find == L'\0') return text;
    const wchar_t first = FoldForSearch(*find);
    for (; *text; ++text) {
        if (FoldForSearch(*text) != first) continue;
        // No length check is needed for `text`: its terminator differs from every remaining
        // character of `find`, so the comparison stops there.
        std::size_t i = 1;
        while (find[i] && FoldForSearch(text[i]) == FoldForSearch(find[i])) ++i;
        if (find[i] == L'\0') return text;
    }
    return nullptr;
}

int kovStrUtil::FindIndexNoCase(const CString& text, const wchar_t* find, int start) {
    // A start equal to the length is allowed and points at the terminator, where only an empty
    // `find` matches.
    if (start < 0 || start > text.GetLength()) return -1;
    const wchar_t* whole = text.GetString();
    const wchar_t* hit = FindNoCase(whole + start, find);
    // The index counts from the start of the whole text, not from `start`.
    return hit ? static_cast<int>(hit - whole) : -1;
}

bool kovStrUtil::ContainsNoCase(const wchar_t* text, const wchar_t* find) { return FindNoCase(text, find) != nullptr; }

int kovStrUtil::CompareAlphaNumerical(const CString& a, const CString& b) {
    const std::wstring_view x = a.View();
    const std::wstring_view y = b.View();
    const std::size_t shorter = std::min(x.size(), y.size());
    std::size_t i = 0;
    while (i < shorter && x[i] == y[i]) ++i;
    const std::wstring_view restX = x.substr(i);
    const std::wstring_view restY = y.substr(i);
    // The common beginning is already skipped: "file9" and "file10" differ at index 4, where "9"
    // and "10" both start with a digit, so the result is -1.
    if (!restX.empty() && !restY.empty() && IsDecimalDigit(restX[0]) && IsDecimalDigit(restY[0])) {
        return CompareDigitRuns(restX, restY);
    }
    // An empty rest sorts first, so "a" comes before "a1".
    const int order = restX.compare(restY);
    return (order > 0) - (order < 0);
}

// Builds the result in one pass; the search goes on after each found text, so
// replacements are never searched again.
int kovStrUtil::ReplaceNoCase(CString& text, const wchar_t* find, const wchar_t* replacement) {
    // An empty replacement is accepted and deletes what is found; a null one changes nothing.
    if (IsEmpty(find) || !replacement) return 0;
    const std::size_t findLength = std::wcslen(find);
    const wchar_t* const whole = text.GetString();
    std::wstring result;
    int count = 0;
    const wchar_t* rest = whole;
    for (const wchar_t* hit; (hit = FindNoCase(rest, find)) != nullptr; rest = hit + findLength) {
        // The stretch before the hit is copied as it stands, then the replacement: "ab" to "x" in
        // "1AB2ab" gives "1x2x" and a count of 2.
        result.append(rest, hit).append(replacement);
        ++count;
    }
    if (count == 0) return 0;
    // `rest` and `whole` point into the buffer of `text`, so the tail has to be copied before
    // `text` is assigned.
    result.append(rest, whole + text.GetLength());
    text = CString(std::wstring_view(result));
    return count;
}

CString kovStrUtil::GetReplacedText(const CString& text, const wchar_t* find, const wchar_t* replacement,
                                    bool caseSensitive) {
    CString result = text;
    if (caseSensitive) {
        result.Replace(find, replacement);
    } else {
        ReplaceNoCase(result, find, replacement);
    }
    return result;
}

CString kovStrUtil::SubStrLeftFromFirstOccurence(const CString& text, wchar_t c) {
    const int index = text.Find(c);
    // Without the character the two Left functions give an empty text, while the two Right
    // functions give the whole text. For "a.b.c" and '.', the first occurrence splits into "a" and
    // "b.c", the last into "a.b" and "c".
    return index < 0 ? CString() : text.Left(index);
}

CString kovStrUtil::SubStrLeftFromLastOccurence(const CString& text, wchar_t c) {
    const int index = text.ReverseFind(c);
    return index < 0 ? CString() : text.Left(index);
}

CString kovStrUtil::SubStrRightFromFirstOccurence(const CString& text, wchar_t c) {
    const int index = text.Find(c);
    return index < 0 ? text : text.Mid(index + 1);
}

CString kovStrUtil::SubStrRightFromLastOccurence(const CString& text, wchar_t c) {
    const int index = text.ReverseFind(c);
    return index < 0 ? text : text.Mid(index + 1);
}

CString kovStrUtil::removeAllNumeric(const CString& text) {
    std::wstring result;
    for (const wchar_t c : text.View()) {
        // A comma is not numeric here and stays: "-1.5kg" becomes "kg", but "1,5kg" becomes ",kg".
        if (!IsNumericCharacter(c)) result += c;
    }
    return CString(std::wstring_view(result));
}

CString kovStrUtil::removeAllNonNumeric(const CString& text) {
    std::wstring result;
    for (const wchar_t c : text.View()) {
        if (IsNumericCharacter(c)) {
            result += c;
        } else if (c == L',') {
            // Every comma is turned into a point, so "1,5 kg" becomes "1.5" and a decimal comma is
            // not lost.
            result += L'.';
        }
    }
    return CString(std::wstring_view(result));
}

CStringA kovStrUtil::translateDecoratedName(const CString& name) {
    // In these names D is char and _W is wchar_t, and an added E marks a 64-bit pointer or
    // reference. So "YAHPBD@Z" becomes "YAHPEB_W@Z".
    static constexpr struct {
        const wchar_t* from;
        const wchar_t* to;
    } kSteps[] = {
        {L"@D", L"@_W"},     {L"$StrTraitMFC@", L"$StrTraitMFC_DLL@"},
        {L"PBD", L"PEB_W"},  {L"PB_W", L"PEB_W"},
        {L"PAD", L"PEA_W"},  {L"PA_W", L"PEA_W"},
        {L"QBD", L"QEB_W"},  {L"QB_W", L"QEB_W"},
        {L"AAV", L"AEAV"},   {L"ABV", L"AEBV"},
        {L"PAV", L"PEAV"},   {L"PBV", L"PEBV"},
        {L"HABH", L"HAEBH"},
    };
    CString result = name;
    // The steps run in table order, each over the whole result of the one before, so a new entry
    // must not match what an earlier one has written.
    for (const auto& step : kSteps) result.Replace(step.from, step.to);
    return CStringA(result);
}

CString kovStrUtil::IncStr(const wchar_t* text) {
    CString result = text;
    const int length = result.GetLength();
    const wchar_t last = GetLastChar(result);
    // 'z' is left out because it has no successor; it gets an 'a' appended, and the series goes on
    // from "za" to "zb". Capitals, digits and an empty text also take the append branch, so an
    // empty text gives "a".
    if (last >= L'a' && last <= L'y') {
        result.SetAt(length - 1, static_cast<wchar_t>(last + 1));
    } else {
        result += L'a';
    }
    return result;
}
