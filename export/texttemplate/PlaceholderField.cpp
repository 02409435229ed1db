/*
 * Locates and fills the '$' fields of one line in place. A caller finds a '$', reads its name with
 * PlaceholderName, passes the value to FillPlaceholderField and searches for the next '$' from the
 * returned `end`, so a '$' inside a value is not taken for a placeholder.
 */
#include <tresk/export/texttemplate/PlaceholderField.h>

#include <tresk/platform/base/Characters.h>

namespace tresk::texttemplate {

std::wstring_view PlaceholderName(std::wstring_view line, std::size_t dollar) {
    std::size_t end = dollar + 1;
    while (end < line.size() && line[end] != L'$' && !tresk::text::IsSpace(line[end])) ++end;
    return line.substr(dollar + 1, end - dollar - 1);
}

bool FillPlaceholderField(std::wstring& line, std::size_t dollar, std::wstring_view value, std::size_t& end) {
    const std::wstring_view shown = value.empty() ? std::wstring_view(L" ") : value;
    const std::size_t nextDollar = line.find(L'$', dollar + 1);
    const std::size_t bar = line.find(L'|', dollar + 1);
    // npos is the largest value, so this also holds when no further '$' exists. "$POS  |" is 7
    // wide: "12" becomes five blanks and "12".
    if (bar != std::wstring::npos && bar < nextDollar) {
        const std::size_t width = bar - dollar + 1;
        if (shown.size() > width) return false;
        line.replace(dollar, width, std::wstring(width - shown.size(), L' ').append(shown));
        end = dollar + width;
        return true;
    }
    if (nextDollar != std::wstring::npos) {
        // "$NUM $UNT" gives $NUM a width of 4, and the blank before $UNT stays as separator.
        const std::size_t width = nextDollar - dollar - 1;
        if (shown.size() > width) return false;
        line.replace(dollar, width, std::wstring(shown).append(width - shown.size(), L' '));
        end = dollar + width;
        return true;
    }
    line.replace(dollar, std::wstring::npos, shown);
    end = line.size();
    return true;
}

bool IsBlankLine(std::wstring_view line) {
    for (const wchar_t c : line) {
        if (!tresk::text::IsSpace(c)) return false;
    }
    return true;
}

}  // namespace tresk::texttemplate
