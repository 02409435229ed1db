// Globally unique identifiers: the framework's 128-bit GUID record and the
// system function that makes a new one from the kernel's random source.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>

using HRESULT = LONG;
inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};

// A new random GUID (version 4, variant 1). E_INVALIDARG for a null
// argument, E_FAIL when the random source gives nothing; the GUID is then
// left as it was.
TRESK_API HRESULT CoCreateGuid(GUID* guid);
