// CExcRead: the error the tree text readers raise for malformed text.
#pragma once

#include <tresk/platform/base/Export.h>

class TRESK_API CExcRead {
public:
    explicit CExcRead(const wchar_t* message) : m_message(message) {}

    // A constant English message, never translated.
    const wchar_t* m_message;
};
