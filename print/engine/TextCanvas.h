// CTextCanvas: the grid of character cells that text output lays a page's
// texts into, one wide string per row, and FindLineBreak, which decides where
// a text placed into it breaks. Internal to the library.
#pragma once

#include <string>
#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace tresk::print {

class TRESK_TESTABLE CTextCanvas {
public:
    // Every row holds exactly `columns` blanks; a count below 0 counts as 0.
    CTextCanvas(int columns, int rows);

    // Places the text into the cells from column `left` to `right`
    // (exclusive) and from row `top` to `bottom` (exclusive), line by line,
    // broken by FindLineBreak; alignment 0 left, 1 centred, 2 right. A line
    // that reaches past its row lengthens the row; a line that would start
    // beyond the row's end ends the placement. A rectangle reaching left of
    // the page is cut at column 0; one whose right edge lies left of its
    // left edge is 0 columns wide.
    void PlaceText(const CString& text, int left, int top, int right, int bottom, int alignment);

    const std::vector<std::wstring>& Rows() const { return m_rows; }
    int ColumnCount() const { return m_columns; }
    int RowCount() const { return static_cast<int>(m_rows.size()); }

private:
    std::vector<std::wstring> m_rows;
    int m_columns = 0;
};

// The length of the next line of `text` from `start` in a box `width`
// characters wide, `end` being the text's length: up to the first line feed
// when it lies within the width, the rest when it fits, else up to the last
// blank within the width, else cut hard at the width. A width below 0
// counts as 0.
TRESK_TESTABLE int FindLineBreak(const CString& text, int start, int width, int end);

}  // namespace tresk::print
