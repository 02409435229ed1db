// Internal to the library. Reading whole values of any type, and the text
// form of value data, for CRegUtil and RegistryUtils.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <tresk/platform/base/String.h>
#include <tresk/platform/system/registry/RegistryTypes.h>

namespace tresk::registry {

struct RawValue {
    DWORD type = REG_NONE;
    std::string bytes;
};

// The value of an opened key, its size asked first.
std::optional<RawValue> QueryRawValue(HKEY key, const wchar_t* name);
// The value of `name` in `subKey` below `root` read in one step, when its
// data fits into `maxBytes` bytes; texts come terminated, unexpanded.
std::optional<RawValue> GetRawValue(HKEY root, const wchar_t* subKey, const wchar_t* name, DWORD maxBytes);
// The characters of value data up to the first zero.
CString TextOfData(std::string_view bytes);
// The data of a REG_SZ: the text's characters and its terminator.
std::string TextData(const wchar_t* text);
// Writes a REG_SZ into `subKey` below `root`, creating the key when missing.
bool WriteText(HKEY root, const wchar_t* subKey, const wchar_t* name, const wchar_t* text);

}  // namespace tresk::registry
