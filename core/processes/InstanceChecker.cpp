// The single-instance check on the instance endpoint and a lock file per
// name.
#include <tresk/core/processes/InstanceChecker.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include <tresk/core/processes/InstancePaths.h>
#include <tresk/core/processes/InstanceReceiver.h>
#include <tresk/core/processes/InstanceSender.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace {

// Settles which process is the first instance of a name, using a lock file and an endpoint that
// are both derived from that name. The endpoint tells whether a first instance runs; the lock only
// keeps other processes out between that check and the opening of a new endpoint. The constructor
// opens the lock file without locking it, ActivateChecker locks it, and the object owns the
// descriptor until its destructor closes it.
int OpenLock(const CString& name) {
    const std::optional<tresk::processes::InstancePaths> paths = tresk::processes::InstancePathsFor(name);
    if (!paths) return -1;
    return ::open(paths->lock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
}

}  // namespace

CInstanceChecker::CInstanceChecker(const CString& name) : m_instanceLock(OpenLock(name)), m_name(name) {}

CInstanceChecker::~CInstanceChecker() {
    DeactivateChecker();
    if (m_instanceLock >= 0) ::close(m_instanceLock);
}

void CInstanceChecker::ActivateChecker() {
    if (m_activated || m_instanceLock < 0) return;
    int result;
    do {
        // A signal can interrupt the wait with EINTR, in which case the call is repeated. Any
        // other failure ends the loop and leaves the checker not activated.
        result = ::flock(m_instanceLock, LOCK_EX);
    } while (result != 0 && errno == EINTR);
    m_activated = result == 0;
}

void CInstanceChecker::DeactivateChecker() {
    if (!m_activated) return;
    ::flock(m_instanceLock, LOCK_UN);
    m_activated = false;
}

int CInstanceChecker::IsActivated() const { return m_activated ? 1 : 0; }

int CInstanceChecker::PreviousInstanceRunning() {
    const std::optional<tresk::processes::InstancePaths> paths = tresk::processes::InstancePathsFor(m_name);
    return paths && tresk::processes::FirstInstanceListens(paths->endpoint) ? 1 : 0;
}

int CInstanceChecker::TrackFirstInstanceRunning() {
    // The check and the new endpoint belong together: no other process of
    // the name may come between them.
    const bool wasActivated = m_activated;
    // Does nothing if the caller has already activated the checker, which is why the earlier state
    // is noted first.
    ActivateChecker();
    const std::optional<tresk::processes::InstancePaths> paths = tresk::processes::InstancePathsFor(m_name);
    bool first = false;
    if (paths && !tresk::processes::FirstInstanceListens(paths->endpoint)) {
        const CWnd* mainWindow = AfxGetMainWnd();
        first = tresk::processes::ListenAsFirstInstance(*paths, mainWindow ? mainWindow->m_hWnd : nullptr);
    }
    // Becoming the first instance always ends the activation. Otherwise a lock taken only for this
    // call is released, while one the caller already held stays, so the caller can still go on to
    // ActivatePreviousInstance under it.
    if (first || !wasActivated) DeactivateChecker();
    return first ? 1 : 0;
}

HWND CInstanceChecker::ActivatePreviousInstance(const wchar_t* commandLine, unsigned __int64 data, DWORD timeoutMs) {
    const std::optional<tresk::processes::InstancePaths> paths = tresk::processes::InstancePathsFor(m_name);
    HWND window = nullptr;
    if (paths) {
        tresk::processes::InstanceRequest request;
        request.data = data;
        if (commandLine) request.commandLine = std::wstring(commandLine);
        const auto answer = tresk::processes::AskFirstInstance(paths->endpoint, request, timeoutMs);
        // An answer that reports no delivery counts like no answer, and the result stays null.
        if (answer && answer->delivered) window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(answer->window));
    }
    // Reached with or without an answer, so the next instance waiting for the lock can go on.
    DeactivateChecker();
    return window;
}

void CInstanceChecker::QuitPreviousInstance(int exitCode) {
    const std::optional<tresk::processes::InstancePaths> paths = tresk::processes::InstancePathsFor(m_name);
    if (!paths) return;
    tresk::processes::InstanceRequest request;
    request.kind = tresk::processes::InstanceRequestKind::Quit;
    request.exitCode = exitCode;
    // Unlike ActivatePreviousInstance, this leaves the lock as it was.
    tresk::processes::TellFirstInstance(paths->endpoint, request);
}
