// The framework's exception classes. As in the framework they are thrown as
// pointers; Delete() frees an exception that was allocated for the throw and
// leaves the shared static ones alone.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>

class TRESK_API CException {
public:
    explicit CException(BOOL autoDelete = TRUE) : m_bAutoDelete(autoDelete) {}
    virtual ~CException() = default;
    CException(const CException&) = delete;
    CException& operator=(const CException&) = delete;

    void Delete();
    // Writes the exception's message into `message` (at most `maxLength`
    // characters including the terminator); false when it has none.
    virtual BOOL GetErrorMessage(wchar_t* message, UINT maxLength, UINT* helpContext = nullptr) const;

protected:
    BOOL m_bAutoDelete;
};

class TRESK_API CSimpleException : public CException {
public:
    explicit CSimpleException(const wchar_t* message, BOOL autoDelete = FALSE)
        : CException(autoDelete), m_message(message) {}
    BOOL GetErrorMessage(wchar_t* message, UINT maxLength, UINT* helpContext = nullptr) const override;

private:
    const wchar_t* m_message;
};

class TRESK_API CInvalidArgException : public CSimpleException {
public:
    CInvalidArgException() : CSimpleException(L"Invalid argument.") {}
};

class TRESK_API CMemoryException : public CSimpleException {
public:
    CMemoryException() : CSimpleException(L"Out of memory.") {}
};

[[noreturn]] TRESK_API void AfxThrowInvalidArgException();
[[noreturn]] TRESK_API void AfxThrowMemoryException();
