// RegistryUtils: free functions on any registry root and key path: existence
// tests, typed reads and writes, enumeration, recursive copying and deletion
// of keys, and the long names of keys ("HKEY_CURRENT_USER\Software\Firm").
// Each function opens what it needs and closes it again, also on failure,
// and reports failure only through its result; outputs change only as said.
#pragma once

#include <tresk/platform/base/Array.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/system/registry/RegistryTypes.h>

namespace RegistryUtils {

// The view flag for a key path: KEY_WOW64_32KEY when it holds "\Wow6432Node\"
// (case-sensitive, both separators), else KEY_WOW64_64KEY. The functions that
// add it are marked "view" below.
TRESK_API REGSAM GetViewFlag(const wchar_t* key);

// View: false only when the key does not exist (one that cannot be opened counts as existing).
TRESK_API bool KeyExists(HKEY root, const wchar_t* key);
TRESK_API bool ValueExists(HKEY root, const wchar_t* key, const wchar_t* name);
// View: opens or creates the key.
TRESK_API bool CreateKey(HKEY root, const wchar_t* key);
TRESK_API bool DeleteValue(HKEY root, const wchar_t* key, const wchar_t* name);
// Deletes every sub-key depth first, then the key; the result is the key's deletion.
// A null or empty key (or one of separators only) is refused: nothing is deleted.
TRESK_API bool DeleteKeyRecursive(HKEY root, const wchar_t* key);
// View: the sub-key names by index; false leaves `names` unchanged.
TRESK_API bool EnumSubkeys(HKEY root, const wchar_t* key, CArray<CString, const CString&>& names);
TRESK_API bool EnumValues(HKEY root, const wchar_t* key, CArray<CString, const CString&>& names);

// View: REG_SZ or REG_EXPAND_SZ, returned unexpanded.
TRESK_API bool QueryStringValue(HKEY root, const wchar_t* key, const wchar_t* name, CString& value);
// View: REG_DWORD, or a REG_SZ that starts with a decimal digit.
TRESK_API bool QueryDwordValue(HKEY root, const wchar_t* key, const wchar_t* name, DWORD& value);
TRESK_API bool QueryBoolValue(HKEY root, const wchar_t* key, const wchar_t* name, bool& value);
// REG_MULTI_SZ only: each text of the list, empty ones included.
TRESK_API bool QueryMultiStringValue(HKEY root, const wchar_t* key, const wchar_t* name,
                                     CArray<CString, const CString&>& values);

// View: the key is opened for setting values or created; a null or empty
// name sets the key's default value.
TRESK_API bool SetStringValue(HKEY root, const wchar_t* key, const wchar_t* name, const wchar_t* value);
TRESK_API bool SetDwordValue(HKEY root, const wchar_t* key, const wchar_t* name, DWORD value);
TRESK_API bool SetBoolValue(HKEY root, const wchar_t* key, const wchar_t* name, bool value);
// View: false for a null or empty name, after the key has been created.
TRESK_API bool SetMultiStringValue(HKEY root, const wchar_t* key, const wchar_t* name,
                                   const CArray<CString, const CString&>& values);

// Copies one value into an existing key under the same name and type.
TRESK_API bool CopyValue(HKEY sourceRoot, const wchar_t* sourceKey, const wchar_t* name, HKEY targetRoot,
                         const wchar_t* targetKey);
// Copies the key's values and, recursively, its sub-keys into the target
// key, which is created when missing. What was copied before a failure stays.
TRESK_API bool CopyKey(HKEY sourceRoot, const wchar_t* sourceKey, HKEY targetRoot, const wchar_t* targetKey);

// "<root name>\<key>" for the five predefined roots; false for any other root.
TRESK_API bool MakeLongName(HKEY root, const wchar_t* key, CString& longName);
// The root (its name exactly, before the first '\') and the key after it.
TRESK_API bool ParseLongName(const wchar_t* longName, HKEY& root, CString& key);

}  // namespace RegistryUtils
