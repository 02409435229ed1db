// VARIANT: the framework's tagged value, with the type codes the library
// stores in it (doubles, 32-bit integers and texts held by pointer).
#pragma once

#include <tresk/platform/base/Types.h>

inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_R8 = 5;
inline constexpr VARTYPE VT_INT = 22;
inline constexpr VARTYPE VT_LPWSTR = 31;

struct VARIANT {
    VARTYPE vt = VT_EMPTY;
    WORD wReserved1 = 0;
    WORD wReserved2 = 0;
    WORD wReserved3 = 0;
    union {
        LONGLONG llVal = 0;
        LONG lVal;
        INT intVal;
        double dblVal;
        void* byref;
    };
};
