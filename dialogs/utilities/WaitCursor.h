// kovWaitCursor: the process-wide nested wait cursor. It shows from the
// first living object to the destruction of the last;
// kovWaitCursorInterruptor shows the normal cursor for its own life in
// between. Objects may be made and destroyed on any thread.
#pragma once

#include <tresk/platform/base/Export.h>

class TRESK_API kovWaitCursor {
public:
    kovWaitCursor();
    ~kovWaitCursor();
    kovWaitCursor(const kovWaitCursor&) = delete;
    kovWaitCursor& operator=(const kovWaitCursor&) = delete;

    static bool isWaitCursorActive();
    // Hides the wait cursor while objects live; the count stays.
    static void suspendWaitCursor();
    // Shows it again when objects live and it is hidden.
    static void restoreWaitCursor();
};

class TRESK_API kovWaitCursorInterruptor {
public:
    kovWaitCursorInterruptor() { kovWaitCursor::suspendWaitCursor(); }
    ~kovWaitCursorInterruptor() { kovWaitCursor::restoreWaitCursor(); }
    kovWaitCursorInterruptor(const kovWaitCursorInterruptor&) = delete;
    kovWaitCursorInterruptor& operator=(const kovWaitCursorInterruptor&) = delete;
};
