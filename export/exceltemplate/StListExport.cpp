// The whole template export: the output file, the two template workbooks,
// the column widths, the pages of heads, article rows and footers, and the
// save.
#include <tresk/export/exceltemplate/StListExport.h>

#include <tresk/core/translation/LibraryTranslation.h>
#include <tresk/export/automation/OleVariant.h>
#include <tresk/export/excel/ReplaceableOutput.h>
#include <tresk/export/excel/SheetDimensions.h>
#include <tresk/export/excel/WorkbookClosing.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/ui/window/WaitCursor.h>

#include <string>

namespace {

// An article longer than this is always cut into pieces.
constexpr int kMostLinesPerRow = 20;
// The article row of "SpaltenInhalt" (row 5), whose first cell is C5.
constexpr int kArticleRow = 4;
// Column C of the template supplies column A of the output, so template columns run 2 ahead.
constexpr int kFirstContentColumn = 2;

void ShowError(const wchar_t* text) { tresk::messages::ShowBox(text, MB_ICONERROR | MB_OK); }

// What the column of `key` shows of the article.
COleVariant ValueOfKey(const CString& key, const CArticle& article) {
    // The comparison respects case, so keys must be in capitals to match.
    if (key == L"POS") return COleVariant(article.m_strPos);
    if (key == L"MENGE") return COleVariant(article.m_dQuantity);
    if (key == L"EINHEIT") return COleVariant(article.m_strUnit);
    if (key == L"TEXT") return COleVariant(article.m_strText);
    if (key == L"ARTNR") return COleVariant(article.m_strArticleNo);
    if (key == L"PREIS") return COleVariant(article.m_dPrice);
    if (key == L"GESAMTPREIS") return COleVariant(article.m_dTotalPrice);
    if (key == L"WAEHRUNG") return COleVariant(article.m_strCurrency);
    if (key == L"ALT") return COleVariant(article.m_strAlt);
    // An unknown or empty key gives an empty value, which blanks the cell.
    return COleVariant();
}

}  // namespace

// One key per output column from the left: column 0 shows POS and column 8 shows ALT.
// WriteArticleRow looks them up by column index.
CStListExport::CStListExport()
    : m_keys{L"POS", L"MENGE", L"EINHEIT", L"TEXT", L"ARTNR", L"PREIS", L"GESAMTPREIS", L"WAEHRUNG", L"ALT"} {}

CStListExport::~CStListExport() = default;

// Returns 1 when the workbook has been saved and 0 at the first step that fails. The order is
// fixed, since each step works on what the earlier ones opened, attached or checked.
int CStListExport::CreateStList(CStList& list, const CString& outputFile, const CString& formatTemplate,
                                const CString& outputTemplate, CProjectInfo* info, CProgressCtrl* progress) {
    const CWaitCursor waitCursor;
    if (progress) {
        // The first 10 positions belong to the preparation, the rest to the articles: 50 articles
        // give a range of 60.
        progress->SetRange(0, static_cast<short>(list.GetCount() + 10));
        progress->SetStep(1);
    }
    // The old output stays until the new one replaces it whole; it only has
    // to be replaceable.
    if (!tresk::excel::OutputCanBeReplaced(outputFile)) {
        CString text;
        text.Format(tresk::TranslateLibraryText(L"Die Datei \"%s\" ist in Excel noch offen.\nBitte schließen Sie "
                                                L"die Datei oder speichern Sie\ndiese unter einem anderen Namen."),
                    outputFile.GetString());
        tresk::messages::ShowBox(text, MB_OK);
        return 0;
    }
    if (!m_excel.RunMSExcel(1)) return 0;
    if (!OpenTemplate(m_formatBook, formatTemplate)) return 0;
    if (progress) progress->SetPos(2);
    if (!OpenTemplate(m_outputBook, outputTemplate)) return 0;
    if (progress) progress->SetPos(4);
    if (!InitSheets()) return 0;
    if (progress) progress->SetPos(6);
    if (!CheckEntries()) return 0;
    if (progress) progress->SetPos(8);
    // The placeholders are replaced in the template's sheets before WritePages copies them, so one
    // pass serves all pages.
    if (info) {
        for (CWorksheet* sheet : {&m_firstHead, &m_laterHead, &m_footer}) {
            if (!InsertProjectInfos(*sheet, info)) return 0;
        }
    }
    if (!tresk::excel::CopyColumnWidths(m_columnContents, kFirstContentColumn, m_list, m_nPrintableColumns,
                                        L"Lesezugriff auf Tabelle \"SpaltenInhalt\" fehlgeschlagen...",
                                        L"Schreibzugriff auf Tabelle \"Stueckliste\" fehlgeschlagen...")) {
        return 0;
    }
    if (progress) progress->SetPos(10);
    if (!WritePages(list, progress)) return 0;
    try {
        m_list.Activate();
        Range(m_list.GetRange(COleVariant(L"A1"), COleVariant(L"A1"))).Select();
    } catch (CException* error) {
        // Only the cell selected on opening is at stake, so a failure here doesn't stop the save.
        error->Delete();
    }
    return tresk::excel::CloseWorkbook(m_outputBook, outputFile, m_excel.m_true, m_excel.m_missing) ? 1 : 0;
}

int CStListExport::OpenTemplate(CWorkbook& book, const CString& path) {
    m_strMessage.Format(L"Die Vorlage \"%s\" konnte nicht geöffnet werden..", path.GetString());
    try {
        // Excel's Add makes a new workbook based on the file, so later changes don't touch the
        // template on disk.
        book.AttachDispatch(m_excel.m_workbooks.Add(COleVariant(path)));
        return 1;
    } catch (CException* error) {
        error->Delete();
        ShowError(m_strMessage);
        return 0;
    }
}

// Each turn of the outer loop writes one page: head, article rows, footer. `row` runs on through
// all pages, and `position` becomes null after the last article. An empty list writes no page and
// still succeeds.
int CStListExport::WritePages(CStList& list, CProgressCtrl* progress) {
    int row = 0;
    int page = 0;
    POSITION position = list.GetHeadPosition();
    // The pieces of a split article still to be written, and whether the next
    // one continues an article whose first piece is written.
    int piecesLeft = 0;
    bool continuation = false;
    while (position) {
        const int headRows = InsertTop(page, row);
        if (headRows < 0) return 0;
        row += headRows;
        const int pageLines = page == 0 ? m_nFirstPageLines : m_nLaterPageLines;
        // The height of the template's article row stands for one line of text.
        const double lineHeight = m_columnContents.GetHeight(kArticleRow);
        // Counts lines of text, not sheet rows: an article of 3 lines takes 3 from the page but
        // fills a single row of three times the height.
        int freeLines = pageLines;
        while (freeLines > 0) {
            int lines = position ? static_cast<CArticle*>(list.GetAt(position))->GetTextLines() : 0;
            // Only an article too long for a whole page or for one row is cut. With 40 lines to a
            // page, one of 25 is cut even if it would fit, while one of 15 with 10 lines free
            // moves to the next page whole.
            if (position && (lines > pageLines || lines > kMostLinesPerRow)) {
                // A piece the export made itself is its own to delete once
                // it is cut again; the caller's articles are the caller's.
                CArticle* const cut = m_nSplit ? static_cast<CArticle*>(list.GetAt(position)) : nullptr;
                const int pieces = list.SplitArticle(position, pageLines, freeLines, kMostLinesPerRow);
                delete cut;
                // A piece cut again stands for its own pieces.
                piecesLeft = m_nSplit ? piecesLeft + pieces - 1 : pieces;
                // While this is set, the entry at `position` is a piece made here, which decides
                // above whether it may be deleted.
                m_nSplit = piecesLeft > 0 ? 1 : 0;
                if (!m_nSplit) continuation = false;
                // The entry at `position` is read afresh, because the split has changed what
                // stands there.
                lines = position ? static_cast<CArticle*>(list.GetAt(position))->GetTextLines() : 0;
            }
            if (!position || freeLines < lines) {
                // The rest of the page is filled with rows of one line each, so the footer keeps
                // its distance from the head. This also applies to the last page, where no article
                // is left.
                for (; freeLines > 0; --freeLines) m_list.SetHeight(lineHeight, row++);
                break;
            }
            freeLines -= lines;
            const CArticle& article = *static_cast<CArticle*>(list.GetAt(position));
            if (!WriteArticleRow(article, row, lines, lineHeight, continuation)) return 0;
            ++row;
            // Steps on only after the row is written; null makes the inner loop fill up the page
            // and the outer loop end.
            list.GetNext(position);
            if (m_nSplit) {
                // For 3 pieces the first is written with `continuation` false. The count then
                // drops to 2 and 1, marking the next two as continuations, and at 0 the split is
                // over.
                continuation = --piecesLeft > 0;
                if (!continuation) m_nSplit = 0;
            }
            // A split article moves the bar once, after its last piece, so the steps match the
            // number of articles in the range.
            if (progress && !m_nSplit) progress->StepIt();
        }
        if (!InsertBottom(row)) return 0;
        row += m_nFooterRows;
        ++page;
    }
    return 1;
}

int CStListExport::WriteArticleRow(const CArticle& article, int row, int lines, double lineHeight,
                                   bool continuation) {
    const COleVariant first(m_columnContents.IndexToString(kFirstContentColumn, kArticleRow));
    // The last index is the first content column plus the printable columns less 1: 9 columns
    // reach from C5 to K5.
    const COleVariant last(m_columnContents.IndexToString(m_nPrintableColumns + 1, kArticleRow));
    // The template row is pasted for its formatting; the loop below then overwrites the key texts
    // that come with it.
    if (!m_columnContents.Copy(first, last)) {
        tresk::messages::ShowBox(L"Die Bezeichner aus Tabelle \"SpaltenInhalt\" konnten nicht kopiert werden...",
                                 MB_OK);
        return 0;
    }
    if (!m_list.Paste(COleVariant(m_list.IndexToString(0, row)))) {
        tresk::messages::ShowBox(L"Die Bezeichner aus Tabelle \"SpaltenInhalt\" konnten nicht eingefügt werden...",
                                 MB_OK);
        return 0;
    }
    // Heights beyond what a row can have leave the row as it is.
    m_list.SetHeight(lines * lineHeight, row);
    for (int column = 0; column < m_nPrintableColumns; ++column) {
        // Columns beyond the known keys get an empty key and are blanked, which removes what the
        // template row pasted there.
        const CString key = column < kKeyCount ? m_keys[column] : CString();
        // A continuation shows nothing but its text, so position, quantity and prices appear once
        // for each article.
        const COleVariant value = continuation && key != L"TEXT" ? COleVariant() : ValueOfKey(key, article);
        try {
            m_list.SetValueAt(value, column, row);
        } catch (CException* error) {
            error->Delete();
            tresk::messages::ShowBox(L"Schreibzugriff auf Tabelle \"Stueckliste\" fehlgeschlagen", MB_OK);
            return 0;
        }
    }
    return 1;
}
