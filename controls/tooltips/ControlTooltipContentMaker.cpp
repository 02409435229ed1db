// ControlTooltipContentMaker's constructors.
#include <tresk/controls/tooltips/ControlTooltipContentMaker.h>

#include <utility>

// The four constructors all end in the last one. The second maker is left empty here, and calling
// an empty std::function throws, so readers must test it first.
ControlTooltipContentMaker::ControlTooltipContentMaker(const int& id, Maker first)
    : ControlTooltipContentMaker(std::vector<int>{id}, std::move(first), Maker()) {}

ControlTooltipContentMaker::ControlTooltipContentMaker(const int& id, Maker first, Maker second)
    : ControlTooltipContentMaker(std::vector<int>{id}, std::move(first), std::move(second)) {}

ControlTooltipContentMaker::ControlTooltipContentMaker(std::vector<int> ids, Maker first)
    : ControlTooltipContentMaker(std::move(ids), std::move(first), Maker()) {}

// An empty list gives control id 0. Members are initialised in declaration order, and controlIds
// is declared last, so ids.front() is read before the list is moved from.
ControlTooltipContentMaker::ControlTooltipContentMaker(std::vector<int> ids, Maker first, Maker second)
    : controlId(ids.empty() ? 0 : ids.front()),
      firstMaker(std::move(first)),
      secondMaker(std::move(second)),
      controlIds(std::move(ids)) {}
