// CWaitCursor: the application's wait cursor for the object's life. Wait
// cursors nest: the normal cursor comes back when the last one goes. They
// may be made on any thread; the cursor itself changes on the interface
// thread.
#pragma once

#include <tresk/platform/base/Export.h>

class TRESK_API CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    // Shows the wait cursor again after something changed the cursor.
    void Restore();
};

namespace tresk::ui {

// How many wait cursors the interface thread shows now (0: the normal
// cursor).
TRESK_TESTABLE int ShownWaitCursors();

}  // namespace tresk::ui
