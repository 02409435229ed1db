// CUserException: the exception that ends a dialog data exchange after the
// user has been told what is wrong; UpdateData catches it.
#pragma once

#include <tresk/platform/base/Exceptions.h>
#include <tresk/platform/base/Export.h>

class TRESK_API CUserException : public CSimpleException {
public:
    CUserException() : CSimpleException(L"The operation was stopped.") {}
};

// Throws the shared CUserException (as a pointer, as the framework does).
[[noreturn]] TRESK_API void AfxThrowUserException();
