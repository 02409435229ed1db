// The framework's application object. A library has one; the framework calls
// InitInstance when the library is loaded and ExitInstance when it goes.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>

class TRESK_API CWinApp {
public:
    explicit CWinApp(const wchar_t* appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance();
    virtual int ExitInstance();

    const wchar_t* m_pszAppName;
    HINSTANCE m_hInstance = nullptr;
};
