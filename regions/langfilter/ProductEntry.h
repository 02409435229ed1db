// The entry of an earlier product version in a language-filter file.
// Internal to the library.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/treefiles/Node.h>

namespace tresk::regions {

// The first child of `root` named like `productKey` with every occurrence of
// the decimal text of `version` replaced by that of an earlier version k
// (version - 1 down to 17), the latest k that names a child; null when none
// does. The children's names decide the candidates, so a huge version number
// costs no more than a small one.
TRESK_TESTABLE const CNode* FindEarlierVersionEntry(const CNode& root, const CString& productKey,
                                                    unsigned int version);

}  // namespace tresk::regions
