// kovPrintFromNodeString: prints or previews a tree of print variables with
// the mask it names, in one call.
#pragma once

#include <tresk/platform/base/Export.h>

class CNode;
class CWnd;

class TRESK_API kovPrintFromNodeString {
public:
    // `data`'s "Child" nodes hold the print variables and its leaf
    // "PrintLayoutFile" names the mask. Opens the print frame over `parent`
    // (which may be null): with `preview` the preview, shown when this
    // returns, with `parent` disabled until the frame closes; otherwise the
    // print dialog and the printing, done when this returns. False, with one
    // leaf "error" added to `result`, when the data cannot be loaded or the
    // mask cannot be read.
    static bool DoPrint(const CNode* data, bool preview, CWnd* parent, CNode& result);
};
