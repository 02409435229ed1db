// CTextCanvas and FindLineBreak: texts placed into rows of character cells.
#include <tresk/print/engine/TextCanvas.h>

#include <algorithm>

namespace tresk::print {

namespace {

// Lays texts into a grid of blank cells, one line per row. PlaceText takes each line's length from
// FindLineBreak, steps over the one line feed or blank at the break, and writes the piece at the
// column shifted by OffsetFor. Later texts overwrite earlier ones in the same cells.
enum Alignment { kLeft = 0, kCentred = 1, kRight = 2 };

long long OffsetFor(int alignment, long long width, long long length) {
    if (alignment == kCentred) return (width - length) / 2;
    if (alignment == kRight) return width - length;
    return 0;
}

}  // namespace

// Negative counts are raised to 0 before the cast, which would turn them into huge sizes.
CTextCanvas::CTextCanvas(int columns, int rows)
    : m_rows(static_cast<std::size_t>(std::max(rows, 0)), std::wstring(static_cast<std::size_t>(std::max(columns, 0)), L' ')),
      m_columns(std::max(columns, 0)) {}

void CTextCanvas::PlaceText(const CString& text, int left, int top, int right, int bottom, int alignment) {
    const int length = text.GetLength();
    const int firstColumn = std::max(left, 0);
    const int width = static_cast<int>(std::max(0LL, static_cast<long long>(right) - firstColumn));
    const long long rowCount = RowCount();
    int position = 0;
    // Rows past the canvas take no more text, and a line of no characters
    // that skips nothing leaves every later line empty too.
    for (long long row = top; position < length && row < bottom && row < rowCount; ++row) {
        const int pieceLength = FindLineBreak(text, position, width, length);
        const int pieceStart = position;
        position += pieceLength;
        if (position < length && (text[position] == L'\n' || text[position] == L' ')) ++position;
        // Lines above the canvas are not drawn but still use up their text, so the rest lands on
        // its proper row.
        if (row >= 0) {
            std::wstring& cells = m_rows[static_cast<std::size_t>(row)];
            const long long column = firstColumn + OffsetFor(alignment, width, pieceLength);
            if (column > static_cast<long long>(cells.size())) return;
            // Only cells that exist are replaced, the rest is appended: 5 characters at column 78
            // of an 80-cell row replace 2 and make it 83 long.
            cells.replace(static_cast<std::size_t>(column),
                          std::min(static_cast<std::size_t>(pieceLength), cells.size() - static_cast<std::size_t>(column)),
                          text.GetString() + pieceStart, static_cast<std::size_t>(pieceLength));
        }
        if (position == pieceStart) return;
    }
}

int FindLineBreak(const CString& text, int start, int width, int end) {
    width = std::max(width, 0);
    end = std::clamp(end, 0, text.GetLength());
    start = std::clamp(start, 0, end);
    const int lineFeed = text.Find(L'\n', start);
    // A line feed exactly at the width still counts, as it takes no cell itself.
    if (lineFeed >= 0 && lineFeed < end && lineFeed - start <= width) return lineFeed - start;
    if (width >= end - start) return end - start;
    // The search starts one past the last cell, since a blank there is dropped: "Hello world"
    // breaks at 5 for widths 5 and 7, but is cut at 3 for width 3.
    for (int index = std::min(start + width, end - 1); index >= start; --index) {
        if (text[index] == L' ') return index - start;
    }
    return width;
}

}  // namespace tresk::print
