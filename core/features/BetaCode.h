// BetaCode: the process's list of named feature switches. Host programs fill
// it (typically from their configuration) and code asks by name whether a
// switch is on. Names compare without regard to case, except in Change. The
// switch "DisableAllBetaCodes" turns every switch off while it is listed;
// CheckRFT accepts any name while "RFT" is on.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace BetaCode {

// Appends the switch: 1, or 0 when one of that name is already listed.
TRESK_API int Add(const wchar_t* name);
// "*" empties the list (1); otherwise removes the first switch of that name:
// 1, or 0 when there is none.
TRESK_API int Remove(const wchar_t* name);
// Finds `name` exactly (with regard to case): false when it is not listed.
// A `newName` that is empty without its leading and trailing blanks removes
// the switch; any other replaces it as it is, blanks included.
TRESK_API bool Change(const CString& name, const CString& newName);
// 1 when the switch is listed and "DisableAllBetaCodes" is not, else 0.
TRESK_API int Check(const wchar_t* name);
// Check(name), or else Check("RFT").
TRESK_API int CheckRFT(const wchar_t* name);
// The switches joined by ';'.
TRESK_API CString GetList();
// Replaces the list by the pieces of `list` between ';', without empty ones.
TRESK_API void SetList(const CString& list);

}  // namespace BetaCode
