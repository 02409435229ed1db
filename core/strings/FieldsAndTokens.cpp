// Raw fields and tokens of a separated text.
#include <tresk/core/strings/FieldsAndTokens.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <string>
#include <string_view>

namespace {

// Cuts one piece out of a separated text without building a list of pieces, so a call scans again
// from the start of the text. The substr overloads count from 1 and give line ends a meaning of
// their own; the GetToken family counts from 0 and treats line ends as plain characters. Both
// CString overloads of substr scan for themselves, the buffer overloads share CharacterField, and
// the token functions rest on FindToken. Pieces are held as views into the caller's text until
// they are copied into the result.
constexpr auto npos = std::wstring_view::npos;

std::wstring_view ViewOf(const wchar_t* text) { return text ? std::wstring_view(text) : std::wstring_view(); }

// Copies `piece` into a buffer of `size` characters, cut to fit; false when cut.
bool CopyBounded(std::wstring_view piece, wchar_t* out, std::size_t size) {
    // Without room for a terminator nothing can be written, and `size - 1` below would wrap around
    // for a size of 0.
    if (!out || size == 0) return false;
    // One character is kept for the terminator: "abcd" with a size of 4 is stored as "abc", and
    // the result is false.
    const std::size_t length = std::min(piece.size(), size - 1);
    std::wmemcpy(out, piece.data(), length);
    out[length] = L'\0';
    return length == piece.size();
}

// The result is always false, so a caller can empty its buffer and report failure in one
// statement.
bool ClearBuffer(wchar_t* out, std::size_t size) {
    if (out && size > 0) out[0] = L'\0';
    return false;
}

bool CharacterField(const wchar_t* text, int n, wchar_t separator, wchar_t* out, std::size_t outSize) {
    if (!text) return false;
    if (n < 1) return ClearBuffer(out, outSize);
    const wchar_t* start = text;
    for (int i = 1; i < n; ++i) {
        start = std::wcschr(start, separator);
        // wcschr finds the terminator when asked for a NUL separator, so that case must end here,
        // before `start` is moved past the end of the text.
        if (!start || separator == L'\0') return ClearBuffer(out, outSize);
        ++start;
    }
    const wchar_t* end = start;
    while (*end && *end != separator && *end != L'\n') ++end;
    return CopyBounded(std::wstring_view(start, static_cast<std::size_t>(end - start)), out, outSize);
}

// The token after `index` occurrences of the separator, up to the next one;
// false when the text holds fewer occurrences.
bool FindToken(const wchar_t* text, const wchar_t* separator, unsigned int index, std::wstring_view& token) {
    if (!text) return false;
    const std::wstring_view whole = text;
    const std::wstring_view between = ViewOf(separator);
    std::size_t start = 0;
    for (unsigned int k = 0; k < index; ++k) {
        // An empty separator would be found at `start` again and again without moving on. It
        // counts as never occurring, so the whole text is token 0 and there is no token 1.
        const std::size_t hit = between.empty() ? npos : whole.find(between, start);
        if (hit == npos) return false;
        start = hit + between.size();
    }
    const std::size_t end = between.empty() ? npos : whole.find(between, start);
    // For "a--b" split at "--", index 1 finds the hit at 1, sets `start` to 3 and gives "b". After
    // a separator that ends the text `start` equals the length, which substr accepts, so an empty
    // token is found there.
    token = whole.substr(start, end == npos ? npos : end - start);
    return true;
}

int BufferToken(const wchar_t* text, const wchar_t* separator, unsigned int index, wchar_t* token,
                std::size_t tokenSize) {
    std::wstring_view piece;
    if (!FindToken(text, separator, index, piece)) return ClearBuffer(token, tokenSize);
    return CopyBounded(piece, token, tokenSize) ? 1 : 0;
}

}  // namespace

CString substr(const CString& text, int n, const CString& separator) {
    if (n < 1) return CString();
    const std::wstring_view whole = text.View();
    const std::wstring_view between = separator.View();
    std::size_t start = 0;
    for (int i = 1; i < n; ++i) {
        const std::size_t hit = between.empty() ? npos : whole.find(between, start);
        if (hit == npos) return CString();
        start = hit + between.size();
    }
    const std::size_t end = between.empty() ? npos : whole.find(between, start);
    std::wstring_view field = whole.substr(start, end == npos ? npos : end - start);
    // Only the last field loses a line feed, and only one: field 2 of "a;b\n" is "b". A CR before
    // the line feed stays in the field.
    if (end == npos && !field.empty() && field.back() == L'\n') field.remove_suffix(1);
    return CString(field);
}

CString substr(const CString& text, int n, wchar_t* const separator) {
    const std::wstring_view between = ViewOf(separator);
    std::wstring_view rest = text.View();
    for (int i = 1; i < n; ++i) {
        // An empty separator is found at once and removes nothing, so every n then gives the same
        // result. An n below 1 skips the loop and acts as 1.
        const std::size_t hit = rest.find(between);
        if (hit == npos) return CString();
        rest.remove_prefix(hit + between.size());
    }
    // Skipping needs the whole separator, but any one of its characters ends the field: "a--b-c"
    // with "--" and n = 2 leaves "b-c", which is cut to "b".
    const std::wstring stops = std::wstring(between) + L"\r\n";
    return CString(rest.substr(0, rest.find_first_of(stops)));
}

bool substr(const wchar_t* text, int n, wchar_t separator, wchar_t* out, std::size_t outSize) {
    return CharacterField(text, n, separator, out, outSize);
}

bool substr(const wchar_t* text, int n, wchar_t separator, wchar_t* out) {
    // With SIZE_MAX the cut in CopyBounded never applies, so `out` must have room for the whole
    // field and its terminator.
    return CharacterField(text, n, separator, out, SIZE_MAX);
}

CString& GetToken(const wchar_t* text, const wchar_t* separator, unsigned int index, CString& token) {
    std::wstring_view piece;
    // Copied before the assignment, since `text` may point into `token`.
    CString result = FindToken(text, separator, index, piece) ? CString(piece) : CString();
    token = std::move(result);
    return token;
}

CString GetToken(const wchar_t* text, const wchar_t* separator, unsigned int index) {
    CString token;
    return GetToken(text, separator, index, token);
}

int GetToken(const wchar_t* text, const wchar_t* separator, unsigned int index, wchar_t* token,
             std::size_t tokenSize) {
    return BufferToken(text, separator, index, token, tokenSize);
}

int GetToken(const wchar_t* text, const wchar_t* separator, unsigned int index, wchar_t* token) {
    return BufferToken(text, separator, index, token, SIZE_MAX);
}

int GetNotEmptyToken(const wchar_t* text, const wchar_t* separator, unsigned int index, CString& token) {
    // A missing token and an empty one both give 0, and `token` is empty in both cases.
    return GetToken(text, separator, index, token).IsEmpty() ? 0 : 1;
}
