// The automation functions on VARIANT values: start empty, clear (freeing a
// counted text, releasing a dispatch pointer), copy, change type.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/base/Variant.h>

TRESK_API void VariantInit(VARIANT* value);
// Frees what the value owns and leaves it VT_EMPTY. Values of other types than
// the automation ones are left as they are (E_INVALIDARG is not reported:
// they own nothing the value may free).
TRESK_API HRESULT VariantClear(VARIANT* value);
// Clears `target`, then makes it a copy of `source` with its own counted
// text and its own reference to a dispatch pointer.
TRESK_API HRESULT VariantCopy(VARIANT* target, const VARIANT* source);
// Converts `source` to the type `type` into `target` (which may be `source`):
// numbers, booleans, dates and texts between each other, in the "C" locale; an
// empty value is 0, an empty text or false. A text must hold a whole number
// (blanks around it allowed). Integers are rounded half to even. Fails with
// DISP_E_TYPEMISMATCH for other types and texts, DISP_E_OVERFLOW when the
// value does not fit; `target` is then unchanged.
TRESK_API HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, USHORT flags, VARTYPE type);
