// The online mode and the server list of the library files manager's start-up.
#include <tresk/online/libraryfiles/OnlineStartUp.h>

#include <atomic>

#include <tresk/core/files/PathFunctions.h>
#include <tresk/core/registry/RegUtil.h>
#include <tresk/online/http/CurlManager.h>
#include <tresk/online/libraryfiles/LibraryServers.h>
#include <tresk/platform/system/Files.h>
#include <tresk/platform/system/ReplaceableFunction.h>

namespace tresk::libraryfiles {
namespace {

constexpr const wchar_t* kModeKey = L"Software\\Kovena GmbH\\Connectivity\\Downloadman";
constexpr const wchar_t* kModeName = L"ONLINEMODE";
// How long the server list's download may hold the caller without and with a
// cached copy. A refresh asks for the server's time first and then fetches,
// so each step gets half of its time.
constexpr int kFirstTimeout = 5000;
constexpr int kRefreshStepTimeout = 1000 / 2;

std::atomic<bool> g_started{false};

detail::ReplaceableFunction<OnlineStartUp>& Installed() {
    static detail::ReplaceableFunction<OnlineStartUp> function;
    static const bool initial = (function.Replace(InitOnlineMode), true);
    (void)initial;
    return function;
}

CString& ServerListAddress() {
    static CString address(L"https://www.kovena.de/libraries/serverlist.inf");
    return address;
}

}  // namespace

OnlineStartUp ReplaceOnlineStartUp(OnlineStartUp startUp) { return Installed().Replace(std::move(startUp)); }

void StartAgain() {
    g_started = true;
    if (const auto startUp = Installed().Current()) (*startUp)();
}

void StartOnce() {
    if (!g_started.exchange(true)) StartAgain();
}

CString ReplaceServerListAddress(const CString& address) {
    CString before = ServerListAddress();
    ServerListAddress() = address;
    return before;
}

CString LibraryRoot() {
    CString root;
    if (!CRegUtil::GetProfileStringLMachine(root, CRegUtil::getEnvLMKeyName(false), L"CommonLib") || root.IsEmpty()) {
        return CString();
    }
    root.Replace(L'\\', L'/');
    if (root[root.GetLength() - 1] != L'/') root += L'/';
    return root;
}

bool LoadServerList() {
    const kovCurlManager& client = GetCurlManager(1);
    const CDirPath temporary = GetTempPathW();
    if (temporary.IsEmpty()) return false;
    const CString cached = temporary.AppendSubDir(L"kovLibraryFilesManager").AppendFile(L"serverlist.inf");
    const bool hadCopy = tresk::files::Exists(cached.View());
    // Without a cached copy any copy on the server is newer: no need to ask for its time.
    const kovCurlManager::RetCode downloaded =
        client.downloadFile(cached, ServerListAddress(), hadCopy, hadCopy ? kRefreshStepTimeout : kFirstTimeout);
    if (downloaded != kovCurlManager::eOK && !hadCopy) return false;
    return ReadServerList(cached, LibraryRoot(), KnownServers());
}

void InitOnlineMode() {
    int mode = 1;
    const bool stored = CRegUtil::GetProfileIntCurUser(mode, kModeKey, kModeName);
    if (mode != 0) mode = LoadServerList() ? 1 : 0;
    if (!stored) CRegUtil::WriteProfileIntCurUser(mode, kModeKey, kModeName);
}

}  // namespace tresk::libraryfiles
