// ControlTooltipContentMaker: ties control ids to the functions that make
// their tooltip texts. The library calls neither function; the host code
// that reads the record decides what each text is for.
#pragma once

#include <functional>
#include <vector>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

struct TRESK_API ControlTooltipContentMaker {
    using Maker = std::function<CString()>;

    ControlTooltipContentMaker(const int& id, Maker first);
    ControlTooltipContentMaker(const int& id, Maker first, Maker second);
    // The first id becomes the control id.
    ControlTooltipContentMaker(std::vector<int> ids, Maker first);
    ControlTooltipContentMaker(std::vector<int> ids, Maker first, Maker second);

    int controlId = 0;
    Maker firstMaker;
    Maker secondMaker;
    std::vector<int> controlIds;
};
