// DDX: data exchange functions the framework lacks, in their own namespace.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/ui/dialogs/DataExchange.h>

namespace DDX {

// A check box bound to a bool: saving gives whether the box is ticked (the
// third, indeterminate state counts as ticked); loading ticks it for true.
TRESK_API void CheckBool(CDataExchange* pDX, int nIDC, bool& value);

}  // namespace DDX
