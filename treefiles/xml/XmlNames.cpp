// The character classes of XML 1.0 (fifth edition).
#include <tresk/treefiles/xml/XmlNames.h>

namespace tresk::treefiles {
namespace {

// Checks names and text against tables of code point ranges, with IsXmlName and IsXmlText as the
// entry points. Each wchar_t is taken as one whole code point.
bool IsNameStart(char32_t c) {
    return c == U':' || c == U'_' || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
           (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

// Wider than IsNameStart by digits, '-', '.' and a few marks, so "a-1" is a name but "-a" and "1a"
// are not.
bool IsNameCharacter(char32_t c) {
    return IsNameStart(c) || c == U'-' || c == U'.' || (c >= U'0' && c <= U'9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// Tab, LF and CR are the only control characters below 0x20 let through; surrogates, 0xFFFE and
// 0xFFFF fall into the gaps.
bool IsTextCharacter(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

bool IsXmlName(std::wstring_view name) {
    if (name.empty() || !IsNameStart(static_cast<char32_t>(name.front()))) return false;
    for (const wchar_t c : name.substr(1)) {
        if (!IsNameCharacter(static_cast<char32_t>(c))) return false;
    }
    return true;
}

// An empty text passes, unlike an empty name.
bool IsXmlText(std::wstring_view text) {
    for (const wchar_t c : text) {
        if (!IsTextCharacter(static_cast<char32_t>(c))) return false;
    }
    return true;
}

}  // namespace tresk::treefiles
