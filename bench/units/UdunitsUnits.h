// The convertible units of the library with their spelling in UDUNITS-2, and
// the unit system both benchmarks prepare their peer data from.
#pragma once

#include <span>

#include <udunits2.h>

#include <tresk/units/Unit.h>

namespace tresk::bench {

struct UdunitsUnit {
    enUnit code;
    const char* spelling;
};

// Every unit of the groups that have conversion rules, in code order.
std::span<const UdunitsUnit> ConvertibleUnits();

// The UDUNITS-2 unit system of the installed database, read once.
ut_system* UdunitsSystem();

}  // namespace tresk::bench
