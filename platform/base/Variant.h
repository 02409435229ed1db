// VARIANT: the framework's tagged value, with the type codes the library
// stores in it: doubles, integers and texts held by pointer, and the
// automation types (counted texts, booleans, error codes, dispatch pointers).
#pragma once

#include <tresk/platform/base/Types.h>

class IDispatch;

// Automation's types: a counted wide text, a boolean (-1 true, 0 false), an
// error or status code, a date as days since 30 December 1899.
using BSTR = wchar_t*;
using VARIANT_BOOL = SHORT;
using SCODE = LONG;
using HRESULT = LONG;
using DATE = double;

inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_NULL = 1;
inline constexpr VARTYPE VT_I2 = 2;
inline constexpr VARTYPE VT_I4 = 3;
inline constexpr VARTYPE VT_R4 = 4;
inline constexpr VARTYPE VT_R8 = 5;
inline constexpr VARTYPE VT_DATE = 7;
inline constexpr VARTYPE VT_BSTR = 8;
inline constexpr VARTYPE VT_DISPATCH = 9;
inline constexpr VARTYPE VT_ERROR = 10;
inline constexpr VARTYPE VT_BOOL = 11;
inline constexpr VARTYPE VT_UI1 = 17;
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
        SHORT iVal;
        BYTE bVal;
        float fltVal;
        double dblVal;
        DATE date;
        VARIANT_BOOL boolVal;
        SCODE scode;
        BSTR bstrVal;
        IDispatch* pdispVal;
        void* byref;
    };
};

using LPVARIANT = VARIANT*;
using LPCVARIANT = const VARIANT*;
