// The localiser's existence test once a host switched it to online use: the
// library files manager, which also finds the files in the archives beside
// the data files. Installed when the library loads.
#include <tresk/online/libraryfiles/LibraryFilesManager.h>
#include <tresk/regions/localizer/OnlineFileTest.h>

namespace {

bool AccessLibraryFile(const CString& path) { return kovLibraryFilesManager::accessFile(path); }

const tresk::regions::OnlineFileTest installedBefore = tresk::regions::SetOnlineFileTest(&AccessLibraryFile);

}  // namespace
