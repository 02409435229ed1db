// The integer, handle and character types of the library's interface, with the
// widths the interface was designed for (DWORD and LONG are 32 bits).
#pragma once

#include <cstddef>
#include <cstdint>

// The interface spells its 64-bit integers `__int64` and `unsigned __int64`.
// A macro, not a type alias, because host code writes `unsigned __int64`, and
// `unsigned` combines only with a built-in type's name, never with an alias.
// A compiler that knows the spelling itself keeps its own.
#ifndef __int64
#define __int64 long long
#endif
static_assert(sizeof(__int64) == 8, "__int64 is 64 bits");

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using INT = std::int32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONGLONG = __int64;
using ULONGLONG = unsigned __int64;
using BOOL = std::int32_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = std::uintptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using VARTYPE = std::uint16_t;

using WCHAR = wchar_t;
using TCHAR = wchar_t;
using LPCWSTR = const wchar_t*;
using LPWSTR = wchar_t*;
using LPCSTR = const char*;
using LPSTR = char*;
using LPCTSTR = const wchar_t*;
using LPTSTR = wchar_t*;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// A module handle is the load address of an ELF object; the null handle names
// the main program.
struct ModuleHandleTag;
using HINSTANCE = ModuleHandleTag*;
using HMODULE = HINSTANCE;

// A handle of a system object (a thread, an image).
using HANDLE = void*;

static_assert(sizeof(wchar_t) == 4, "Tresk keeps wchar_t as a 32-bit code point");
