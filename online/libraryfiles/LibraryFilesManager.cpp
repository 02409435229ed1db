// kovLibraryFilesManager: the one-time start-up and the file look-up.
#include <tresk/online/libraryfiles/LibraryFilesManager.h>

#include <atomic>

#include <tresk/core/files/PathFunctions.h>
#include <tresk/online/archives/CabinetHandling.h>
#include <tresk/online/libraryfiles/OnlineStartUp.h>

namespace {

std::atomic<bool> g_started{false};

// The start-up, at the first call of the manager.
void StartOnce() {
    if (g_started.exchange(true)) return;
    tresk::libraryfiles::RunOnlineStartUp();
}

}  // namespace

bool kovLibraryFilesManager::accessFile(CString path) {
    StartOnce();
    if (path.IsEmpty()) return false;
    path.Replace(L'\\', L'/');
    if (path.Find(L'/') < 0) return false;
    NormalizePath(path);
    return CCabinetHandling::accessFile(path, 1) != 0;
}
