// CArticle: one line of a parts list, with a text of one or more lines that
// the text export reads line by line.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

class TRESK_API CArticle {
public:
    CArticle();

    // The number of lines of the text: its line feeds and one; an empty text
    // is one line.
    int GetTextLines();
    // The next line of the text into `line`. 0 when that line ended with the
    // text's last character, a line feed (the position then starts over);
    // else 1, also for the empty lines past the end of a text without a
    // final line feed. Callers bound their calls by GetTextLines.
    int GetNextLine(CString& line);

    CString m_strPos;
    double m_dQuantity;
    CString m_strUnit;
    // Lines separated by a line feed.
    CString m_strText;
    CString m_strArticleNo;
    double m_dPrice;
    double m_dTotalPrice;
    CString m_strCurrency;
    CString m_strAlt;
    // The read position of GetNextLine in m_strText, in characters.
    INT m_nLinePos;
};
