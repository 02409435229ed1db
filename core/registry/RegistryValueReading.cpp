// Whole values of any type and their text form.
#include <tresk/core/registry/RegistryValueReading.h>

#include <algorithm>
#include <cstring>
#include <cwchar>

#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/registry/RegistryFunctions.h>

namespace tresk::registry {
namespace {

// Most values fit here, so most reads take one step.
constexpr DWORD kFirstTry = 512;

}  // namespace

// Asks for the size, then reads into a buffer of that size. If the value grows between the two
// calls, the second one fails and the result is none; there is no retry.
std::optional<RawValue> QueryRawValue(HKEY key, const wchar_t* name) {
    RawValue value;
    DWORD size = 0;
    if (RegQueryValueExW(key, name, nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
    value.bytes.resize(size);
    if (RegQueryValueExW(key, name, nullptr, &value.type, reinterpret_cast<BYTE*>(value.bytes.data()), &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    // The value may have shrunk since its size was asked, so the bytes are cut to what was read.
    value.bytes.resize(size);
    return value;
}

std::optional<RawValue> GetRawValue(HKEY root, const wchar_t* subKey, const wchar_t* name, DWORD maxBytes) {
    constexpr DWORD kFlags = RRF_RT_ANY | RRF_NOEXPAND;
    char first[kFirstTry];
    RawValue value;
    // Capping the first try at `maxBytes` keeps values between a small limit and 512 bytes from
    // slipping through.
    DWORD size = std::min(kFirstTry, maxBytes);
    LONG result = RegGetValueW(root, subKey, name, kFlags, &value.type, first, &size);
    if (result == ERROR_SUCCESS) {
        value.bytes.assign(first, size);
        return value;
    }
    // After `ERROR_MORE_DATA`, `size` holds the bytes needed. With a limit of 2000, 800 bytes lead
    // to a second read of 800; with a limit of 100, 300 bytes are refused before anything is
    // allocated.
    if (result != ERROR_MORE_DATA || size > maxBytes) return std::nullopt;
    value.bytes.resize(size);
    result = RegGetValueW(root, subKey, name, kFlags, &value.type, value.bytes.data(), &size);
    if (result != ERROR_SUCCESS) return std::nullopt;
    value.bytes.resize(size);
    return value;
}

CString TextOfData(std::string_view bytes) {
    const int length = static_cast<int>(bytes.size() / sizeof(wchar_t));
    CString text;
    wchar_t* characters = text.GetBufferSetLength(length);
    if (length > 0) std::memcpy(characters, bytes.data(), length * sizeof(wchar_t));
    // Sets the length to the first zero, which drops the stored terminator and anything behind it.
    text.ReleaseBuffer();
    return text;
}

// Null is treated as an empty text, so the result always holds at least the terminator.
std::string TextData(const wchar_t* text) {
    const std::wstring_view characters = text ? std::wstring_view(text) : std::wstring_view();
    return std::string(reinterpret_cast<const char*>(characters.data()), characters.size() * sizeof(wchar_t))
        .append(sizeof(wchar_t), '\0');
}

bool WriteText(HKEY root, const wchar_t* subKey, const wchar_t* name, const wchar_t* text) {
    const std::string data = TextData(text);
    return RegSetKeyValueW(root, subKey, name, REG_SZ, data.data(), static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

}  // namespace tresk::registry
