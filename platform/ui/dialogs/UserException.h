// CUserException: the exception that ends a dialog data exchange after the
// user has been told what is wrong; UpdateData catches it.
#pragma once

#include <tresk/platform/base/Exceptions.h>

class CUserException : public CSimpleException {
public:
    CUserException() : CSimpleException(L"The operation was stopped.") {}
};

// Throws the shared CUserException (as a pointer, as the framework does).
[[noreturn]] void AfxThrowUserException();
