// The registry's handle type, its predefined root keys, access rights, value
// types and the flags of the registry functions (RegistryFunctions.h).
#pragma once

#include <tresk/platform/base/Types.h>

struct RegistryKeyTag;
using HKEY = RegistryKeyTag*;
using PHKEY = HKEY*;
using REGSAM = DWORD;

// The predefined roots keep the values a 64-bit program sees on the original
// platform (32-bit numbers, sign-extended). They are macros, as a pointer
// made from a number is no constant: any static table of roots, in the
// library or in a host, can then be filled before anything else runs.
namespace tresk::registry::detail {
inline HKEY PredefinedKey(std::uint32_t number) {
    return reinterpret_cast<HKEY>(static_cast<LONG_PTR>(static_cast<LONG>(number)));
}
}  // namespace tresk::registry::detail

// HKEY_CLASSES_ROOT is a read-only view of "Software\Classes" of the user's
// hive, then of the machine's; HKEY_USERS and HKEY_CURRENT_CONFIG are empty
// read-only roots.
#define HKEY_CLASSES_ROOT (::tresk::registry::detail::PredefinedKey(0x80000000u))
#define HKEY_CURRENT_USER (::tresk::registry::detail::PredefinedKey(0x80000001u))
#define HKEY_LOCAL_MACHINE (::tresk::registry::detail::PredefinedKey(0x80000002u))
#define HKEY_USERS (::tresk::registry::detail::PredefinedKey(0x80000003u))
#define HKEY_CURRENT_CONFIG (::tresk::registry::detail::PredefinedKey(0x80000005u))

// Access rights of a key handle.
inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_CREATE_LINK = 0x0020;
// The views of a 64-bit system; both are accepted and ignored, as the store
// has one view, in which "Wow6432Node" is an ordinary key name.
inline constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
inline constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
// The standard right to read a key's security record, part of the key rights.
inline constexpr REGSAM KEY_STANDARD_READ_CONTROL = 0x00020000;
inline constexpr REGSAM KEY_READ = KEY_STANDARD_READ_CONTROL | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY;
inline constexpr REGSAM KEY_WRITE = KEY_STANDARD_READ_CONTROL | KEY_SET_VALUE | KEY_CREATE_SUB_KEY;
inline constexpr REGSAM KEY_EXECUTE = KEY_READ;
inline constexpr REGSAM KEY_ALL_ACCESS = 0x000F003F;

// Value types.
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_DWORD_LITTLE_ENDIAN = 4;
inline constexpr DWORD REG_DWORD_BIG_ENDIAN = 5;
inline constexpr DWORD REG_LINK = 6;
inline constexpr DWORD REG_MULTI_SZ = 7;
inline constexpr DWORD REG_QWORD = 11;
inline constexpr DWORD REG_QWORD_LITTLE_ENDIAN = 11;

// Options of RegCreateKeyExW and RegOpenKeyExW; every key is kept on disk.
inline constexpr DWORD REG_OPTION_RESERVED = 0x0;
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0x0;
inline constexpr DWORD REG_OPTION_VOLATILE = 0x1;
// What RegCreateKeyExW did.
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Flags of RegGetValueW: the types it accepts, and that it leaves
// REG_EXPAND_SZ data unexpanded.
inline constexpr DWORD RRF_RT_REG_NONE = 0x00000001;
inline constexpr DWORD RRF_RT_REG_SZ = 0x00000002;
inline constexpr DWORD RRF_RT_REG_EXPAND_SZ = 0x00000004;
inline constexpr DWORD RRF_RT_REG_BINARY = 0x00000008;
inline constexpr DWORD RRF_RT_REG_DWORD = 0x00000010;
inline constexpr DWORD RRF_RT_REG_MULTI_SZ = 0x00000020;
inline constexpr DWORD RRF_RT_REG_QWORD = 0x00000040;
inline constexpr DWORD RRF_RT_DWORD = RRF_RT_REG_BINARY | RRF_RT_REG_DWORD;
inline constexpr DWORD RRF_RT_QWORD = RRF_RT_REG_BINARY | RRF_RT_REG_QWORD;
inline constexpr DWORD RRF_RT_ANY = 0x0000FFFF;
inline constexpr DWORD RRF_NOEXPAND = 0x10000000;
