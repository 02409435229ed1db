// CStringParser: a text split into its fields at a separator character.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedArrays.h>

class TRESK_API CStringParser {
public:
    virtual ~CStringParser();

    // Refills the fields and gives their number: none for an empty text, the
    // whole text without a separator, else every piece between separators,
    // empty ones and the one after the last separator included.
    int Split(const CString& text, wchar_t separator);

    CStringArray m_aFields;
};
