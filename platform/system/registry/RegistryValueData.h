// Internal to the library. Value data as callers pass it and as the registry
// store keeps it: texts (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) arrive as
// wchar_t units and are kept as UTF-8 in the file-name form, every character
// including zeros and terminators as given; data of other types is kept as
// its bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <tresk/platform/base/Types.h>

namespace tresk::registry {

bool IsTextType(DWORD type);
// The stored form of the caller's bytes; empty when a text's size is not a
// whole number of characters.
std::optional<std::string> StoredData(DWORD type, const BYTE* data, DWORD size);
// The caller's bytes of stored data.
std::string CallerData(DWORD type, std::string_view stored);
// The characters of stored text data.
std::wstring TextFromStore(std::string_view stored);
// The caller's bytes of a text.
std::string TextBytes(std::wstring_view text);

}  // namespace tresk::registry
