// Reading and checking the text template: its blocks, their placeholders and
// the page variables.
#include <tresk/export/texttemplate/TextStListExport.h>

#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/export/texttemplate/PlaceholderField.h>
#include <tresk/platform/base/Characters.h>
#include <tresk/platform/system/MessageSink.h>

#include <algorithm>
#include <ctime>

using tresk::texttemplate::FillPlaceholderField;
using tresk::texttemplate::IsBlankLine;
using tresk::texttemplate::PlaceholderName;

namespace {

// substr cuts at the line's end, so a line shorter than `prefix` compares unequal rather than
// failing.
bool StartsWith(std::wstring_view line, std::wstring_view prefix) { return line.substr(0, prefix.size()) == prefix; }

bool IsComment(std::wstring_view line) { return StartsWith(line, L"//"); }

// Only the start of the line counts, and case matters here, unlike in block names: "#END of head"
// closes a block, "#end" does not.
bool IsBlockEnd(std::wstring_view line) { return StartsWith(line, L"#END"); }

// The text after the first character up to the first white space.
CString NameAfterMark(std::wstring_view line) {
    // The line must not be empty, since substr(1) throws on an empty one; callers test for the
    // mark first. "#TOP1 x" gives "TOP1", and a lone "#" gives an empty name.
    std::size_t end = 1;
    while (end < line.size() && !tresk::text::IsSpace(line[end])) ++end;
    return CString(line.substr(1, end - 1));
}

CString Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    CString date;
    // tm_mon counts from 0 and tm_year from 1900, hence the two additions.
    date.Format(L"%02d.%02d.%02d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    return date;
}

// A number the #VAR block may set. `low` and `high` bound the plausible values, both included; a
// value outside them is not refused but put to the user with `question`, whose %d takes the
// number.
struct PageVariable {
    const wchar_t* name;
    int low;
    int high;
    const wchar_t* question;
};

// The order must match the `fields` array in ReadVarBlock, which is indexed by an entry's position
// here.
constexpr PageVariable kPageVariables[] = {
    {L"LINES_PG", 10, 100, L"Gibt es wirklich %d druckbare Zeilen?"},
    {L"LINES_T1", 2, 30, L"Ist der Kopf für Seite 1 wirklich %d Zeilen groß?"},
    {L"LINES_TN", 2, 30, L"Ist der Kopf für Seite 2 und folgende wirklich %d Zeilen groß?"},
    {L"LINES_BO", 1, 20, L"Ist die Fußzeile wirklich %d Zeilen groß?"},
};

// A value of more digits than this is taken as the largest value of that
// many digits: far outside every plausible range, and the printable lines
// computed from such values still fit their type.
constexpr int kLargestValue = 999999999;

}  // namespace

// m_nLine serves as index before the increment and as 1-based line number after it, so messages
// can print it as it is. The block readers share this cursor with ReadTemplate: each goes on where
// the other stopped.
bool CTextStListExport::NextTemplateLine(std::wstring& line) {
    if (static_cast<std::size_t>(m_nLine) >= m_template.size()) return false;
    line = m_template[static_cast<std::size_t>(m_nLine)];
    ++m_nLine;
    return true;
}

void CTextStListExport::ShowTemplateError(const CString& text) const {
    tresk::messages::ShowBox(text, MB_ICONERROR | MB_OK);
}

// Runs over the template once and hands each block to its reader, which consumes the lines up to
// and including "#END". Lines between blocks that do not start with '#' are skipped as free text.
// Block names are compared without regard to case. An "#END" met here belongs to no block and is
// reported as unknown. Blocks may come in any order, and a missing one is no error at this point.
int CTextStListExport::ReadTemplate() {
    std::wstring line;
    while (NextTemplateLine(line)) {
        if (IsBlankLine(line) || IsComment(line) || !StartsWith(line, L"#")) continue;
        const CString name = NameAfterMark(line);
        int read;
        if (name.CompareNoCase(L"TOP1") == 0) {
            read = ReadHeadBlock(HeadBlock::FirstPage);
        } else if (name.CompareNoCase(L"TOPN") == 0) {
            read = ReadHeadBlock(HeadBlock::LaterPages);
        } else if (name.CompareNoCase(L"BOTTOM") == 0) {
            read = ReadHeadBlock(HeadBlock::Footer);
        } else if (name.CompareNoCase(L"OUTPUT") == 0) {
            read = ReadOutputBlock();
        } else if (name.CompareNoCase(L"VAR") == 0) {
            read = ReadVarBlock();
        } else {
            CString text;
            text.Format(tresk::TranslateLibraryText(L"Zeile %d: \"%s\"\nUnbekannter oder fehlplazierter Block!"),
                        m_nLine, CString(line));
            ShowTemplateError(text);
            return 0;
        }
        if (read == 0) return 0;
    }
    return 1;
}

// Fills in what stays the same on every page, so it is done once while reading. $PAGE_NR is
// checked as a valid name but left in the text, because its value changes from page to page;
// FillPageNumbers puts it in when the block is written.
bool CTextStListExport::FillHeadLine(std::wstring& line) {
    std::size_t at = line.find(L'$');
    while (at != std::wstring::npos) {
        // `name` is a view into `line` and must not be used once FillPlaceholderField has changed
        // the line.
        const std::wstring_view name = PlaceholderName(line, at);
        // The place just behind the name, from which the search goes on after a $PAGE_NR that is
        // left standing. For other names FillPlaceholderField overwrites it.
        std::size_t end = at + 1 + name.size();
        CString value;
        if (name == L"DATE_TD") {
            value = Today();
        } else if (name == L"PROJ_NA") {
            // Without project data the value stays empty, and the field is filled with blanks.
            if (m_pInfo) value = m_pInfo->m_strName;
        } else if (name == L"PROJ_NR") {
            if (m_pInfo) value = m_pInfo->m_strNumber;
        } else if (name == L"PROJ_DA") {
            if (m_pInfo) value = m_pInfo->m_strDate;
        } else if (name != L"PAGE_NR") {
            CString text;
            text.Format(tresk::TranslateLibraryText(L"Zeile %d: \"%s\"\n\nEs dürfen nur gültige Variablennamen\n"
                                                    L"mit der Kennzeichnung '$' aufgeführt sein!"),
                        m_nLine, CString(line));
            ShowTemplateError(text);
            return false;
        }
        if (name != L"PAGE_NR" && !FillPlaceholderField(line, at, value.View(), end)) return false;
        at = line.find(L'$', end);
    }
    return true;
}

// One reader for three blocks: the pointers choose the flag and the text to fill, with the first
// page as the default case. The end of the template closes a block just as "#END" does.
int CTextStListExport::ReadHeadBlock(HeadBlock block) {
    int* read = &m_bFirstHeadRead;
    CString* text = &m_strFirstHead;
    const wchar_t* twice = L"Der Kopf der 1. Seite wurde bereits eingelesen!";
    if (block == HeadBlock::LaterPages) {
        read = &m_bLaterHeadRead;
        text = &m_strLaterHead;
        twice = L"Der Kopf der 2. Seite wurde bereits eingelesen!";
    } else if (block == HeadBlock::Footer) {
        read = &m_bFooterRead;
        text = &m_strFooter;
        twice = L"Die Fußzeile wurde bereits eingelesen!";
    }
    // The flag is set only after a block was read to its end, so this catches a second block of
    // the same kind.
    if (*read) {
        CString message;
        message.Format(tresk::TranslateLibraryText(L"Zeile: %d\n"), m_nLine);
        ShowTemplateError(message + tresk::TranslateLibraryText(twice));
        return 0;
    }
    text->Empty();
    std::wstring line;
    while (NextTemplateLine(line) && !IsBlockEnd(line)) {
        if (IsComment(line)) continue;
        // A line starting with '%' stands for an empty line; whatever follows the '%' is dropped.
        // Each line is stored with a closing line feed, at which WriteBlock splits the text again.
        if (StartsWith(line, L"%")) {
            line.clear();
        } else if (!FillHeadLine(line)) {
            return 0;
        }
        *text += CString(line);
        *text += L'\n';
    }
    *read = 1;
    return 1;
}

int CTextStListExport::ReadOutputBlock() {
    // Built before the loop, while m_nLine is still the number of the "#OUTPUT" line and m_nLine -
    // 1 its index. Messages from inside the loop thus name the block's start.
    CString prefix;
    prefix.Format(tresk::TranslateLibraryText(L"Zeile %d: %s\n\n"), m_nLine,
                  CString(m_template[static_cast<std::size_t>(m_nLine - 1)]));
    if (m_bOutputRead) {
        ShowTemplateError(prefix + tresk::TranslateLibraryText(
                                       L"Die Definition der Ausgabezeile wurde bereits eingelesen."
                                       L"Eine mehrzeilige Ausgabe ist nicht möglich!"));
        return 0;
    }
    std::wstring line;
    while (NextTemplateLine(line) && !IsBlockEnd(line)) {
        if (IsComment(line)) continue;
        if (StartsWith(line, L"%")) {
            // Within the loop the flag tells whether the article line has been seen, as a '%' line
            // counts only after it.
            if (!m_bOutputRead) {
                ShowTemplateError(prefix + tresk::TranslateLibraryText(
                                               L"Zusätzliche Leerzeilen sind nur nach der Definition"
                                               L"der Ausgabezeile gestattet!"));
                return 0;
            }
            // Each such line adds one line to every article, since CreateStList adds m_nExtraLines
            // to the lines an article needs.
            ++m_nExtraLines;
            continue;
        }
        m_strOutputLine = CString(line);
        // Kept so that FillContinuationLine can put further text lines into the same column.
        m_nTextPos = m_strOutputLine.Find(L"$TXT");
        m_bOutputRead = 1;
    }
    return 1;
}

// Reads lines of the form "&NAME number" and derives the printable lines per page from them. A
// variable may be left out and then keeps the 0 set by CreateStList; one given twice keeps its
// last value.
int CTextStListExport::ReadVarBlock() {
    if (m_bVarRead) {
        ShowTemplateError(tresk::TranslateLibraryText(L"Es wurde bereits ein Variablenblock eingelesen!"));
        return 0;
    }
    std::wstring line;
    while (NextTemplateLine(line) && !IsBlockEnd(line)) {
        if (IsBlankLine(line) || IsComment(line)) continue;
        const CString shown(line);
        CString text;
        if (!StartsWith(line, L"&")) {
            text.Format(tresk::TranslateLibraryText(L"Zeile %d: \"%s\"\n\nIm Variablenblock dürfen nur gültige "
                                                    L"Variablennamen\nmit der Kennzeichnung '&' aufgeführt sein!"),
                        m_nLine, shown);
            ShowTemplateError(text);
            return 0;
        }
        const CString name = NameAfterMark(line);
        // Steps over the mark, the name and the white space. In "&LINES_PG 72" the name ends
        // before index 9 and the digits start at 10. Anything behind the digits is ignored.
        std::size_t at = 1 + static_cast<std::size_t>(name.GetLength());
        while (at < line.size() && tresk::text::IsSpace(line[at])) ++at;
        const std::size_t digits = at;
        long long value = 0;
        while (at < line.size() && line[at] >= L'0' && line[at] <= L'9') {
            // The cap is applied at each digit, so the product stays far below the limit of long
            // long however many digits follow.
            value = std::min<long long>(value * 10 + (line[at] - L'0'), kLargestValue);
            ++at;
        }
        // No digit was read. A sign is not a digit, so "-5" ends here too and `value` is never
        // negative.
        if (at == digits) {
            text.Format(tresk::TranslateLibraryText(L"Zeile %d: \"%s\"\nKein Wert für die Variable %s angegeben!"),
                        m_nLine, shown, name);
            ShowTemplateError(text);
            return 0;
        }
        const PageVariable* variable = nullptr;
        for (const PageVariable& candidate : kPageVariables) {
            if (name.CompareNoCase(candidate.name) == 0) variable = &candidate;
        }
        if (!variable) {
            text.Format(tresk::TranslateLibraryText(L"Zeile %d: \"%s\"\n Unbekannter Variablenname!"), m_nLine,
                        shown);
            ShowTemplateError(text);
            return 0;
        }
        const int number = static_cast<int>(value);
        // Answering anything but Yes ends the export without a further message.
        if (number < variable->low || number > variable->high) {
            text.Format(tresk::TranslateLibraryText(variable->question), number);
            if (tresk::messages::ShowBox(text, MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
        }
        // The pointer difference is the entry's index in kPageVariables and picks the member in
        // the same place.
        int* fields[] = {&m_nLinesPerPage, &m_nFirstHeadLines, &m_nLaterHeadLines, &m_nFooterLines};
        *fields[variable - kPageVariables] = number;
    }
    // With 72 lines per page, a footer of 3 and a first head of 10, page 1 has 59 lines for
    // articles. Missing or large values can make the results negative, at worst 0 - 999999999 -
    // 999999999, which still fits a 32-bit int; CreateStList rejects them.
    m_nFirstPrintable = m_nLinesPerPage - m_nFooterLines - m_nFirstHeadLines;
    m_nLaterPrintable = m_nLinesPerPage - m_nFooterLines - m_nLaterHeadLines;
    m_bVarRead = 1;
    return 1;
}
