// kovStrUtil's functions on the fields of separated-field records and on the
// pieces of a separated text.
#include <tresk/core/strings/StrUtil.h>

#include <algorithm>
#include <cstdint>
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
// missing fields up to n added empty. Each added empty field is one
// separator, so once a full record's worth of them is written the record is
// full and the rest, the value included, would be cut anyway.
template <typename Separator>
void SetField(CString& record, LONG n, Separator separator, const wchar_t* value) {
    CKovSubStr& shared = kovSubStrUtil::stKovSubtstr;
    bool more = shared.GetInit(record, separator);
    shared.AddInit(separator);
    CString field;
    std::int64_t i = 1;
    for (; more; ++i) {
        more = shared.Get(field);
        shared.Add(i == n ? value : field.GetString());
    }
    if (i <= n) {
        const std::int64_t emptyFields = std::min<std::int64_t>(n - i, tresk::records::kMaxRecordLength);
        for (std::int64_t k = 0; k < emptyFields; ++k) shared.Add(L"");
        shared.Add(value);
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
