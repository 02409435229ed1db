// CInstanceChecker: lets a program run once per instance name. The first
// instance opens an endpoint in the user's private runtime folder and keeps
// its main window there; a later instance finds it, has it restore and raise
// its window, hands it its command line as WM_COPYDATA (the command line as
// a wide text with its terminator, `data` as the identifier) and ends. A lock
// per name orders the start-up of instances across processes, so two started
// at once cannot both take themselves for the first. Only processes of the
// same user reach each other.
//
// Use at start-up: ActivateChecker; when PreviousInstanceRunning holds,
// ActivatePreviousInstance with the command line, and end; otherwise create
// the main window and call TrackFirstInstanceRunning. Both end the
// activation, so the next instance may go on.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/window/WindowTypes.h>

class TRESK_API CInstanceChecker {
public:
    explicit CInstanceChecker(const CString& name);
    ~CInstanceChecker();
    CInstanceChecker(const CInstanceChecker&) = delete;
    CInstanceChecker& operator=(const CInstanceChecker&) = delete;

    // Takes the name's lock, waiting as long as another process holds it.
    void ActivateChecker();
    void DeactivateChecker();
    int IsActivated() const;
    // Non-zero when a first instance of the name runs.
    int PreviousInstanceRunning();
    // Makes this process the first instance, with the calling thread's main
    // window (none: 0), and ends the activation; non-zero when it became the
    // first. Requests are answered while this thread waits for messages.
    int TrackFirstInstanceRunning();
    // The first instance's window once it took the command line (when one is
    // given) within `timeoutMs`; null when there is no first instance, it has
    // no window, or it did not answer in time. Ends the activation. Window
    // handles belong to their process, so the result is only to be told
    // apart from null.
    HWND ActivatePreviousInstance(const wchar_t* commandLine, unsigned __int64 data, DWORD timeoutMs);
    // Has the first instance post WM_QUIT with `exitCode` to its window.
    void QuitPreviousInstance(int exitCode);

private:
    int m_instanceLock;  // the name's lock file; -1 when it cannot be opened
    bool m_activated = false;
    CString m_name;
};
