// The replaceable online part of the library files manager's start-up.
#include <tresk/online/libraryfiles/OnlineStartUp.h>

#include <tresk/platform/system/ReplaceableFunction.h>

namespace tresk::libraryfiles {
namespace {

detail::ReplaceableFunction<OnlineStartUp>& Installed() {
    static detail::ReplaceableFunction<OnlineStartUp> function;
    return function;
}

}  // namespace

OnlineStartUp ReplaceOnlineStartUp(OnlineStartUp startUp) { return Installed().Replace(std::move(startUp)); }

void RunOnlineStartUp() {
    if (const auto startUp = Installed().Current()) (*startUp)();
}

}  // namespace tresk::libraryfiles
