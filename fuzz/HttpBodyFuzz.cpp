// Fuzz target for what the HTTP client makes of received and given bytes:
// a body decoded as text never holds a NUL and, with a whole byte-order mark,
// has as many characters as its UTF-8 decoding; the same bytes read as an
// address either are refused or give a text without line breaks, and the
// address the log would show has no login left in it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <tresk/online/http/BodyText.h>
#include <tresk/online/http/UrlText.h>
#include <tresk/platform/base/CodePage.h>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "http body fuzz: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const CString text = tresk::http::DecodeBody(bytes);
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == L'\0') Fail("NUL in a decoded body");
    }
    if (bytes.starts_with("\xEF\xBB\xBF") &&
        static_cast<std::size_t>(text.GetLength()) != tresk::codepage::FromUtf8(bytes.substr(3)).size()) {
        Fail("UTF-8 body decoded to another length");
    }

    const CString url(tresk::codepage::FromUtf8(bytes));
    if (const auto prepared = tresk::http::PrepareUrl(url)) {
        if (prepared->find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) Fail("line break sent");
    }
    // Searched as a whole: CString's searches end at a NUL the address may hold.
    const CString redacted = tresk::http::RedactedUrl(url);
    const std::wstring_view logged = redacted.View();
    const std::size_t scheme = logged.find(L"://");
    if (scheme != std::wstring_view::npos) {
        const std::wstring_view afterScheme = logged.substr(scheme + 3);
        const std::wstring_view authority = afterScheme.substr(0, afterScheme.find_first_of(L"/?#"));
        if (authority.find(L'@') != std::wstring_view::npos) Fail("login left in a logged address");
    }
    return 0;
}
