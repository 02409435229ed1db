// An article's text lines.
#include <tresk/export/partslist/Article.h>

#include <limits>

CArticle::CArticle() : m_dQuantity(-1.0), m_dPrice(-1.0), m_dTotalPrice(-1.0), m_nLinePos(0) {}

int CArticle::GetTextLines() {
    int lines = 1;
    for (const wchar_t c : m_strText.View()) {
        if (c == L'\n') ++lines;
    }
    return lines;
}

int CArticle::GetNextLine(CString& line) {
    line.Empty();
    const int length = m_strText.GetLength();
    // A position a host set below the start reads from the start.
    if (m_nLinePos < 0) m_nLinePos = 0;
    while (m_nLinePos < length && m_strText[m_nLinePos] != L'\n') {
        line += m_strText[m_nLinePos];
        ++m_nLinePos;
    }
    // Past the end the position keeps moving, up to the largest it can hold.
    if (m_nLinePos < std::numeric_limits<INT>::max()) ++m_nLinePos;
    if (m_nLinePos == length) {
        m_nLinePos = 0;
        return 0;
    }
    return 1;
}
