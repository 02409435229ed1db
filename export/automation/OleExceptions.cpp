// The automation exceptions and their throw functions.
#include <tresk/export/automation/OleExceptions.h>

#include <tresk/export/automation/Dispatch.h>

#include <algorithm>
#include <cwchar>

namespace {

BOOL CopyMessage(const CString& text, wchar_t* message, UINT maxLength, UINT* helpContext, UINT context) {
    // Set before the buffer is checked, so a caller gets the help context even when the result is
    // FALSE.
    if (helpContext) *helpContext = context;
    if (!message || maxLength == 0) return FALSE;
    // One place is kept for the terminator: a `maxLength` of 5 takes at most 4 characters. A
    // longer text is cut and still returns TRUE.
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(text.GetLength()), maxLength - 1);
    std::wmemcpy(message, text.GetString(), length);
    message[length] = L'\0';
    return TRUE;
}

}  // namespace

BOOL COleException::GetErrorMessage(wchar_t* message, UINT maxLength, UINT* helpContext) const {
    CString text;
    text.Format(L"Automation error 0x%08X", static_cast<UINT>(m_sc));
    return CopyMessage(text, message, maxLength, helpContext, 0);
}

// One of the two codes is set: a non-zero `code` leaves m_scError at 0, while code 0 makes it
// DISP_E_EXCEPTION.
COleDispatchException::COleDispatchException(LPCTSTR description, UINT helpId, WORD code)
    : m_wCode(code), m_scError(code ? 0 : DISP_E_EXCEPTION), m_strDescription(description), m_dwHelpContext(helpId) {}

BOOL COleDispatchException::GetErrorMessage(wchar_t* message, UINT maxLength, UINT* helpContext) const {
    return CopyMessage(m_strDescription, message, maxLength, helpContext, m_dwHelpContext);
}

// The exception is on the heap, so the handler that ends it must call Delete.
void AfxThrowOleException(SCODE code) { throw new COleException(code); }

void AfxThrowOleDispatchException(WORD code, LPCTSTR description, UINT helpId) {
    throw new COleDispatchException(description, helpId, code);
}
