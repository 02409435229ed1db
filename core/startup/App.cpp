// The library's start-up and shutdown.
#include <tresk/core/startup/App.h>

#include <tresk/core/translation/TranslationManager.h>
#include <tresk/platform/system/ModuleState.h>

HINSTANCE ghLibInstance = nullptr;
HINSTANCE ghLibResource = nullptr;
CTranslationModule* gpLibTranslation = nullptr;

CApp::CApp() : CWinApp(nullptr) {}

BOOL CApp::InitInstance() {
    // Start-up runs under the library's own module state.
    ghLibInstance = AfxGetInstanceHandle();
    ghLibResource = ghLibInstance;
    gpLibTranslation = CTranslationManager::GetInstance().AddModule(ghLibInstance, nullptr);
    // The HTTP client library is linked as a normal dependency on Linux, so
    // there is nothing to load from a sub-folder here.
    return CWinApp::InitInstance();
}

int CApp::ExitInstance() {
    CTranslationManager::Release();
    return CWinApp::ExitInstance();
}
