// kovLibraryFilesManager::prepareLocalLibraries: the servers' info files
// fetched into the local library folders.
#include <tresk/online/http/CurlManager.h>
#include <tresk/online/libraryfiles/LibraryFilesManager.h>
#include <tresk/online/libraryfiles/LibraryServers.h>
#include <tresk/online/libraryfiles/OnlineStartUp.h>
#include <tresk/platform/system/Files.h>

void kovLibraryFilesManager::prepareLocalLibraries() {
    tresk::libraryfiles::StartOnce();
    const kovCurlManager& client = GetCurlManager(0);
    for (const auto& [key, server] : tresk::libraryfiles::KnownServers()) {
        for (const CString& infoFile : server.infoFiles) {
            const CString local = server.folder + infoFile;
            // An info file is refreshed only where it was installed.
            if (infoFile.View().ends_with(L".info") && !tresk::files::Exists(local.View())) continue;
            (void)client.downloadFile(local, server.address + infoFile, true, 0);
        }
        if (tresk::files::IsFolder(server.folder.View())) {
            (void)tresk::files::CreateFolder((server.folder + L"MMD").View());
        }
    }
}
