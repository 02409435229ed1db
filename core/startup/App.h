// The library's application object and the three process-wide variables its
// start-up keeps for every subsystem.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/system/WinApp.h>

class CTranslationModule;

class TRESK_API CApp : public CWinApp {
public:
    CApp();
    BOOL InitInstance() override;
    int ExitInstance() override;
};

// The library's module handle.
extern TRESK_API HINSTANCE ghLibInstance;
// The module whose resources the library's own windows are created from.
extern TRESK_API HINSTANCE ghLibResource;
// The library's own translation module, owned by the translation manager;
// null before start-up and after the manager is released.
extern TRESK_API CTranslationModule* gpLibTranslation;
