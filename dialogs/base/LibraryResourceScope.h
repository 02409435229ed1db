// Makes the library's resources current while the library creates a window
// from its own templates. Internal to the library.
#pragma once

#include <tresk/core/startup/App.h>
#include <tresk/platform/system/ModuleState.h>

namespace tresk::dialogs {

// For its life the library's resource handle is current; the handle that was
// current before is put back, unless there was none.
class LibraryResourceScope {
public:
    LibraryResourceScope() : m_saved(AfxGetResourceHandle()) {
        if (ghLibResource) AfxSetResourceHandle(ghLibResource);
    }
    ~LibraryResourceScope() {
        if (m_saved) AfxSetResourceHandle(m_saved);
    }
    LibraryResourceScope(const LibraryResourceScope&) = delete;
    LibraryResourceScope& operator=(const LibraryResourceScope&) = delete;

private:
    HINSTANCE m_saved;
};

}  // namespace tresk::dialogs
