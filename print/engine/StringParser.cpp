// CStringParser: splitting at a separator.
#include <tresk/print/engine/StringParser.h>

// Cuts a text at each separator into m_aFields, which holds the pieces until the next Split;
// "a;;b" at ';' gives "a", "" and "b".
CStringParser::~CStringParser() = default;

int CStringParser::Split(const CString& text, wchar_t separator) {
    m_aFields.RemoveAll();
    if (text.IsEmpty()) return 0;
    int start = 0;
    for (int found = text.Find(separator); found >= 0; found = text.Find(separator, start)) {
        m_aFields.Add(text.Mid(start, found - start));
        start = found + 1;
    }
    m_aFields.Add(text.Mid(start));
    return static_cast<int>(m_aFields.GetSize());
}
