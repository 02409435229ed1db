// The framework's application object: the base behaviour of its start and exit.
#include <tresk/platform/system/WinApp.h>

CWinApp::CWinApp(const wchar_t* appName) : m_pszAppName(appName) {}

CWinApp::~CWinApp() = default;

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }
