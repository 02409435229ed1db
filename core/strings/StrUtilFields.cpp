// kovStrUtil's functions on the fields of separated-field records and on the
// pieces of a separated text.
#include <tresk/core/strings/StrUtil.h>

#include <string_view>

#include <tresk/core/strings/SubStr.h>

namespace {

template <typename Separator>
CString GetField(const wchar_t* record, LONG n, Separator separator) {
    CKovSubStr& reader = kovSubStrUtil::stKovSubtstr;
    reader.GetInit(record, separator);
    CString field;
    if (n < 1) return field;
    for (LONG i = 1; i <= n; ++i) {
        if (!reader.Get(field) && i < n) return CString();
    }
    return field;
}

// Reads every field and writes it back, field n replaced by the value and
// missing fields up to n added empty.
template <typename Separator>
void SetField(CString& record, LONG n, Separator separator, const wchar_t* value) {
    CKovSubStr& shared = kovSubStrUtil::stKovSubtstr;
    bool more = shared.GetInit(record, separator);
    shared.AddInit(separator);
    CString field;
    for (LONG i = 1;; ++i) {
        if (more) {
            more = shared.Get(field);
        } else if (i > n) {
            break;
        } else {
            field.Empty();
        }
        shared.Add(i == n ? value : field.GetString());
    }
    shared.AddEnd(record);
    // The reading is used up, and its cursor would point into the old text.
    shared.GetInit(nullptr, separator);
}

}  // namespace

bool kovStrUtil::NextIsBreak(const wchar_t* text) {
    return text && (text[0] == L'\n' || (text[0] == L'\r' && text[1] == L'\n'));
}

CString kovStrUtil::GetSubStr(const wchar_t* record, LONG n, wchar_t separator) {
    return GetField(record, n, separator);
}

CString kovStrUtil::GetSubStr(const wchar_t* record, LONG n, const wchar_t* separator) {
    return GetField(record, n, separator);
}

void kovStrUtil::SetSubStr(CString& record, LONG n, wchar_t separator, const wchar_t* value) {
    SetField(record, n, separator, value);
}

void kovStrUtil::SetSubStr(CString& record, LONG n, const wchar_t* separator, const wchar_t* value) {
    SetField(record, n, separator, value);
}

void kovStrUtil::separatedStringToArray(CString separator, CString text, CStringArray& pieces) {
    const std::wstring_view rest = text.View();
    if (rest.empty()) return;
    const std::wstring_view between = separator.View();
    if (between.empty()) {
        pieces.Add(text);
        return;
    }
    std::size_t start = 0;
    for (std::size_t hit; (hit = rest.find(between, start)) != std::wstring_view::npos; start = hit + between.size()) {
        pieces.Add(CString(rest.substr(start, hit - start)));
    }
    if (start < rest.size()) pieces.Add(CString(rest.substr(start)));
}
