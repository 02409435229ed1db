// The existence test of the localised file lookup once a host switched it
// to online use. It belongs to the library files manager, a layer above the
// localiser, which installs it when the library loads. Internal to the
// library.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace tresk::regions {

using OnlineFileTest = bool (*)(const CString& path);

// Installs the test (null: none, the lookup then asks the file system) and
// returns the one installed before.
TRESK_TESTABLE OnlineFileTest SetOnlineFileTest(OnlineFileTest test);
// Whether online use was switched on, and the installed test.
bool IsLocalizerOnline();
OnlineFileTest InstalledOnlineFileTest();

}  // namespace tresk::regions
