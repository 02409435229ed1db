// Counted wide texts (BSTR) of automation: the length is kept before the
// characters, which end with a terminator. A null BSTR is an empty text.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/base/Variant.h>

// A copy of the terminated `text`; null for a null text or without memory.
TRESK_API BSTR SysAllocString(const wchar_t* text);
// A copy of `length` characters of `text` (zeros when `text` is null).
TRESK_API BSTR SysAllocStringLen(const wchar_t* text, UINT length);
TRESK_API void SysFreeString(BSTR text);
// The number of characters; 0 for a null text.
TRESK_API UINT SysStringLen(BSTR text);
