// GetUserNameW() as a text: the name of the user the process runs as.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

// The login name of the user the process runs as; empty only when the
// platform cannot give one.
TRESK_API CString GetUserNameW();
