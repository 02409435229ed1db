// USUM: a running sum of a mask page, added up as frames are written.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

struct TRESK_API USUM {
    CString name;
    double value = 0.0;
    // Decimals shown.
    int decimals = 0;
};
