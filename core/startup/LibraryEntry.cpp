// Drives the library's application object when the library is loaded into a
// process and when it is unloaded. This file is linked last, so its objects are
// constructed after every other global object of the library and destroyed
// before them.
#include <tresk/core/startup/App.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/system/MessageSink.h>
#include <tresk/platform/system/Module.h>
#include <tresk/platform/system/ModuleState.h>

namespace {

CApp theApp;

class LibraryLifetime {
public:
    LibraryLifetime() {
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        theApp.m_hInstance = AfxGetInstanceHandle();
        if (!theApp.InitInstance()) {
            // A constructor cannot make the loader fail, so the library stays
            // loaded without its services and says so.
            theApp.ExitInstance();
            tresk::messages::Show(CString(L"The library could not be initialised."), CString(L"TreskV1"),
                                  MB_OK | MB_ICONERROR);
            return;
        }
        AfxAddResourceModule(AfxGetStaticModuleState(), theApp.m_hInstance);
        m_started = true;
    }

    ~LibraryLifetime() {
        if (!m_started) return;
        AFX_MANAGE_STATE(AfxGetStaticModuleState());
        theApp.ExitInstance();
    }

    LibraryLifetime(const LibraryLifetime&) = delete;
    LibraryLifetime& operator=(const LibraryLifetime&) = delete;

private:
    bool m_started = false;
};

LibraryLifetime lifetime;

}  // namespace
