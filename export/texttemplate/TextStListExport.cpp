/*
 * Lays a parts list out in pages of text after a template. CreateStList loads and splits the
 * template, has it read into head, footer and article line, then writes article by article and
 * splits those that do not fit the page. All output gathers in m_output and reaches the disk only
 * at the end, so a failure on the way leaves no partial file. m_nFreeLines, the article lines left
 * on the page, and m_nPage drive the page breaks. Heads and footers do not count against
 * m_nFreeLines, as their lines are already taken off the printable ones.
 */
#include <tresk/export/texttemplate/TextStListExport.h>

#include <tresk/core/files/TextFileCoding.h>
#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/export/partslist/TrimNewlines.h>
#include <tresk/export/texttemplate/PlaceholderField.h>
#include <tresk/platform/base/CodePage.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/window/WaitCursor.h>

using tresk::texttemplate::FillPlaceholderField;
using tresk::texttemplate::PlaceholderName;

namespace {

// Templates are small; a larger file is not one.
constexpr std::size_t kLargestTemplate = 16 * 1024 * 1024;

// Later pages must take at least the lines an article is split at, else an
// article that does not fit could never be placed.
constexpr int kLeastLaterPrintable = 3;

// The lines of `text`; a line feed ends a line, and a carriage return just
// before it belongs to the line end.
std::vector<std::wstring> SplitLines(std::wstring_view text) {
    // A line feed at the very end adds no empty line: "a\r\nb\n" gives "a" and "b". Empty lines in
    // between are kept, so indexes match the line numbers of the file.
    std::vector<std::wstring> lines;
    while (!text.empty()) {
        const std::size_t end = text.find(L'\n');
        std::wstring_view line = text.substr(0, end);
        if (!line.empty() && line.back() == L'\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::wstring_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

CString FormatNumber(double value) {
    CString text;
    // A negative value gives an empty text, which leaves the field blank.
    if (value >= 0) text.Format(L"%.2lf", value);
    return text;
}

void ShowPathError(const wchar_t* format, const CString& path) {
    CString text;
    text.Format(tresk::TranslateLibraryText(format), path);
    tresk::messages::ShowBox(text, MB_ICONERROR | MB_OK);
}

}  // namespace

CTextStListExport::CTextStListExport() = default;
CTextStListExport::~CTextStListExport() = default;

int CTextStListExport::CreateStList(CStList& list, const CString& outputFile, const CString& templateFile,
                                    CProjectInfo* info) {
    m_pInfo = info;
    const CWaitCursor waitCursor;
    const std::optional<std::string> bytes = tresk::files::ReadWholeFile(templateFile.View(), kLargestTemplate);
    if (!bytes) {
        ShowPathError(L"Die Vorlage \"%s\" konnte nicht geöffnet werden!", templateFile);
        return 0;
    }
    CString text;
    tresk::textfiles::DecodeFileContentAuto(*bytes, text);
    m_template = SplitLines(text.View());

    // The object may be used for several exports, so everything a former template has set is
    // cleared first. The "already read" flags would otherwise reject the blocks of the new one.
    m_nLinesPerPage = m_nFirstHeadLines = m_nLaterHeadLines = m_nFooterLines = 0;
    m_nFirstPrintable = m_nLaterPrintable = 0;
    m_bFirstHeadRead = m_bLaterHeadRead = m_bFooterRead = m_bOutputRead = m_bVarRead = 0;
    m_nExtraLines = 0;
    m_nLine = 0;
    m_nTextPos = -1;
    m_strFirstHead.Empty();
    m_strLaterHead.Empty();
    m_strFooter.Empty();
    m_strOutputLine.Empty();
    m_output.clear();
    if (!ReadTemplate()) return 0;
    // A template without a #VAR block fails here as well, as both counts are then still 0.
    if (m_nFirstPrintable < 1 || m_nLaterPrintable < kLeastLaterPrintable) {
        CString message;
        message.Format(tresk::TranslateLibraryText(L"Die Vorlage \"%s\" lässt zu wenige druckbare Zeilen je Seite "
                                                   L"(Seite 1: %d, folgende Seiten: %d)!"),
                       templateFile, m_nFirstPrintable, m_nLaterPrintable);
        ShowTemplateError(message);
        return 0;
    }

    m_nPage = 1;
    m_nFreeLines = m_nFirstPrintable;
    WriteBlock(m_strFirstHead);
    POSITION position = list.GetHeadPosition();
    while (position) {
        CArticle& article = *static_cast<CArticle*>(list.GetNext(position));
        // The list's own articles are changed: their text is trimmed before its lines are counted,
        // and m_nLinePos goes back to 0.
        TrimNewlines(article.m_strText);
        article.m_nLinePos = 0;
        int need = article.GetTextLines() + m_nExtraLines;
        bool first = true;
        // An article that exactly fills the page enters the loop too, so the page is closed at
        // once. With 5 lines free, 12 needed and 20 on later pages, 5 are written, then footer and
        // head, and the other 7 follow below, leaving 13 free.
        while (need >= m_nFreeLines) {
            // Too little room to begin an article: the rest of the page is filled with blank
            // lines, which keeps the footer in its place, and the article starts on the next page.
            // This can happen only on the first pass, as later pages have at least three lines.
            if (m_nFreeLines < kLeastLaterPrintable) {
                for (int i = 0; i < m_nFreeLines; ++i) WriteLine({});
            } else {
                const int written = WriteArticle(article, m_nFreeLines, first);
                if (written < 0) return 0;
                need -= written;
                first = false;
            }
            WriteFooter();
            // No head when nothing follows, else the file would end with an empty page.
            if (position || need > 0) WriteHead();
            m_nFreeLines = m_nLaterPrintable;
        }
        // `need` is 0 when the article ended exactly at the page's end.
        if (need > 0 && WriteArticle(article, need, first) < 0) return 0;
    }
    // If the last article ended exactly at a page's end, the loop has written that footer and
    // reset the count to m_nLaterPrintable, so no second footer follows.
    if (m_nFreeLines != m_nLaterPrintable) WriteFooter();

    if (!tresk::files::WriteFileReplacing(outputFile.View(), m_output)) {
        ShowPathError(L"Die Datei \"%s\" konnte nicht erstellt werden!", outputFile);
        return 0;
    }
    return 1;
}

// `lines` is a copy, so a caller may pass m_nFreeLines although the loop counts that member down.
// `first` is true until part of the article has been written: only its very first line carries all
// fields, the others just text.
int CTextStListExport::WriteArticle(CArticle& article, int lines, bool first) {
    for (int i = 0; i < lines; ++i) {
        std::wstring line(m_strOutputLine.View());
        const bool filled = first && i == 0 ? FillOutputLine(article, line) : FillContinuationLine(article, line);
        if (!filled) return -1;
        WriteLine(line);
        --m_nFreeLines;
    }
    return lines;
}

bool CTextStListExport::FillOutputLine(CArticle& article, std::wstring& line) {
    std::size_t at = line.find(L'$');
    while (at != std::wstring::npos) {
        const std::wstring_view name = PlaceholderName(line, at);
        CString value;
        if (name == L"POS") {
            value = article.m_strPos;
        } else if (name == L"NUM") {
            value = FormatNumber(article.m_dQuantity);
        } else if (name == L"UNT") {
            value = article.m_strUnit;
        } else if (name == L"TXT") {
            article.GetNextLine(value);
        } else if (name == L"ART") {
            value = article.m_strArticleNo;
        } else if (name == L"PRC") {
            value = FormatNumber(article.m_dPrice);
        } else if (name == L"CURR") {
            value = article.m_strCurrency;
        } else {
            CString text;
            text.Format(tresk::TranslateLibraryText(L"Zeile %d: \"%s\"\n\nEs dürfen nur gültige Variablennamen\n"
                                                    L"mit der Kennzeichnung '$' aufgeführt sein!"),
                        m_nLine, m_strOutputLine);
            ShowTemplateError(text);
            return false;
        }
        std::size_t end = 0;
        if (!FillPlaceholderField(line, at, value.View(), end)) return false;
        // Going on behind the written value keeps a '$' in an article's data from being read as a
        // placeholder.
        at = line.find(L'$', end);
    }
    return true;
}

// Expects a fresh copy of the article line, as m_nTextPos is a position in it. Without a $TXT the
// line is left empty.
bool CTextStListExport::FillContinuationLine(CArticle& article, std::wstring& line) {
    if (m_nTextPos < 0) {
        line.clear();
        return true;
    }
    const std::size_t at = static_cast<std::size_t>(m_nTextPos);
    // Blanks of the same number replace the fields before the text, so the text keeps its column.
    line.replace(0, at, at, L' ');
    const std::size_t nextDollar = line.find(L'$', at + 1);
    const std::size_t bar = line.find(L'|', at + 1);
    // Cuts off the fields behind the text. In "$POS $TXT      | $PRC" the '|' at 15 precedes the
    // '$' at 17, so 16 characters stay and the text is right-aligned in 11. Otherwise just "$TXT"
    // stays, and the value replaces it at any length.
    line.resize(nextDollar != std::wstring::npos && bar < nextDollar ? bar + 1 : at + 4);
    CString value;
    article.GetNextLine(value);
    std::size_t end = 0;
    return FillPlaceholderField(line, at, value.View(), end);
}

void CTextStListExport::WriteHead() { WriteBlock(m_strLaterHead); }

void CTextStListExport::WriteFooter() {
    WriteBlock(m_strFooter);
    // Counted up after the block is written, so the footer shows its own page and the next head
    // the new one.
    ++m_nPage;
}

void CTextStListExport::WriteBlock(const CString& block) {
    std::wstring_view text = block.View();
    while (!text.empty()) {
        const std::size_t end = text.find(L'\n');
        WriteLine(FillPageNumbers(text.substr(0, end)));
        if (end == std::wstring_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

void CTextStListExport::WriteLine(std::wstring_view line) {
    m_output += tresk::codepage::ToUtf8(line);
    m_output += "\r\n";
}

std::wstring CTextStListExport::FillPageNumbers(std::wstring_view text) const {
    std::wstring line(text);
    CString number;
    number.Format(L"%d", m_nPage);
    std::size_t at = line.find(L"$PAGE_NR");
    while (at != std::wstring::npos) {
        std::size_t end = at + 1;
        // On failure the line is unchanged, so the search must move past this '$' or it would find
        // the same placeholder forever.
        if (!FillPlaceholderField(line, at, number.View(), end)) end = at + 1;
        at = line.find(L"$PAGE_NR", end);
    }
    return line;
}
