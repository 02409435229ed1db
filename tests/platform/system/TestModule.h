// What the test shared object offers the system tests.
#pragma once

#include <tresk/platform/base/Types.h>

// Ids of the strings the test shared object registers.
inline constexpr UINT kTestModuleStringId = 7001;
inline constexpr UINT kSharedStringId = 100;

// Exported functions, found with GetProcAddress.
extern "C" {
using TestModuleHandleFunction = HINSTANCE (*)();
using TestModuleAddFunction = int (*)(int, int);
}
