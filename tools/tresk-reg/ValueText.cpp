// Type names and data texts of tresk-reg.
#include "ValueText.h"
#include "TextConversion.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include <tresk/core/formatting/Formatting.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/registry/RegistryTypes.h>

namespace treskreg {
namespace {

struct TypeEntry {
    DWORD type;
    const wchar_t* name;
};

// Read in both directions by TypeName and TypeOfName. A type without an entry is shown by number
// as REG_TYPE_n, a form that TypeOfName does not take back.
constexpr TypeEntry kTypes[] = {
    {REG_NONE, L"REG_NONE"},         {REG_SZ, L"REG_SZ"},         {REG_EXPAND_SZ, L"REG_EXPAND_SZ"},
    {REG_BINARY, L"REG_BINARY"},     {REG_DWORD, L"REG_DWORD"},   {REG_MULTI_SZ, L"REG_MULTI_SZ"},
    {REG_QWORD, L"REG_QWORD"},
};

CString HexDigits(std::string_view data) {
    CString digits;
    for (const char byte : data) digits.AppendFormat(L"%02X", static_cast<unsigned>(static_cast<unsigned char>(byte)));
    return digits;
}

// The reverse of HexDigits in either letter case: "0aFF" gives the bytes 0A and FF. Empty text
// gives empty data, an odd number of digits gives nothing.
std::optional<std::string> BytesOfDigits(const CString& digits) {
    if (digits.GetLength() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (int index = 0; index < digits.GetLength(); index += 2) {
        const CString pair = digits.Mid(index, 2);
        wchar_t* end = nullptr;
        const unsigned long byte = std::wcstoul(pair, &end, 16);
        // The end check refuses "1g". The check of the first character refuses " 1", "+1" and
        // "-1", which wcstoul would accept.
        if (!end || *end != L'\0' || !std::iswxdigit(static_cast<wint_t>(pair[0]))) return std::nullopt;
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

std::optional<unsigned long long> Number(const CString& text, unsigned long long limit) {
    // wcstoull takes a minus and wraps around, so "-1" would become the largest 64-bit number and
    // fit the REG_QWORD limit.
    if (text.IsEmpty() || text[0] == L'-') return std::nullopt;
    wchar_t* end = nullptr;
    // wcstoull sets errno on overflow but does not clear it, so an older error would make a good
    // number fail.
    errno = 0;
    // Base 0 lets the prefix choose: "16" and "0x10" both give 16.
    const unsigned long long number = std::wcstoull(text, &end, 0);
    if (errno != 0 || !end || *end != L'\0' || number > limit) return std::nullopt;
    return number;
}

}  // namespace

bool IsText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// Adds no terminator; callers append the zeros their type needs.
std::string TextData(std::wstring_view text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

// Terminators are kept as units of the text, and trailing bytes that fill no whole unit are
// dropped. The copy avoids reading wide units from bytes that may be unaligned.
std::wstring TextOfData(std::string_view data) {
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    if (!text.empty()) std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
    return text;
}

std::wstring ScriptTextOfBytes(std::string_view bytes, bool unicodeScript) {
    return Widen(bytes, unicodeScript ? kUtf16LittleEndian : CP_ACP);
}

std::string ScriptBytesOfText(std::wstring_view text, bool unicodeScript) {
    return Narrow(text, unicodeScript ? kUtf16LittleEndian : CP_ACP);
}

CString TypeName(DWORD type) {
    for (const TypeEntry& entry : kTypes) {
        if (entry.type == type) return entry.name;
    }
    return sformat(L"REG_TYPE_%u", static_cast<unsigned>(type));
}

std::optional<DWORD> TypeOfName(const CString& name) {
    for (const TypeEntry& entry : kTypes) {
        if (name.CompareNoCase(entry.name) == 0) return entry.type;
    }
    return std::nullopt;
}

// Data whose size does not fit its number type is shown as hex digits, as are types that are
// neither text nor number.
CString DisplayText(DWORD type, std::string_view data) {
    if (IsText(type)) {
        // The zeros at the end are terminators and are dropped; those left separate list items and
        // are shown as "\0".
        std::wstring text = TextOfData(data);
        while (!text.empty() && text.back() == L'\0') text.pop_back();
        CString shown;
        for (const wchar_t c : text) shown += c == L'\0' ? CString(L"\\0") : CString(c);
        return shown;
    }
    if (type == REG_DWORD && data.size() == sizeof(DWORD)) {
        DWORD number;
        std::memcpy(&number, data.data(), sizeof(number));
        return sformat(L"0x%x", number);
    }
    if (type == REG_QWORD && data.size() == sizeof(ULONGLONG)) {
        ULONGLONG number;
        std::memcpy(&number, data.data(), sizeof(number));
        return sformat(L"0x%I64x", number);
    }
    return HexDigits(data);
}

// Mostly the reverse of DisplayText; gives nothing when the text does not fit the type.
std::optional<std::string> DataOfText(DWORD type, const CString& text) {
    if (type == REG_MULTI_SZ) {
        std::wstring list(text.View());
        // Each typed backslash and 0 become one zero unit, so the search goes on one unit after
        // it. The four characters a\0b become a, zero, b.
        for (std::size_t at = list.find(L"\\0"); at != std::wstring::npos; at = list.find(L"\\0", at + 1)) {
            list.replace(at, 2, 1, L'\0');
        }
        // One zero ends the last item, the second ends the list.
        return TextData(list + L'\0' + L'\0');
    }
    if (IsText(type)) return TextData(std::wstring(text.View()) + L'\0');
    if (type == REG_DWORD) {
        // The limit refuses numbers beyond 32 bits, such as 4294967296, which the cast below would
        // turn into 0.
        const auto number = Number(text, 0xFFFFFFFFull);
        if (!number) return std::nullopt;
        const DWORD value = static_cast<DWORD>(*number);
        return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
    }
    if (type == REG_QWORD) {
        const auto number = Number(text, ~0ull);
        if (!number) return std::nullopt;
        const ULONGLONG value = *number;
        return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
    }
    return BytesOfDigits(text);
}

}  // namespace treskreg
