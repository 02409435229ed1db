// RegistryUtils: typed reads and writes of single values.
#include <tresk/core/registry/RegistryUtils.h>

#include <cwchar>
#include <string>

#include <tresk/core/registry/RegistryValueReading.h>
#include <tresk/core/registry/ScopedRegistryKey.h>
#include <tresk/core/strings/NumberText.h>
#include <tresk/platform/base/Characters.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/registry/RegistryFunctions.h>

using tresk::registry::QueryRawValue;
using tresk::registry::RawValue;
using tresk::registry::ScopedRegistryKey;

namespace {

// Reads and writes single registry values as text, numbers, flags and string lists. Reads fetch
// the raw type and bytes first and then check the type before converting, so a mismatch gives
// false instead of a misread value. The typed setters turn their argument into bytes and share one
// path that opens the key or creates it when it cannot be opened. Deleting and copying a value
// open an existing key and create none.
std::optional<RawValue> ReadValue(HKEY root, const wchar_t* key, const wchar_t* name, REGSAM view) {
    ScopedRegistryKey opened;
    if (RegOpenKeyExW(root, key, 0, KEY_QUERY_VALUE | view, opened.Receive()) != ERROR_SUCCESS) return std::nullopt;
    return QueryRawValue(opened.Get(), name);
}

// Opens the key for setting values, or creates it.
ScopedRegistryKey OpenForWriting(HKEY root, const wchar_t* key) {
    const REGSAM view = RegistryUtils::GetViewFlag(key);
    ScopedRegistryKey opened;
    if (RegOpenKeyExW(root, key, 0, KEY_SET_VALUE | view, opened.Receive()) == ERROR_SUCCESS) return opened;
    // The result is not checked here; callers test the returned key, which is empty when nothing
    // could be opened.
    RegCreateKeyExW(root, key, 0, nullptr, 0, KEY_CREATE_SUB_KEY | KEY_SET_VALUE | view, nullptr, opened.Receive(),
                    nullptr);
    return opened;
}

// The size passed on is in bytes and, for texts, must include the terminator, which `TextData` has
// already appended.
bool Write(HKEY key, const wchar_t* name, DWORD type, const std::string& data) {
    return RegSetValueExW(key, name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                          static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

bool WriteValue(HKEY root, const wchar_t* key, const wchar_t* name, DWORD type, const std::string& data) {
    const ScopedRegistryKey opened = OpenForWriting(root, key);
    return opened && Write(opened.Get(), name, type, data);
}

// Takes the four bytes as they lie in memory. On a little-endian machine 258 becomes 02 01 00 00,
// the order in which `QueryDwordValue` puts them together.
std::string DwordData(DWORD value) {
    return std::string(reinterpret_cast<const char*>(&value), sizeof(value));
}

}  // namespace

namespace RegistryUtils {

bool ValueExists(HKEY root, const wchar_t* key, const wchar_t* name) {
    ScopedRegistryKey opened;
    if (RegOpenKeyExW(root, key, 0, KEY_QUERY_VALUE, opened.Receive()) != ERROR_SUCCESS) return false;
    DWORD size = 0;
    // With no data buffer the call just reports the size, so a value of any type and length is
    // found without reading it.
    return RegQueryValueExW(opened.Get(), name, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS;
}

bool DeleteValue(HKEY root, const wchar_t* key, const wchar_t* name) {
    ScopedRegistryKey opened;
    if (RegOpenKeyExW(root, key, 0, KEY_SET_VALUE, opened.Receive()) != ERROR_SUCCESS) return false;
    return RegDeleteValueW(opened.Get(), name) == ERROR_SUCCESS;
}

bool QueryStringValue(HKEY root, const wchar_t* key, const wchar_t* name, CString& value) {
    const std::optional<RawValue> read = ReadValue(root, key, name, GetViewFlag(key));
    // Text with environment variables is accepted too and handed over unexpanded. On false,
    // `value` keeps what it had.
    if (!read || (read->type != REG_SZ && read->type != REG_EXPAND_SZ)) return false;
    value = tresk::registry::TextOfData(read->bytes);
    return true;
}

bool QueryDwordValue(HKEY root, const wchar_t* key, const wchar_t* name, DWORD& value) {
    const std::optional<RawValue> read = ReadValue(root, key, name, GetViewFlag(key));
    if (!read) return false;
    if (read->type == REG_DWORD) {
        // The stored size need not match the type; fewer than four bytes would make the indexing
        // below run past the data.
        if (read->bytes.size() < sizeof(DWORD)) return false;
        // Going through `BYTE` first matters where `char` is signed: 0xFF would otherwise widen to
        // 0xFFFFFFFF and overwrite the higher bytes when combined.
        const auto byte = [&read](int index) { return static_cast<DWORD>(static_cast<BYTE>(read->bytes[index])); };
        // The lowest byte comes first: 2C 01 00 00 gives 0x2C + 0x100 = 300.
        value = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
        return true;
    }
    if (read->type != REG_SZ) return false;
    CString text;
    // Numbers stored as text are accepted when the first character is a digit, so "12" is
    // converted while "-5", " 7" and an empty text give false.
    if (!QueryStringValue(root, key, name, text) || text.IsEmpty() || !tresk::text::IsDigit(text[0])) return false;
    value = static_cast<DWORD>(tresk::numbertext::ToInt(text.View()));
    return true;
}

bool QueryBoolValue(HKEY root, const wchar_t* key, const wchar_t* name, bool& value) {
    DWORD number;
    if (!QueryDwordValue(root, key, name, number)) return false;
    // Any number other than zero counts as true, so a stored 2 does as well.
    value = number != 0;
    return true;
}

bool QueryMultiStringValue(HKEY root, const wchar_t* key, const wchar_t* name,
                           CArray<CString, const CString&>& values) {
    const std::optional<RawValue> read = ReadValue(root, key, name, 0);
    if (!read || read->type != REG_MULTI_SZ) return false;
    values.RemoveAll();
    // Division drops trailing bytes that do not fill a whole character.
    std::wstring units(read->bytes.size() / sizeof(wchar_t), L'\0');
    if (!units.empty()) std::wmemcpy(units.data(), reinterpret_cast<const wchar_t*>(read->bytes.data()), units.size());
    // The last unit is the list's own terminator.
    std::size_t start = 0;
    // Written as `unit + 1 < size` because `size - 1` would wrap round for empty data. For a, 0,
    // b, c, 0, 0 the zeros at 1 and 4 yield "a" and "bc", and the last is not visited. A zero
    // directly after another adds an empty string instead of ending the list.
    for (std::size_t unit = 0; unit + 1 < units.size(); ++unit) {
        if (units[unit] != L'\0') continue;
        values.Add(CString(std::wstring_view(units).substr(start, unit - start)));
        start = unit + 1;
    }
    return true;
}

bool SetStringValue(HKEY root, const wchar_t* key, const wchar_t* name, const wchar_t* value) {
    // A null `value` is stored as an empty text.
    return WriteValue(root, key, name, REG_SZ, tresk::registry::TextData(value));
}

bool SetDwordValue(HKEY root, const wchar_t* key, const wchar_t* name, DWORD value) {
    return WriteValue(root, key, name, REG_DWORD, DwordData(value));
}

bool SetBoolValue(HKEY root, const wchar_t* key, const wchar_t* name, bool value) {
    return SetDwordValue(root, key, name, value ? 1 : 0);
}

bool SetMultiStringValue(HKEY root, const wchar_t* key, const wchar_t* name,
                         const CArray<CString, const CString&>& values) {
    const ScopedRegistryKey opened = OpenForWriting(root, key);
    // The name is checked after the key was opened, so a refused empty name can still leave a
    // newly created key behind.
    if (!opened || !name || !name[0]) return false;
    std::string data;
    for (INT_PTR index = 0; index < values.GetSize(); ++index) data += tresk::registry::TextData(values[index]);
    // Each string brought its own terminator; this one closes the list. {"a", "bc"} becomes a, 0,
    // b, c, 0, 0, and an empty array becomes a single zero, which reads back as an empty list.
    data.append(sizeof(wchar_t), '\0');
    return Write(opened.Get(), name, REG_MULTI_SZ, data);
}

bool CopyValue(HKEY sourceRoot, const wchar_t* sourceKey, const wchar_t* name, HKEY targetRoot,
               const wchar_t* targetKey) {
    const std::optional<RawValue> read = ReadValue(sourceRoot, sourceKey, name, 0);
    if (!read) return false;
    ScopedRegistryKey target;
    // Unlike the setters, this requires the target key to exist already. Type and bytes are
    // written as read, without conversion.
    if (RegOpenKeyExW(targetRoot, targetKey, 0, KEY_SET_VALUE, target.Receive()) != ERROR_SUCCESS) return false;
    return Write(target.Get(), name, read->type, read->bytes);
}

}  // namespace RegistryUtils
