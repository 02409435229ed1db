// The framework's automation exceptions, thrown as pointers like the other
// framework exceptions: COleException carries a status code, and
// COleDispatchException the error an automation object raised.
#pragma once

#include <tresk/platform/base/Exceptions.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/base/Variant.h>

class TRESK_API COleException : public CException {
public:
    explicit COleException(SCODE code) : m_sc(code) {}
    // "Automation error" with the code in hexadecimal.
    BOOL GetErrorMessage(wchar_t* message, UINT maxLength, UINT* helpContext = nullptr) const override;

    SCODE m_sc;
};

class TRESK_API COleDispatchException : public CException {
public:
    COleDispatchException(LPCTSTR description, UINT helpId, WORD code);
    // The description.
    BOOL GetErrorMessage(wchar_t* message, UINT maxLength, UINT* helpContext = nullptr) const override;

    WORD m_wCode;
    SCODE m_scError;
    CString m_strSource;
    CString m_strDescription;
    CString m_strHelpFile;
    DWORD m_dwHelpContext;
};

[[noreturn]] TRESK_API void AfxThrowOleException(SCODE code);
[[noreturn]] TRESK_API void AfxThrowOleDispatchException(WORD code, LPCTSTR description, UINT helpId = 0);
