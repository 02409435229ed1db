// The registry of every valid unit code: enumerator name, untranslated label,
// the context of its label key and its name key, in ascending code order.
// Internal to the library.
#pragma once

#include <span>

#include <tresk/units/Unit.h>

namespace tresk::units {

struct UnitEntry {
    enUnit code;
    const wchar_t* enumName;
    // The bare symbol; empty for group ids, data types and units without one.
    const wchar_t* label;
    // Context of the code-page-1252 label key "@context@label". Null for a
    // label that is shown as it is in every mode, and for an empty label.
    const char* labelContext;
    // The code-page-1252 name key; null when the unit is named by its label.
    const char* nameKey;
};

// The entry of a valid code; null for every other code.
const UnitEntry* FindUnit(int code);

// Every valid code, ascending.
std::span<const UnitEntry> AllUnits();

// The members of the group `group` (a multiple of 1000), ascending; empty when
// it is no group.
std::span<const UnitEntry> GroupMembers(int group);

inline constexpr int kGroupSize = 1000;

// The group id of a code: the code rounded toward zero to a multiple of 1000.
constexpr int GroupOf(int code) { return code / kGroupSize * kGroupSize; }
constexpr bool IsGroupId(int code) { return code % kGroupSize == 0; }

}  // namespace tresk::units
