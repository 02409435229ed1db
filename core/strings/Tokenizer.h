// CTokenizer: iterator over the tokens of a text split at each occurrence of a
// separator string, optionally delivering empty tokens.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

class TRESK_API CTokenizer {
public:
    CTokenizer(const CString& text, const CString& separator, int returnEmpty);

    // Delivers the next token and returns 1, or 0 at the end; without empty
    // tokens an empty token also gives 0. After the last token the next call
    // returns 0 and the one after it starts again with the first token.
    int GetNext(CString& token);
    int GetNext(int& value);
    int GetNext(double& value);
    // The number of tokens GetNext delivers from the start.
    int GetCount() const;
    // 1 when one of the tokens equals `token`, else 0; the position is kept.
    int Contains(const CString& token, int caseSensitive);

private:
    CString m_text;
    CString m_separator;
    int m_returnEmpty;
    CString m_currentToken;
    int m_position;
};
