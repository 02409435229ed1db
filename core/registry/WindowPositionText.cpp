// Reading stored window positions. The numbers are read as the "%i"
// conversion reads them (an optional sign, then decimal, "0x" hexadecimal or
// leading-zero octal digits), blanks around them as the format's blanks
// allow, but without its undefined behaviour for numbers out of range.
#include <tresk/core/registry/WindowPositionText.h>

#include <cerrno>
#include <climits>
#include <cwchar>
#include <cwctype>
#include <string_view>

namespace tresk::registry {
namespace {

class Reader {
public:
    explicit Reader(const wchar_t* text) : m_at(text) {}

    // A literal of the format: its blanks match any run of white space.
    bool Literal(std::wstring_view literal) {
        for (const wchar_t c : literal) {
            if (c == L' ') {
                SkipSpace();
            } else if (*m_at == c) {
                ++m_at;
            } else {
                return false;
            }
        }
        return true;
    }

    bool Number(long long& value) {
        SkipSpace();
        if (!*m_at || (!std::iswdigit(*m_at) && *m_at != L'+' && *m_at != L'-')) return false;
        wchar_t* end = nullptr;
        errno = 0;
        value = std::wcstoll(m_at, &end, 0);
        if (end == m_at || errno == ERANGE || value < INT_MIN || value > INT_MAX) return false;
        m_at = end;
        return true;
    }

    bool AtEnd() {
        SkipSpace();
        return *m_at == L'\0';
    }

private:
    void SkipSpace() {
        while (*m_at && std::iswspace(*m_at)) ++m_at;
    }
    const wchar_t* m_at;
};

std::optional<CRect> Measurable(long long left, long long top, long long right, long long bottom) {
    const long long width = right - left;
    const long long height = bottom - top;
    if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX || right > INT_MAX || bottom > INT_MAX) {
        return std::nullopt;
    }
    return CRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom));
}

}  // namespace

std::optional<CRect> WindowRectAt(POINT corner, CSize size) {
    return Measurable(corner.x, corner.y, static_cast<long long>(corner.x) + size.cx,
                      static_cast<long long>(corner.y) + size.cy);
}

std::optional<StoredWindowPosition> ParseWindowPosition(const wchar_t* text, CSize currentSize) {
    if (!text) return std::nullopt;
    long long top = 0, bottom = 0, left = 0, right = 0;
    Reader full(text);
    if (full.Literal(L"top=") && full.Number(top) && full.Literal(L", bottom=") && full.Number(bottom) &&
        full.Literal(L", left=") && full.Number(left) && full.Literal(L", right=") && full.Number(right) &&
        full.AtEnd()) {
        return StoredWindowPosition{3, Measurable(left, top, right, bottom)};
    }
    Reader corner(text);
    if (corner.Literal(L"top=") && corner.Number(top) && corner.Literal(L", left=") && corner.Number(left) &&
        corner.AtEnd()) {
        return StoredWindowPosition{1, WindowRectAt(POINT{static_cast<LONG>(left), static_cast<LONG>(top)}, currentSize)};
    }
    return std::nullopt;
}

}  // namespace tresk::registry
