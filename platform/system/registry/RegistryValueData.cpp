// Conversion of value data between the callers' form and the stored form.
#include <tresk/platform/system/registry/RegistryValueData.h>

#include <cstring>

#include <tresk/platform/system/FileNames.h>
#include <tresk/platform/system/registry/RegistryTypes.h>

namespace tresk::registry {

// Converts value data in both directions, with the type choosing the path. StoredData serves the
// way in and CallerData the way out; both ask IsTextType, so a type changed there changes how
// existing data is read back.
bool IsTextType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

std::optional<std::string> StoredData(DWORD type, const BYTE* data, DWORD size) {
    // Returns before data is touched, so a null pointer is fine with size 0.
    if (size == 0) return std::string();
    if (!IsTextType(type)) return std::string(reinterpret_cast<const char*>(data), size);
    // With a 4-byte wchar_t, 12 bytes give 3 units, while 10 bytes are refused.
    if (size % sizeof(wchar_t) != 0) return std::nullopt;
    std::wstring text(size / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), data, size);
    return files::ToFileName(text);
}

std::wstring TextFromStore(std::string_view stored) { return files::FromFileName(stored); }

std::string TextBytes(std::wstring_view text) {
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

std::string CallerData(DWORD type, std::string_view stored) {
    return IsTextType(type) ? TextBytes(TextFromStore(stored)) : std::string(stored);
}

}  // namespace tresk::registry
