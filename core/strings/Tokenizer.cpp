// CTokenizer: tokens of a text between occurrences of a separator string.
#include <tresk/core/strings/Tokenizer.h>

#include <tresk/core/strings/NumberText.h>

namespace {
constexpr int kAllDelivered = -1;
}

CTokenizer::CTokenizer(const CString& text, const CString& separator, int returnEmpty)
    : m_text(text), m_separator(separator), m_returnEmpty(returnEmpty), m_position(0) {}

int CTokenizer::GetNext(CString& token) {
    if (m_position == kAllDelivered) {
        m_position = 0;
        token.Empty();
        return 0;
    }
    if (m_position == 0 && (m_text.IsEmpty() || m_separator.IsEmpty())) return 0;
    const int found = m_text.Find(m_separator, m_position);
    if (found >= 0) {
        token = m_text.Mid(m_position, found - m_position);
        m_position = found + m_separator.GetLength();
    } else {
        token = m_text.Mid(m_position);
        m_position = kAllDelivered;
    }
    return m_returnEmpty || !token.IsEmpty() ? 1 : 0;
}

int CTokenizer::GetNext(int& value) {
    const int result = GetNext(m_currentToken);
    if (result) value = tresk::numbertext::ToInt(m_currentToken.View());
    return result;
}

int CTokenizer::GetNext(double& value) {
    const int result = GetNext(m_currentToken);
    if (result) value = tresk::numbertext::ToDouble(m_currentToken.View());
    return result;
}

int CTokenizer::GetCount() const {
    if (m_text.IsEmpty() || m_separator.IsEmpty()) return 0;
    const int length = m_text.GetLength();
    int count = 0;
    for (int index = 0; index < length;) {
        int found = m_text.Find(m_separator, index);
        if (found < 0) found = length;
        if (!m_returnEmpty && found == index) return count;
        ++count;
        index = found + m_separator.GetLength();
    }
    if (m_returnEmpty && length >= m_separator.GetLength() &&
        m_text.Right(m_separator.GetLength()) == m_separator) {
        ++count;
    }
    return count;
}

int CTokenizer::Contains(const CString& token, int caseSensitive) {
    const int saved = m_position;
    m_position = 0;
    CString candidate;
    int found = 0;
    while (!found && GetNext(candidate)) {
        found = caseSensitive ? candidate == token : candidate.CompareNoCase(token) == 0;
    }
    m_position = saved;
    return found;
}
