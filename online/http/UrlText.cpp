// Addresses and header lines for libcurl, and addresses for the log.
#include <tresk/online/http/UrlText.h>

#include <array>
#include <string_view>

#include <tresk/platform/base/CodePage.h>

namespace tresk::http {
namespace {

// The loop runs over the stored length rather than up to a terminator, so a NUL inside the text is
// found too; as a C string the text would end there.
bool HoldsLineBreak(const CString& text) {
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\r' || c == L'\n' || c == L'\0') return true;
    }
    return false;
}

std::string Ansi(const CString& text) {
    return codepage::FromWide(std::wstring_view(text.GetString(), static_cast<std::size_t>(text.GetLength())),
                              codepage::kAnsi);
}

// The escape of a code-page-1252 byte, or nothing when it passes unchanged.
std::string_view EscapeOf(unsigned char byte) {
    // The input is one byte of the converted text, while the escape spells the same letter in
    // UTF-8: 0xE4 (ä) gives the two bytes C3 A4. A '%' passes unchanged, so an address that
    // already holds "%20" is not escaped twice.
    switch (byte) {
        case ' ': return "%20";
        case 0xC4: return "%C3%84";
        case 0xD6: return "%C3%96";
        case 0xDC: return "%C3%9C";
        case 0xE4: return "%C3%A4";
        case 0xF6: return "%C3%B6";
        case 0xFC: return "%C3%BC";
        default: return {};
    }
}

bool IsSecretParameter(std::wstring_view name) {
    static constexpr std::array<std::wstring_view, 12> kSecretNames = {
        L"password", L"passwd", L"pwd",        L"pass",   L"token", L"access_token",
        L"key",      L"apikey", L"api_key",    L"secret", L"sig",   L"signature"};
    // Only A to Z are folded, whatever the locale, and the names above must therefore stay in
    // lower case. The whole name has to match: "Token" is secret, "tokens" is not.
    std::wstring folded(name);
    for (wchar_t& c : folded) {
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c + 0x20);
    }
    for (std::wstring_view secret : kSecretNames) {
        if (folded == secret) return true;
    }
    return false;
}

// The query with the values of secret parameters replaced.
std::wstring RedactedQuery(std::wstring_view query) {
    std::wstring out;
    std::size_t start = 0;
    // The bound includes the size itself, so an empty parameter after a closing '&' gets its own
    // pass and "a=1&" comes out unchanged. An empty query makes one pass and stays empty.
    while (start <= query.size()) {
        std::size_t end = query.find(L'&', start);
        if (end == std::wstring_view::npos) end = query.size();
        const std::wstring_view parameter = query.substr(start, end - start);
        const std::size_t equals = parameter.find(L'=');
        // The name ends at the first '=', so "key=a=b" becomes "key=***". A parameter without '='
        // has no value to hide and is copied as it is.
        if (equals != std::wstring_view::npos && IsSecretParameter(parameter.substr(0, equals))) {
            out.append(parameter.substr(0, equals + 1)).append(L"***");
        } else {
            out.append(parameter);
        }
        if (end == query.size()) break;
        out += L'&';
        start = end + 1;
    }
    return out;
}

}  // namespace

std::optional<std::string> PrepareUrl(const CString& url) {
    // The check runs on the wide text, before any conversion, and the caller gets no partial
    // address.
    if (HoldsLineBreak(url)) return std::nullopt;
    std::string prepared;
    for (const char c : Ansi(url)) {
        const std::string_view escape = EscapeOf(static_cast<unsigned char>(c));
        if (escape.empty()) {
            prepared += c;
        } else {
            prepared += escape;
        }
    }
    return prepared;
}

std::optional<std::string> PrepareHeaderLine(const CString& line) {
    if (HoldsLineBreak(line)) return std::nullopt;
    return Ansi(line);
}

CString RedactedUrl(const CString& url) {
    std::wstring text(url.GetString(), static_cast<std::size_t>(url.GetLength()));
    const std::size_t question = text.find(L'?');
    if (question != std::wstring::npos) {
        const std::size_t fragment = text.find(L'#', question);
        const std::size_t queryEnd = fragment == std::wstring::npos ? text.size() : fragment;
        const std::wstring query = RedactedQuery(std::wstring_view(text).substr(question + 1, queryEnd - question - 1));
        text.replace(question + 1, queryEnd - question - 1, query);
    }

    // The login goes last: in an address that is no proper one a query can
    // reach over the authority, and its redaction can move a login into it.
    const std::size_t scheme = text.find(L"://");
    const std::size_t authorityStart = scheme == std::wstring::npos ? 0 : scheme + 3;
    const std::size_t authorityEnd = text.find_first_of(L"/?#", authorityStart);
    const std::size_t at = text.rfind(L'@', authorityEnd == std::wstring::npos ? text.size() : authorityEnd);
    if (at != std::wstring::npos && at >= authorityStart) text.erase(authorityStart, at + 1 - authorityStart);
    return CString(text);
}

}  // namespace tresk::http
