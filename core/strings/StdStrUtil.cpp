// kovStdStrUtil: replacement, UTF-8 conversion and trimming of standard strings.
#include <tresk/core/strings/StdStrUtil.h>

#include <cstring>

#include <tresk/platform/base/CodePage.h>

namespace kovStdStrUtil {
namespace {

// Edits wide standard strings in place and converts between CString and UTF-8 bytes. The trim
// functions share this fixed test, which does not depend on the locale. Both conversions call the
// converter twice, first to measure and then to fill a buffer of exactly that size.
bool IsWhiteSpace(wchar_t c) { return c == L' ' || (c >= 0x09 && c <= 0x0D); }

}  // namespace

void replaceAll(std::wstring& text, const std::wstring& find, const std::wstring& replacement) {
    if (find.empty()) return;
    // Going on behind the inserted text keeps the loop finite when the replacement contains
    // `find`: "a" to "aa" turns "aba" into "aabaa".
    for (std::size_t hit = text.find(find); hit != std::wstring::npos; hit = text.find(find, hit + replacement.size())) {
        text.replace(hit, find.size(), replacement);
    }
}

std::string convertUnicodeToUtf8(CString text) {
    if (text.IsEmpty()) return {};
    // The length is passed explicitly, so the size counts no terminator and `bytes` gets none as
    // content.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, text.GetLength(), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

CString convertUtf8ToUnicode(std::string utf8) {
    const int length = static_cast<int>(std::strlen(utf8.c_str()));
    if (length == 0) return CString();
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), length, nullptr, 0);
    if (size <= 0) return CString();
    CString text;
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), length, text.GetBufferSetLength(size), size);
    return text;
}

void trim(std::wstring& text) {
    trimLeft(text);
    trimRight(text);
}

void trimLeft(std::wstring& text) {
    std::size_t first = 0;
    while (first < text.size() && IsWhiteSpace(text[first])) ++first;
    text.erase(0, first);
}

void trimRight(std::wstring& text) {
    std::size_t end = text.size();
    while (end > 0 && IsWhiteSpace(text[end - 1])) --end;
    // For a text of nothing but white space `end` reaches 0 and everything is erased.
    text.erase(end);
}

}  // namespace kovStdStrUtil
