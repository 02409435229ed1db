// The framework's exception classes and their throw functions.
#include <tresk/platform/base/Exceptions.h>

#include <algorithm>
#include <cwchar>

// Gives the exceptions their message text and their release, and throws shared static objects by
// pointer; a handler reads the text before Delete(), since that call destroys an object made with
// autoDelete.
void CException::Delete() {
    if (m_bAutoDelete) delete this;
}

BOOL CException::GetErrorMessage(wchar_t* message, UINT maxLength, UINT* helpContext) const {
    if (helpContext) *helpContext = 0;
    if (message && maxLength > 0) message[0] = L'\0';
    return FALSE;
}

BOOL CSimpleException::GetErrorMessage(wchar_t* message, UINT maxLength, UINT* helpContext) const {
    if (helpContext) *helpContext = 0;
    if (!message || maxLength == 0) return FALSE;
    // One slot stays for the terminator: a maxLength of 8 copies at most 7 characters, cutting a
    // longer message.
    const std::size_t length = std::min<std::size_t>(std::wcslen(m_message), maxLength - 1);
    std::wmemcpy(message, m_message, length);
    message[length] = L'\0';
    return TRUE;
}

void AfxThrowInvalidArgException() {
    static CInvalidArgException shared;
    throw static_cast<CInvalidArgException*>(&shared);
}

void AfxThrowMemoryException() {
    static CMemoryException shared;
    throw static_cast<CMemoryException*>(&shared);
}
