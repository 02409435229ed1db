// CProAttBase: an attribute and the sub-fields of attribute values. The write
// buffer and the read cursor belong to the calling thread.
#include <tresk/treefiles/project/ProNodeBase.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <string>

#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/platform/system/PerThread.h>
#include <tresk/treefiles/project/FieldSeparator.h>

namespace tresk::projecttree {
namespace {

// Packs values into one attribute string and takes them apart again, one separator-terminated
// sub-field at a time. A writer calls setSubStringReset, then setSubString for each value, then
// setSubStringFlush on the attribute that gets the result. A reader hands the string to
// getSubStringReset and calls getSubString in the order of writing, as each call consumes one
// sub-field. The calls share the buffer, the cursor and the separator instead of an object, so two
// sequences of the same direction must not be interleaved on a thread.
thread_local wchar_t gSeparator = L':';

}  // namespace

wchar_t FieldSeparator() { return gSeparator; }

// The old separator is saved before the new one is set, so nested scopes restore correctly when
// they end in reverse order.
ScopedFieldSeparator::ScopedFieldSeparator(wchar_t separator) : m_previous(gSeparator) { gSeparator = separator; }

ScopedFieldSeparator::~ScopedFieldSeparator() { gSeparator = m_previous; }

}  // namespace tresk::projecttree

namespace {

using tresk::projecttree::FieldSeparator;

constexpr std::size_t kWriteBufferCharacters = 1048576;
constexpr wchar_t kEncodedColon = L'\u00AE';
constexpr wchar_t kTranslationMark = L'\u2248';

std::wstring& WriteBuffer() {
    static tresk::threads::PerThread<std::wstring> buffers;
    static std::wstring fallback;
    std::wstring* buffer = buffers.ForThisThread();
    // Without a buffer of its own, the thread gets the static one, so callers need no null check.
    return buffer ? *buffer : fallback;
}

thread_local const wchar_t* gReadCursor = nullptr;

void Append(wchar_t c) {
    std::wstring& buffer = WriteBuffer();
    if (buffer.size() < kWriteBufferCharacters) buffer.push_back(c);
}

// ':' is encoded whatever the current separator is. With ':' as separator, "a:b" followed by a
// line feed is appended as "a", U+00AE, "b&n:".
void AppendEncoded(const wchar_t* text) {
    for (const wchar_t* at = text; at && *at; ++at) {
        switch (*at) {
        case L':': Append(kEncodedColon); break;
        case L'\r': Append(L'&'); Append(L'r'); break;
        case L'\n': Append(L'&'); Append(L'n'); break;
        default: Append(*at); break;
        }
    }
    Append(FieldSeparator());
}

// Characters up to the separator or the end, decoded; the cursor moves
// behind the separator.
CString ReadPlain() {
    const wchar_t separator = FieldSeparator();
    std::wstring out;
    // A reference, so each step moves the thread's shared cursor. It must not be null here, which
    // the callers check first.
    const wchar_t*& at = gReadCursor;
    while (*at && *at != separator) {
        if (*at == kEncodedColon) {
            out.push_back(L':');
        } else if (*at == L'&' && at[1] == L'r') {
            out.push_back(L'\r');
            // Skips the '&'; the step at the end of the loop skips the letter. A '&' before
            // another character is kept as text.
            ++at;
        } else if (*at == L'&' && at[1] == L'n') {
            out.push_back(L'\n');
            ++at;
        } else {
            out.push_back(*at);
        }
        ++at;
    }
    // At the end of the text the cursor stays on the NUL, so further reads find an empty sub-field
    // and do not run past it.
    if (*at == separator) ++at;
    return CString(out.c_str());
}

// The next sub-field as text, translated when it is a translation key;
// null when there is no text to read.
bool ReadSubField(CString& out) {
    // Null means that no text was set. A text read to its end still returns true, with an empty
    // field, and the callers' storeEmpty then decides.
    if (!gReadCursor) return false;
    CProAttBase::intl_getSubString(out);
    return true;
}

bool IsUnchanged(const CString& field, bool storeEmpty) {
    return field == CString(L"?") || (field.IsEmpty() && !storeEmpty);
}

template <typename Integer>
void ReadInteger(Integer& value, bool storeEmpty) {
    CString field;
    if (!ReadSubField(field) || IsUnchanged(field, storeEmpty)) return;
    // Reading as 64 bits and then narrowing undoes the signed form of a large unsigned int:
    // 3000000000 is written as -1294967296 and converts back to 3000000000. An empty field that
    // gets here gives 0.
    value = static_cast<Integer>(std::wcstoll(field.GetString(), nullptr, 10));
}

double RoundedToTenDecimals(double value) {
    const double scaled = value * 1e10;
    // A value too large to scale, or not finite itself, is returned unrounded. Otherwise
    // 0.123456789012 scales to 1234567890.12, the floor after adding 0.5 is 1234567890, and the
    // result is 0.123456789.
    if (!std::isfinite(scaled)) return value;
    return std::floor(scaled + 0.5) / 1e10;
}

template <typename Real>
void ReadReal(Real& value, bool storeEmpty) {
    CString field;
    if (!ReadSubField(field) || IsUnchanged(field, storeEmpty)) return;
    // Only the first comma is replaced: "2,5" becomes "2.5" before the conversion.
    const int comma = field.Find(L',');
    if (comma >= 0) field.SetAt(comma, L'.');
    value = static_cast<Real>(RoundedToTenDecimals(std::wcstod(field.GetString(), nullptr)));
}

}  // namespace

CProAttBase::CProAttBase(const wchar_t* name, const wchar_t* value)
    : m_strName(name ? name : L""), m_strValue(value ? value : L"") {}

void CProAttBase::setSubStringReset() { WriteBuffer().clear(); }

void CProAttBase::setSubString(const wchar_t* text) { AppendEncoded(text); }

void CProAttBase::setSubString(int value) { AppendEncoded(std::to_wstring(value).c_str()); }

void CProAttBase::setSubString(long value) { AppendEncoded(std::to_wstring(value).c_str()); }

void CProAttBase::setSubString(unsigned int value) { setSubString(static_cast<int>(value)); }

void CProAttBase::setSubString(const float& value) { setSubString(static_cast<double>(value)); }

void CProAttBase::setSubString(const double& value) {
    CString text;
    // %g keeps six significant digits, so 1234.5678 is written as "1234.57".
    text.Format(L"%g", value);
    AppendEncoded(text.GetString());
}

void CProAttBase::setSubString(CTime& value) {
    // Room for the 16 hexadecimal digits of a 64-bit value and the NUL.
    wchar_t text[17];
    std::swprintf(text, 17, L"%llX", static_cast<unsigned long long>(value.GetTime()));
    AppendEncoded(text);
}

void CProAttBase::setSubStringTR(const wchar_t* text) {
    if (text) AppendEncoded(text);
}

void CProAttBase::setSubStringFlush() {
    std::wstring& buffer = WriteBuffer();
    // The value keeps the separator behind its last sub-field: "a" and "b" give "a:b:".
    m_strValue = CString(buffer.c_str());
    buffer.clear();
}

// After a null text the getSubString overloads leave their variables alone, while
// intl_getSubString empties its output.
void CProAttBase::getSubStringReset(const wchar_t* text) { gReadCursor = text; }

void CProAttBase::intl_getSubString(CString& out) {
    if (!gReadCursor || !*gReadCursor) {
        out.Empty();
        return;
    }
    if (*gReadCursor == kTranslationMark) {
        ++gReadCursor;
        out = tresk::TranslateLibraryText(ReadPlain().GetString());
        return;
    }
    if (std::wcsncmp(gReadCursor, L"_TR(", 4) == 0) {
        gReadCursor += 4;
        CString key = ReadPlain();
        // ReadPlain stops at the separator and so includes the closing parenthesis, which is cut
        // off here: "_TR(Key):" leaves "Key)" and then "Key".
        if (!key.IsEmpty()) key = key.Left(key.GetLength() - 1);
        out = tresk::TranslateLibraryText(key.GetString());
        return;
    }
    out = ReadPlain();
}

void CProAttBase::getSubString(CString& out, bool clear) {
    if (!gReadCursor) return;
    // Tested before reading, because intl_getSubString would return the "?" as text. It counts
    // only when it is the whole sub-field; "?x" is read normally. At the end of the text the
    // cursor moves by one, to stay on the NUL.
    if (gReadCursor[0] == L'?' && (gReadCursor[1] == FieldSeparator() || gReadCursor[1] == L'\0')) {
        gReadCursor += gReadCursor[1] == L'\0' ? 1 : 2;
        return;
    }
    CString field;
    intl_getSubString(field);
    if (!field.IsEmpty()) {
        out = field;
    } else if (clear) {
        out.Empty();
    }
}

void CProAttBase::getSubString(int& value, bool storeEmpty) { ReadInteger(value, storeEmpty); }

void CProAttBase::getSubString(long& value, bool storeEmpty) { ReadInteger(value, storeEmpty); }

void CProAttBase::getSubString(unsigned int& value, bool storeEmpty) { ReadInteger(value, storeEmpty); }

void CProAttBase::getSubString(unsigned long& value, bool storeEmpty) { ReadInteger(value, storeEmpty); }

void CProAttBase::getSubString(bool& value, bool storeEmpty) {
    // Starts from the present value, so a field that ReadInteger leaves unchanged keeps it.
    int number = value ? 1 : 0;
    ReadInteger(number, storeEmpty);
    value = number != 0;
}

void CProAttBase::getSubString(float& value, bool storeEmpty) { ReadReal(value, storeEmpty); }

void CProAttBase::getSubString(double& value, bool storeEmpty) { ReadReal(value, storeEmpty); }

void CProAttBase::getSubString(CTime& value, bool) {
    CString field;
    if (!ReadSubField(field)) return;
    std::uint64_t time = 0;
    for (const wchar_t c : field.View()) {
        int digit = -1;
        if (c >= L'0' && c <= L'9') digit = c - L'0';
        else if (c >= L'a' && c <= L'f') digit = c - L'a' + 10;
        else if (c >= L'A' && c <= L'F') digit = c - L'A' + 10;
        // The first character that is no hexadecimal digit ends the number. Each digit shifts the
        // earlier ones by four bits: "1F" gives 1, then 1 * 16 + 15 = 31.
        if (digit < 0) break;
        time = time << 4 | static_cast<std::uint64_t>(digit);
    }
    value = CTime(static_cast<std::int64_t>(time));
}
