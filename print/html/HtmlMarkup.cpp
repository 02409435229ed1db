// Entities and font-tag attributes of the HTML subset.
#include <tresk/print/html/HtmlMarkup.h>

#include <climits>
#include <cwchar>
#include <string>

#include <tresk/core/strings/NumberText.h>
#include <tresk/platform/base/Characters.h>
#include <tresk/platform/ui/gdi/Gdi.h>

namespace tresk::html {
namespace {

constexpr std::wstring_view::size_type npos = std::wstring_view::npos;

struct Entity {
    std::wstring_view name;
    wchar_t character;
    // The character for a name whose first letter is a capital.
    wchar_t capital;
};

constexpr Entity kEntities[] = {
    {L"quot", L'"', L'"'},
    {L"lt", L'<', L'<'},
    {L"gt", L'>', L'>'},
    {L"amp", L'&', L'&'},
    {L"szlig", L'\u00DF', L'\u00DF'},
    {L"nbsp", L' ', L' '},
    {L"auml", L'\u00E4', L'\u00C4'},
    {L"ouml", L'\u00F6', L'\u00D6'},
    {L"uuml", L'\u00FC', L'\u00DC'},
};

// The character of an entity's name; 0 for a name that is none.
wchar_t EntityCharacter(std::wstring_view name) {
    for (const Entity& entity : kEntities) {
        if (EqualNoCase(name, entity.name)) {
            return tresk::text::IsUpper(name.front()) ? entity.capital : entity.character;
        }
    }
    return 0;
}

int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

// "#RRGGBB" as a colour; false for any other form.
bool ReadColor(std::wstring_view value, COLORREF& color) {
    if (value.size() != 7 || value[0] != L'#') return false;
    int channels[3];
    for (int channel = 0; channel < 3; ++channel) {
        const int high = HexDigit(value[1 + 2 * channel]);
        const int low = HexDigit(value[2 + 2 * channel]);
        if (high < 0 || low < 0) return false;
        channels[channel] = high * 16 + low;
    }
    color = RGB(channels[0], channels[1], channels[2]);
    return true;
}

// The longest face a GDI font takes: a longer one builds the same font as
// its first characters, and keeping it whole would let a text copy a huge
// face into every entry of its font stack.
constexpr std::wstring_view::size_type kLongestFace = LF_FACESIZE - 1;

void ApplyAttribute(std::wstring_view name, std::wstring_view value, DynamicFontInfo& font) {
    if (EqualNoCase(name, L"face")) {
        font.face = CString(value.substr(0, kLongestFace));
    } else if (EqualNoCase(name, L"size")) {
        const int size = tresk::numbertext::ToInt(value);
        font.size = size == INT_MIN ? INT_MAX : -size;
    } else if (EqualNoCase(name, L"color")) {
        ReadColor(value, font.color);
    }
}

}  // namespace

std::wstring_view Trimmed(std::wstring_view text) {
    while (!text.empty() && tresk::text::IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && tresk::text::IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualNoCase(std::wstring_view text, std::wstring_view other) {
    return text.size() == other.size() && tresk::text::CompareNoCase(text, other) == 0;
}

bool StartsNoCase(std::wstring_view text, std::wstring_view prefix) {
    return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

CString DecodeEntities(std::wstring_view word) {
    std::wstring decoded;
    decoded.reserve(word.size());
    // Each entity is replaced in one pass; the search goes on after what it
    // gave, so "&amp;lt;" gives "&lt;".
    for (;;) {
        const auto ampersand = word.find(L'&');
        const auto semicolon = ampersand == npos ? npos : word.find(L';', ampersand + 1);
        if (semicolon == npos) break;
        decoded.append(word.substr(0, ampersand));
        if (const wchar_t character = EntityCharacter(word.substr(ampersand + 1, semicolon - ampersand - 1))) {
            decoded += character;
        }
        word.remove_prefix(semicolon + 1);
    }
    decoded.append(word);
    return CString(std::wstring_view(decoded));
}

void ApplyFontAttributes(std::wstring_view attributes, DynamicFontInfo& font) {
    std::wstring_view rest = attributes;
    for (;;) {
        if (!rest.empty() && rest.front() == L';') rest.remove_prefix(1);
        const auto equals = rest.find(L'=');
        if (equals == npos) break;
        const std::wstring_view name = Trimmed(rest.substr(0, equals));
        rest.remove_prefix(equals + 1);
        while (!rest.empty() && rest.front() == L' ') rest.remove_prefix(1);
        std::wstring_view value;
        if (!rest.empty() && rest.front() == L'"') {
            const auto quote = rest.find(L'"', 1);
            value = rest.substr(1, quote == npos ? npos : quote - 1);
            rest.remove_prefix(quote == npos ? rest.size() : quote + 1);
        } else {
            auto end = rest.find(L' ');
            if (end == npos) end = rest.find(L',');
            if (end == npos) end = rest.find(L';');
            value = rest.substr(0, end);
            rest.remove_prefix(end == npos ? rest.size() : end + 1);
        }
        if (!value.empty()) ApplyAttribute(name, value, font);
    }
}

}  // namespace tresk::html
