// Decoding downloaded bodies.
#include <tresk/online/http/BodyText.h>

#include <string>

#include <tresk/platform/base/CodePage.h>

namespace tresk::http {

// Decodes a body by its leading byte-order mark, which is cut off first, then replaces zero
// characters so that none can end the text early for a reader of zero-terminated strings.
CString DecodeBody(std::string_view body) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::wstring text = body.starts_with(kByteOrderMark)
                            ? codepage::FromUtf8(body.substr(kByteOrderMark.size()))
                            : codepage::ToWide(body, codepage::kAnsi);
    for (wchar_t& c : text) {
        if (c == L'\0') c = L'\xFFFD';
    }
    return CString(text);
}

}  // namespace tresk::http
