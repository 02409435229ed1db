// The registry functions over the library's registry store: the user's hive
// and the machine's hive are SQLite databases shared by every program of the
// user (see RegistryHive.h for their places). Key and value names compare
// without regard to case; a key path separates its names with '\' (or '/').
// Every function returns ERROR_SUCCESS or the framework's error number:
// ERROR_FILE_NOT_FOUND for a missing key or value, ERROR_MORE_DATA for a
// buffer that is too small (the size needed is given back), ERROR_ACCESS_DENIED
// for a right the handle lacks or a hive the user may not write,
// ERROR_INVALID_HANDLE for a handle that names no open key.
//
// Texts (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) are passed as wchar_t units, so
// a size in bytes is a number of characters times sizeof(wchar_t); other
// types pass their bytes unchanged.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/system/FileTypes.h>
#include <tresk/platform/system/registry/RegistryTypes.h>

// Opens `subKey` (null or empty: the key itself) below `key`.
TRESK_API LONG RegOpenKeyExW(HKEY key, const wchar_t* subKey, DWORD options, REGSAM access, PHKEY result);
// Opens `subKey`, creating it and the missing keys above it; `disposition`
// receives REG_CREATED_NEW_KEY or REG_OPENED_EXISTING_KEY when given.
TRESK_API LONG RegCreateKeyExW(HKEY key, const wchar_t* subKey, DWORD reserved, wchar_t* keyClass, DWORD options,
                               REGSAM access, const SECURITY_ATTRIBUTES* security, PHKEY result,
                               DWORD* disposition);
// Closes an opened key; closing a predefined root does nothing.
TRESK_API LONG RegCloseKey(HKEY key);

// Reads a value (null or empty name: the key's default value). With `data`
// null only the type and the size are given.
TRESK_API LONG RegQueryValueExW(HKEY key, const wchar_t* name, DWORD* reserved, DWORD* type, BYTE* data,
                                DWORD* dataSize);
// Reads a value of `subKey` below `key` in one step. `flags` names the types
// accepted (RRF_RT_...; another type gives ERROR_UNSUPPORTED_TYPE); texts are
// returned terminated, and REG_EXPAND_SZ data expanded as REG_SZ unless
// RRF_NOEXPAND is given.
TRESK_API LONG RegGetValueW(HKEY key, const wchar_t* subKey, const wchar_t* name, DWORD flags, DWORD* type,
                            void* data, DWORD* dataSize);
TRESK_API LONG RegSetValueExW(HKEY key, const wchar_t* name, DWORD reserved, DWORD type, const BYTE* data,
                              DWORD dataSize);
// Writes a value of `subKey` below `key`, creating the key when it is missing,
// in one transaction.
TRESK_API LONG RegSetKeyValueW(HKEY key, const wchar_t* subKey, const wchar_t* name, DWORD type, const void* data,
                               DWORD dataSize);
TRESK_API LONG RegDeleteValueW(HKEY key, const wchar_t* name);
// Deletes `subKey` (empty: the key itself) with its values; a key that has
// sub-keys is refused with ERROR_ACCESS_DENIED.
TRESK_API LONG RegDeleteKeyW(HKEY key, const wchar_t* subKey);

// The name of sub-key `index` in the order of their folded names; `nameSize`
// holds the buffer's size in characters and receives the length without the
// terminator. ERROR_NO_MORE_ITEMS past the last one. Keys have no class and
// no write time here: `keyClass` receives an empty text, `lastWriteTime` zero.
TRESK_API LONG RegEnumKeyExW(HKEY key, DWORD index, wchar_t* name, DWORD* nameSize, DWORD* reserved,
                             wchar_t* keyClass, DWORD* classSize, FILETIME* lastWriteTime);
// Name, type and data of value `index` in the order the values were created.
TRESK_API LONG RegEnumValueW(HKEY key, DWORD index, wchar_t* name, DWORD* nameSize, DWORD* reserved, DWORD* type,
                             BYTE* data, DWORD* dataSize);
// Counts and the longest name and data lengths (names in characters without
// the terminator, data in bytes) of the key's sub-keys and values.
TRESK_API LONG RegQueryInfoKeyW(HKEY key, wchar_t* keyClass, DWORD* classSize, DWORD* reserved, DWORD* subKeys,
                                DWORD* maxSubKeyLength, DWORD* maxClassLength, DWORD* values,
                                DWORD* maxValueNameLength, DWORD* maxValueLength, DWORD* securityDescriptorSize,
                                FILETIME* lastWriteTime);
