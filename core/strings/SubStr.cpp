// The separated-field record writer and reader.
#include <tresk/core/strings/SubStr.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <functional>

#include <tresk/core/formatting/FormatToBuffer.h>
#include <tresk/core/strings/NumberText.h>
#include <tresk/platform/system/PerThread.h>

bool CKovSubStr::bSubstrReadRawTrData = false;
constinit thread_local CKovSubStr kovSubStrUtil::stKovSubtstr;

namespace {

constexpr wchar_t kEscapedColon = 0x00AE;
constexpr wchar_t kTranslationMarker = 0x2248;

// A record and its terminator.
constexpr std::size_t kWriteBufferLength = tresk::records::kMaxRecordLength + 1;

// Each thread builds its records in a buffer of its own, so that records of
// two threads never mix.
struct RecordBuffer {
    wchar_t characters[kWriteBufferLength];
};

wchar_t* ThisThreadsWriteBuffer() {
    static tresk::threads::PerThread<RecordBuffer> buffers;
    RecordBuffer* buffer = buffers.ForThisThread();
    return buffer ? buffer->characters : nullptr;
}

void WriteDecimal(wchar_t (&buffer)[128], std::int32_t value) {
    wchar_t digits[12];
    int count = 0;
    // Works on the magnitude as unsigned so that INT_MIN needs no special case.
    auto magnitude = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    do {
        digits[count++] = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    int length = 0;
    if (value < 0) buffer[length++] = L'-';
    while (count > 0) buffer[length++] = digits[--count];
    buffer[length] = L'\0';
}

// Values whose magnitude reaches the "%g" text of DBL_MAX stand for DBL_MAX,
// the library's missing-value mark; the rounding to ten decimals is skipped
// where the scaled value would overflow.
double RoundToTenDecimals(double value) {
    constexpr double kScale = 1e10;
    constexpr double kImageOfMaximum = 1.79769e308;
    const double magnitude = std::fabs(value);
    if (magnitude >= kImageOfMaximum) return std::copysign(DBL_MAX, value);
    if (magnitude > DBL_MAX / kScale) return value;
    return std::floor(value * kScale + 0.5) / kScale;
}

// The characters of the usual decimal numbers; a field made of them alone
// holds no escape.
bool IsPlainNumberCharacter(wchar_t c) {
    return (c >= L'0' && c <= L'9') || c == L'.' || c == L'-' || c == L'+' || c == L'e' || c == L'E' || c == L',';
}

double ReadDecimal(std::wstring_view text) {
    return RoundToTenDecimals(tresk::numbertext::ToDoubleWithDecimalComma(text));
}

// The text of a field as stored, with its escapes undone.
void Unescape(std::wstring_view raw, bool escaped, CString& field) {
    wchar_t* out = field.GetBufferSetLength(static_cast<int>(raw.size()));
    if (!escaped) {
        std::wmemcpy(out, raw.data(), raw.size());
        return;
    }
    wchar_t* const outStart = out;
    const wchar_t* const end = raw.data() + raw.size();
    for (const wchar_t* q = raw.data(); q < end; ++q) {
        if (*q == kEscapedColon) {
            *out++ = L':';
        } else if (*q == L'&' && (q[1] == L'r' || q[1] == L'n')) {
            *out++ = q[1] == L'r' ? L'\r' : L'\n';
            ++q;
        } else {
            *out++ = *q;
        }
    }
    field.ReleaseBufferSetLength(static_cast<int>(out - outStart));
}

}  // namespace

std::wstring_view CKovSubStr::Separator() const {
    if (m_separatorChar != 0) return std::wstring_view(&m_separatorChar, 1);
    if (!m_separatorString) return {};
    return std::wstring_view(m_separatorString, wcsnlen(m_separatorString, m_separatorLength));
}

void CKovSubStr::AddInit(wchar_t separator) {
    m_separatorChar = separator;
    m_separatorLength = 1;
    StartRecord();
}

void CKovSubStr::AddInit(const wchar_t* separator) {
    m_separatorChar = 0;
    m_separatorString = separator;
    m_separatorLength = separator ? static_cast<UINT>(std::wcslen(separator)) : 0;
    StartRecord();
}

void CKovSubStr::StartRecord() {
    m_writeBuffer = ThisThreadsWriteBuffer();
    m_writePosition = m_writeBuffer;
    if (m_writePosition) *m_writePosition = L'\0';
}

// Appends the escaped text and the separator. A record that would outgrow the
// buffer stops at its end: an escape is never cut in half and the terminator
// always fits.
void CKovSubStr::AppendField(std::wstring_view text) {
    if (!m_writePosition) return;
    wchar_t* out = m_writePosition;
    wchar_t* const limit = m_writeBuffer + kWriteBufferLength - 1;
    for (const wchar_t c : text) {
        if (c == L'\r' || c == L'\n') {
            if (limit - out < 2) break;
            *out++ = L'&';
            *out++ = c == L'\r' ? L'r' : L'n';
        } else {
            if (out == limit) break;
            *out++ = c == L':' ? kEscapedColon : c;
        }
    }
    for (const wchar_t c : Separator()) {
        if (out == limit) break;
        *out++ = c;
    }
    *out = L'\0';
    m_writePosition = out;
}

void CKovSubStr::Add(const wchar_t* text) { AppendField(text ? std::wstring_view(text) : std::wstring_view()); }

void CKovSubStr::Add(int value) {
    wchar_t buffer[128];
    WriteDecimal(buffer, value);
    AppendField(buffer);
}

void CKovSubStr::Add(unsigned int value) { Add(static_cast<int>(value)); }

void CKovSubStr::Add(const long& value) { Add(static_cast<int>(value)); }

void CKovSubStr::Add(const unsigned long& value) { Add(static_cast<int>(value)); }

void CKovSubStr::Add(const float& value) { Add(static_cast<double>(value)); }

void CKovSubStr::Add(const double& value) {
    if (value == 0.0) {
        AppendField(L"0");
        return;
    }
    wchar_t buffer[128];
    if (formatToBuffer(buffer, L"%g", value) >= 0) AppendField(buffer);
}

void CKovSubStr::AddEnd(CString& out) {
    if (!m_writePosition) {
        out.Empty();
        return;
    }
    std::size_t length = static_cast<std::size_t>(m_writePosition - m_writeBuffer);
    if (length > 0) length -= std::min(length, Separator().size());
    std::wmemcpy(out.GetBufferSetLength(static_cast<int>(length)), m_writeBuffer, length);
    m_writePosition = m_writeBuffer;
    *m_writePosition = L'\0';
}

bool CKovSubStr::GetInit(const wchar_t* text, wchar_t separator) {
    m_separatorChar = separator;
    m_separatorLength = 1;
    m_readCursor = text;
    return text && *text != L'\0' && *text != L'\r' && *text != L'\n';
}

bool CKovSubStr::GetInit(const wchar_t* text, const wchar_t* separator) {
    m_separatorChar = 0;
    m_separatorString = separator;
    m_separatorLength = separator ? static_cast<UINT>(std::wcslen(separator)) : 0;
    m_readCursor = text;
    return text && *text != L'\0' && *text != L'\r' && *text != L'\n';
}

// Finds the next field in the text being read and moves the cursor past it;
// false when no field is left. `raw` is the field as stored, `escaped` tells
// whether it holds escapes and `more` whether a separator ended it. A raw line
// break ends the text: the field before it is the last one, and the cursor
// stays on the break, where no further field is found.
bool CKovSubStr::NextRawField(std::wstring_view& raw, bool& escaped, bool& more) {
    const wchar_t* p = m_readCursor;
    if (!p || *p == L'\0' || *p == L'\n' || (*p == L'\r' && p[1] == L'\n')) return false;
    if (*p == kTranslationMarker && !bSubstrReadRawTrData) ++p;

    const std::wstring_view separator = Separator();
    const wchar_t* const start = p;
    escaped = false;
    more = false;
    const wchar_t first = separator.empty() ? L'\0' : separator[0];
    // The ASCII characters that may end or escape a field, as a bit set, so
    // that most characters cost one test.
    std::uint64_t low = 1u << L'\0' | 1u << L'\n' | 1u << L'\r' | std::uint64_t{1} << L'&';
    std::uint64_t high = 0;
    if (first > 0 && first < 64) low |= std::uint64_t{1} << first;
    if (first >= 64 && first < 128) high |= std::uint64_t{1} << (first - 64);
    for (;; ++p) {
        const wchar_t c = *p;
        if (c >= 0 && c < 64) {
            if (!(low >> c & 1)) continue;
        } else if (c >= 64 && c < 128) {
            if (!(high >> (c - 64) & 1)) continue;
        } else if (c != kEscapedColon && c != first) {
            continue;
        }
        if (c == L'\0' || c == L'\n' || (c == L'\r' && p[1] == L'\n')) break;
        if (c == first && c != L'\0' &&
            (separator.size() == 1 || std::wcsncmp(p + 1, separator.data() + 1, separator.size() - 1) == 0)) {
            more = true;
            break;
        }
        if (c == kEscapedColon) {
            escaped = true;
        } else if (c == L'&' && (p[1] == L'r' || p[1] == L'n')) {
            escaped = true;
            ++p;
        }
    }
    raw = std::wstring_view(start, static_cast<std::size_t>(p - start));
    m_readCursor = more ? p + separator.size() : p;
    return true;
}

// The fast path of the number readers: when the field at the cursor consists
// of number characters only and a separator character or the end of the text
// follows, hands it out and moves past it. Anything else (other characters,
// a line break, a separator string or one that numbers use) is left to
// NextRawField.
bool CKovSubStr::NextPlainNumber(std::wstring_view& raw, bool& more) {
    const wchar_t* const start = m_readCursor;
    if (!start || m_separatorChar == 0 || IsPlainNumberCharacter(m_separatorChar)) return false;
    const wchar_t* p = start;
    while (IsPlainNumberCharacter(*p)) ++p;
    if (p == start || (*p != m_separatorChar && *p != L'\0')) return false;
    // A line break ends the field even where the separator is CR or LF.
    if (*p == L'\n' || (*p == L'\r' && p[1] == L'\n')) return false;
    more = *p != L'\0';
    raw = std::wstring_view(start, static_cast<std::size_t>(p - start));
    m_readCursor = more ? p + 1 : p;
    return true;
}

bool CKovSubStr::Get(CString& field, bool clearAtEnd) {
    std::wstring_view raw;
    bool escaped = false;
    bool more = false;
    if (!NextRawField(raw, escaped, more)) {
        if (clearAtEnd) field.Empty();
        return false;
    }
    // A caller may read a field into the very string being read.
    const std::less<const wchar_t*> before;
    const wchar_t* const own = field.GetString();
    if (!before(raw.data(), own) && !before(own + field.GetLength(), raw.data())) {
        CString copy;
        Unescape(raw, escaped, copy);
        field = std::move(copy);
    } else {
        Unescape(raw, escaped, field);
    }
    return more;
}

bool CKovSubStr::Get(CString& field) { return Get(field, true); }

// Reads the next field and hands its unescaped text to `store`; an empty
// field (or none) only when `storeEmpty` is set.
template <typename Store>
bool CKovSubStr::GetNumber(bool storeEmpty, Store store) {
    std::wstring_view raw;
    bool escaped = false;
    bool more = false;
    if (!NextPlainNumber(raw, more)) NextRawField(raw, escaped, more);
    if (raw.empty() && !storeEmpty) return more;
    if (!escaped) {
        store(raw);
    } else {
        CString field;
        Unescape(raw, escaped, field);
        store(field.View());
    }
    return more;
}

bool CKovSubStr::Get(int& value, bool storeEmpty) {
    return GetNumber(storeEmpty, [&value](std::wstring_view text) { value = tresk::numbertext::ToInt(text); });
}

bool CKovSubStr::Get(unsigned int& value, bool storeEmpty) {
    return GetNumber(storeEmpty, [&value](std::wstring_view text) {
        value = static_cast<unsigned int>(tresk::numbertext::ToInt(text));
    });
}

bool CKovSubStr::Get(long& value, bool storeEmpty) {
    return GetNumber(storeEmpty, [&value](std::wstring_view text) { value = tresk::numbertext::ToInt(text); });
}

bool CKovSubStr::Get(unsigned long& value, bool storeEmpty) {
    return GetNumber(storeEmpty, [&value](std::wstring_view text) {
        value = static_cast<std::uint32_t>(tresk::numbertext::ToInt(text));
    });
}

bool CKovSubStr::Get(double& value, bool storeEmpty) {
    return GetNumber(storeEmpty, [&value](std::wstring_view text) { value = ReadDecimal(text); });
}

bool CKovSubStr::Get(float& value, bool storeEmpty) {
    return GetNumber(storeEmpty, [&value](std::wstring_view text) { value = static_cast<float>(ReadDecimal(text)); });
}

bool CKovSubStr::Get(bool& value, bool storeEmpty) {
    return GetNumber(storeEmpty, [&value](std::wstring_view text) { value = tresk::numbertext::ToInt(text) != 0; });
}

CString UnescapeRecordField(std::wstring_view stored) {
    CString field;
    Unescape(stored, true, field);
    return field;
}

wchar_t CKovSubStr::getSeparatorChar() const { return m_separatorChar; }

const wchar_t* CKovSubStr::getSeparatorString() const { return m_separatorString; }

void CKovSubStr::setSubstrReadRawTrData(bool raw) { bSubstrReadRawTrData = raw; }

void kovSubStrUtil::AddInit(wchar_t separator) { stKovSubtstr.AddInit(separator); }
void kovSubStrUtil::AddInit(const wchar_t* separator) { stKovSubtstr.AddInit(separator); }
void kovSubStrUtil::Add(const wchar_t* text) { stKovSubtstr.Add(text); }
void kovSubStrUtil::Add(int value) { stKovSubtstr.Add(value); }
void kovSubStrUtil::Add(unsigned int value) { stKovSubtstr.Add(value); }
void kovSubStrUtil::Add(const long& value) { stKovSubtstr.Add(value); }
void kovSubStrUtil::Add(const unsigned long& value) { stKovSubtstr.Add(value); }
void kovSubStrUtil::Add(const float& value) { stKovSubtstr.Add(value); }
void kovSubStrUtil::Add(const double& value) { stKovSubtstr.Add(value); }
void kovSubStrUtil::AddEnd(CString& out) { stKovSubtstr.AddEnd(out); }
bool kovSubStrUtil::GetInit(const wchar_t* text, wchar_t separator) { return stKovSubtstr.GetInit(text, separator); }
bool kovSubStrUtil::GetInit(const wchar_t* text, const wchar_t* separator) {
    return stKovSubtstr.GetInit(text, separator);
}
bool kovSubStrUtil::Get(CString& field) { return stKovSubtstr.Get(field); }
bool kovSubStrUtil::Get(int& value, bool storeEmpty) { return stKovSubtstr.Get(value, storeEmpty); }
bool kovSubStrUtil::Get(unsigned int& value, bool storeEmpty) { return stKovSubtstr.Get(value, storeEmpty); }
bool kovSubStrUtil::Get(long& value, bool storeEmpty) { return stKovSubtstr.Get(value, storeEmpty); }
bool kovSubStrUtil::Get(unsigned long& value, bool storeEmpty) { return stKovSubtstr.Get(value, storeEmpty); }
bool kovSubStrUtil::Get(float& value, bool storeEmpty) { return stKovSubtstr.Get(value, storeEmpty); }
bool kovSubStrUtil::Get(double& value, bool storeEmpty) { return stKovSubtstr.Get(value, storeEmpty); }
bool kovSubStrUtil::Get(bool& value, bool storeEmpty) { return stKovSubtstr.Get(value, storeEmpty); }
wchar_t kovSubStrUtil::getSeparatorChar() { return stKovSubtstr.getSeparatorChar(); }
const wchar_t* kovSubStrUtil::getSeparatorString() { return stKovSubtstr.getSeparatorString(); }
void kovSubStrUtil::setSubstrReadRawTrData(bool raw) { CKovSubStr::setSubstrReadRawTrData(raw); }
