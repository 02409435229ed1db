// A worksheet part, written in pieces straight into the archive: the sheet's
// view, defaults, columns, rows and cells, merged cells and page settings.
#include <tresk/export/workbook/XlsxSheetWriter.h>

#include <tresk/export/workbook/ColumnWidths.h>
#include <tresk/export/workbook/XmlText.h>

#include <charconv>

namespace tresk::workbook {
namespace {

// The part goes into the archive in pieces of about this size.
constexpr std::size_t kPieceBytes = 1 << 20;

// to_chars gives the shortest text that reads back as the same double and ignores the locale, so
// the decimal separator is always a point. Such a text has at most 24 characters. The buffer is
// not null-terminated, hence the append up to result.ptr.
void AppendNumber(std::string& out, double value) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// A 32-bit number has at most ten digits, so the conversion cannot run out of room.
void AppendUnsigned(std::string& out, std::uint32_t value) {
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// Spreadsheet programs may trim blanks at the ends of a text unless it is marked with
// xml:space="preserve". Blanks inside the text need no mark.
bool NeedsPreservedSpace(std::string_view text) {
    if (text.empty()) return false;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    return blank(text.front()) || blank(text.back());
}

// Builds the XML in m_out and passes it to the archive entry that WriteSheetPart has opened. The
// format prescribes the order of the elements, so the calls in Write must not be rearranged.
// Writing cells also numbers the shared texts in m_texts, so the shared strings part is complete
// only after the sheets have been written.
class SheetPartWriter {
public:
    SheetPartWriter(const SheetModel& sheet, UsedFormats& formats, UsedTexts& texts, ZipWriter& zip)
        : m_sheet(sheet), m_formats(formats), m_texts(texts), m_zip(zip) {
        // The size is checked after whole rows, so a piece may run past its nominal size; the
        // extra room often saves a reallocation.
        m_out.reserve(kPieceBytes + 4096);
    }

    bool Write(bool active) {
        m_out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
        m_out += m_sheet.properties;
        const auto used = m_sheet.UsedRange();
        // An empty sheet has no used range and gives A1.
        m_out += "<dimension ref=\"" + (used ? RangeName(*used) : std::string("A1")) + "\"/>";
        AppendView(active);
        AppendDefaults();
        AppendColumns();
        m_out += "<sheetData>";
        for (const Row& row : m_sheet.Rows()) {
            AppendRow(row);
            // Flushing between rows keeps memory near one piece plus one row, whatever the size of
            // the sheet.
            if (m_out.size() >= kPieceBytes && !Flush()) return false;
        }
        m_out += "</sheetData>";
        AppendMerges();
        m_out += m_sheet.pageSettings;
        m_out += "</worksheet>";
        return Flush();
    }

private:
    bool Flush() {
        const bool written = m_zip.Write(m_out);
        // The buffer is emptied even when the write failed; Write then gives up and returns false.
        m_out.clear();
        return written;
    }

    void AppendView(bool active) {
        const SheetView& view = m_sheet.view;
        m_out += "<sheetViews><sheetView";
        if (active) m_out += " tabSelected=\"1\"";
        // These attributes come with their own leading spaces and without tabSelected and
        // workbookViewId, which ReadView left out, so neither appears twice.
        m_out += view.attributes;
        m_out += " workbookViewId=\"0\">";
        // Kept panes already include their selections, so the model's own selection is written
        // only without them.
        if (!view.panes.empty()) {
            m_out += view.panes;
        } else {
            m_out += "<selection activeCell=\"" + CellName(view.activeCell) + "\" sqref=\"" +
                     RangeName(view.selection) + "\"/>";
        }
        m_out += "</sheetView></sheetViews>";
    }

    void AppendDefaults() {
        m_out += "<sheetFormatPr";
        // The optional defaults appear only when the sheet has them; the row height is written in
        // any case, as the format requires it.
        if (m_sheet.baseColumnWidth) m_out += " baseColWidth=\"" + std::to_string(*m_sheet.baseColumnWidth) + '"';
        if (m_sheet.defaultColumnWidth) {
            m_out += " defaultColWidth=\"";
            AppendNumber(m_out, *m_sheet.defaultColumnWidth);
            m_out += '"';
        }
        m_out += " defaultRowHeight=\"";
        AppendNumber(m_out, m_sheet.defaultRowHeight);
        m_out += "\"/>";
    }

    // `first` and `last` are indexes from 0 and both inclusive, while the file counts from 1. A
    // negative width means the column has none of its own, so customWidth is left out.
    void AppendColumn(std::uint32_t first, std::uint32_t last, const Column& column) {
        m_out += "<col min=\"";
        AppendUnsigned(m_out, first + 1);
        m_out += "\" max=\"";
        AppendUnsigned(m_out, last + 1);
        m_out += "\" width=\"";
        // A column without a width of its own has the sheet's default one.
        AppendNumber(m_out, column.width >= 0 ? column.width : DefaultFileWidth(m_sheet));
        m_out += '"';
        if (column.width >= 0) m_out += " customWidth=\"1\"";
        if (column.format) {
            m_out += " style=\"";
            AppendUnsigned(m_out, m_formats.Record(*column.format));
            m_out += '"';
        }
        if (column.hidden) m_out += " hidden=\"1\"";
        m_out += "/>";
    }

    void AppendColumns() {
        const auto& columns = m_sheet.Columns();
        if (columns.empty()) return;
        m_out += "<cols>";
        auto span = columns.begin();
        while (span != columns.end()) {
            auto next = std::next(span);
            std::uint32_t last = span->first;
            // Joins adjacent columns with equal settings into one <col>. Equal entries at 1, 2 and
            // 3 and another at 5 give min="2" max="4" and min="6" max="6". This relies on the
            // columns being visited in ascending order.
            while (next != columns.end() && next->first == last + 1 && next->second == span->second) {
                last = next->first;
                ++next;
            }
            AppendColumn(span->first, last, span->second);
            span = next;
        }
        m_out += "</cols>";
    }

    void AppendRow(const Row& row) {
        // A row without cells and settings can be left out, since the rows that follow carry their
        // own numbers.
        if (row.cells.empty() && row.height < 0 && !row.format && !row.hidden) return;
        m_out += "<row r=\"";
        AppendUnsigned(m_out, row.index + 1);
        m_out += '"';
        if (row.height >= 0) {
            m_out += " ht=\"";
            AppendNumber(m_out, row.height);
            m_out += "\" customHeight=\"1\"";
        }
        if (row.hidden) m_out += " hidden=\"1\"";
        if (row.format) {
            m_out += " s=\"";
            AppendUnsigned(m_out, m_formats.Record(*row.format));
            m_out += "\" customFormat=\"1\"";
        }
        if (row.cells.empty()) {
            m_out += "/>";
            return;
        }
        m_out += '>';
        // The row number is the same for all cells of the row, so it is converted just once.
        const std::string rowNumber = std::to_string(row.index + 1);
        for (const Cell& cell : row.cells) AppendCell(cell, rowNumber);
        m_out += "</row>";
    }

    // Column names recur in row after row, so they are built on first use and kept. The returned
    // reference is valid only until a call with a higher column resizes the list; AppendCell
    // copies the letters at once.
    const std::string& Letters(std::uint32_t column) {
        if (column >= m_letters.size()) m_letters.resize(column + 1);
        std::string& letters = m_letters[column];
        if (letters.empty()) letters = ColumnLetters(column);
        return letters;
    }

    void AppendCell(const Cell& cell, const std::string& rowNumber) {
        m_out += "<c r=\"";
        m_out += Letters(cell.column);
        m_out += rowNumber;
        m_out += '"';
        // Format 0 is the default, which a cell without the attribute gets when it is read, so it
        // is not written.
        if (cell.format != 0) {
            m_out += " s=\"";
            AppendUnsigned(m_out, m_formats.Record(cell.format));
            m_out += '"';
        }
        switch (cell.kind) {
        // An empty cell closes its own tag and returns; the other kinds open <v> and share the
        // closing tags after the switch.
        case CellKind::Empty: m_out += "/>"; return;
        case CellKind::Number:
            m_out += "><v>";
            AppendNumber(m_out, cell.number);
            break;
        case CellKind::Text:
            m_out += " t=\"s\"><v>";
            // The cell names the text by its number in the shared strings part, not by its index
            // in the workbook.
            AppendUnsigned(m_out, m_texts.Number(cell.text));
            break;
        case CellKind::Boolean:
            m_out += " t=\"b\"><v>";
            m_out += cell.boolean ? '1' : '0';
            break;
        case CellKind::Error:
            m_out += " t=\"e\"><v>";
            AppendEscaped(m_out, kErrorTexts[cell.error]);
            break;
        }
        m_out += "</v></c>";
    }

    void AppendMerges() {
        const auto& merges = m_sheet.Merges();
        // The format does not allow a <mergeCells> element without ranges.
        if (merges.empty()) return;
        m_out += "<mergeCells count=\"" + std::to_string(merges.size()) + "\">";
        for (const CellRange& merge : merges) m_out += "<mergeCell ref=\"" + RangeName(merge) + "\"/>";
        m_out += "</mergeCells>";
    }

    const SheetModel& m_sheet;
    UsedFormats& m_formats;
    UsedTexts& m_texts;
    ZipWriter& m_zip;
    std::string m_out;
    std::vector<std::string> m_letters;
};

}  // namespace

// Gives texts dense numbers in order of first use; a negative entry means not yet numbered. Asking
// for texts 7, 3 and 7 gives 0, 1 and 0, so unused texts take no place in the file.
std::uint32_t UsedTexts::Number(std::uint32_t text) {
    std::int64_t& number = m_numbers[text];
    if (number < 0) {
        number = static_cast<std::int64_t>(m_used.size());
        m_used.push_back(text);
    }
    return static_cast<std::uint32_t>(number);
}

// Writes the texts in the order of their numbers, which makes an item's position equal to the
// number its cells hold. It must be called after the last sheet is written, or texts numbered
// later would be absent.
std::string UsedTexts::SharedStringsPart() const {
    std::string part =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" +
        std::to_string(m_used.size()) + "\" uniqueCount=\"" + std::to_string(m_used.size()) + "\">";
    for (const std::uint32_t index : m_used) {
        const TextEntry& entry = m_texts.At(index);
        // Kept runs are already a complete <si> element, as ReadTextElement turns <is> into <si>,
        // so they go in without escaping or wrapping.
        if (!entry.runs.empty()) {
            part += entry.runs;
            continue;
        }
        part += NeedsPreservedSpace(entry.plain) ? "<si><t xml:space=\"preserve\">" : "<si><t>";
        AppendEscaped(part, entry.plain);
        part += "</t></si>";
    }
    part += "</sst>";
    return part;
}

// The writer's pieces must fall between Begin and End, which open and close the archive entry.
// After a failed write End is not called, and the false result tells the caller that the entry is
// incomplete.
bool WriteSheetPart(const SheetModel& sheet, bool active, const std::string& name, UsedFormats& formats,
                    UsedTexts& texts, ZipWriter& zip) {
    if (!zip.Begin(name)) return false;
    SheetPartWriter writer(sheet, formats, texts, zip);
    return writer.Write(active) && zip.End();
}

}  // namespace tresk::workbook
