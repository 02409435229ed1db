// Tree texts on the clipboard, as blocks of UTF-16 units.
#include <tresk/treefiles/ClipboardBlocks.h>

#include <initializer_list>

#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/ui/window/Clipboard.h>

namespace tresk::treefiles {

// Splitting each unit by hand puts the low byte first on any machine: "A" gives 41 00, then 00 00
// for the end.
std::string Utf16Block(std::wstring_view text) {
    const std::u16string units = codepage::ToUtf16(text);
    std::string bytes;
    bytes.reserve(2 * (units.size() + 1));
    for (const char16_t unit : units) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    bytes.append(2, '\0');
    return bytes;
}

CString TextOfUtf16Block(std::string_view bytes) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    // Both bytes of a unit must exist, so in a block of 5 bytes the loop reads at 0 and 2 and
    // leaves the last byte.
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        // Without the unsigned casts a low byte of 0x80 or more would sign-extend and overwrite
        // the high byte.
        const auto unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[at]) |
                                                static_cast<unsigned char>(bytes[at + 1]) << 8);
        if (unit == u'\0') break;
        units.push_back(unit);
    }
    return CString(codepage::FromUtf16(units).c_str());
}

// The order of `formats` is the order of preference, since the first one found returns.
std::optional<CString> ClipboardTextIn(std::initializer_list<const wchar_t*> formats) {
    for (const wchar_t* format : formats) {
        if (!format) {
            // The standard format holds UTF-8, unlike the UTF-16 blocks of the registered ones.
            // When it is absent, the search moves on without using the null pointer as a name.
            if (auto text = clipboard::GetData(clipboard::kTextType)) return CString(codepage::FromUtf8(*text).c_str());
            continue;
        }
        if (auto block = clipboard::GetData(clipboard::RegisteredFormatType(format))) return TextOfUtf16Block(*block);
    }
    return std::nullopt;
}

}  // namespace tresk::treefiles
