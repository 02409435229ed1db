// CRegUtil: single values of the user's, the machine's and the classes'
// hive, the user's value with the machine's as its fallback, and deletion.
#include <tresk/core/registry/RegUtil.h>

#include <cstring>
#include <string>

#include <tresk/core/formatting/Formatting.h>
#include <tresk/core/registry/RegistryValueReading.h>
#include <tresk/core/registry/ScopedRegistryKey.h>
#include <tresk/core/strings/NumberText.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/registry/RegistryFunctions.h>

using tresk::registry::GetRawValue;
using tresk::registry::RawValue;
using tresk::registry::ScopedRegistryKey;

namespace {

// The reading buffers, in characters; a longer value counts as missing.
constexpr DWORD kProfileCharacters = 16384;
constexpr DWORD kShortCharacters = 260;

// The extra character leaves room for the terminating null: with a four-byte wchar_t, Bytes(260)
// is 261 * 4 = 1044.
constexpr DWORD Bytes(DWORD characters) { return (characters + 1) * sizeof(wchar_t); }

// REG_SZ as it is, REG_DWORD as decimal text, other types leave `out` alone.
bool ReadProfileString(HKEY root, CString& out, const wchar_t* key, const wchar_t* name) {
    const std::optional<RawValue> value = GetRawValue(root, key, name, Bytes(kProfileCharacters));
    if (!value) {
        out.Empty();
        return false;
    }
    if (value->type == REG_SZ) {
        out = tresk::registry::TextOfData(value->bytes);
    } else if (value->type == REG_DWORD && value->bytes.size() >= sizeof(DWORD)) {
        DWORD number;
        // Copied, as the byte buffer need not be aligned for a DWORD.
        std::memcpy(&number, value->bytes.data(), sizeof(number));
        // The cast turns large numbers negative: 0xFFFFFFFF becomes "-1".
        out.Format(L"%d", static_cast<int>(number));
    }
    // Also reached for a type that was not converted, so true means that the value exists, not
    // that `out` was set.
    return true;
}

// Takes the data as text without checking its type. An empty optional means that no value was
// read, which differs from an empty text; GetProfileStringW falls back only on the former.
std::optional<CString> ReadShortText(HKEY root, const wchar_t* key, const wchar_t* name) {
    const std::optional<RawValue> value = GetRawValue(root, key, name, Bytes(kShortCharacters));
    if (!value) return std::nullopt;
    return tresk::registry::TextOfData(value->bytes);
}

// Copies the machine key's values into the user's new key, in index order,
// leaving out those whose name or data does not fit the copy's buffers.
void CopyMachineValues(HKEY machine, HKEY user) {
    wchar_t name[kShortCharacters + 1];
    char data[Bytes(kShortCharacters)];
    for (DWORD index = 0;; ++index) {
        // RegEnumValueW overwrites both sizes with the lengths it found, so they are reset to the
        // full buffers in each round: the name in characters with its null, the data in bytes.
        DWORD nameSize = kShortCharacters + 1;
        DWORD dataSize = sizeof(data);
        DWORD type = 0;
        const LONG result =
            RegEnumValueW(machine, index, name, &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(data), &dataSize);
        // Goes on to the next index; stopping here would lose the values after an oversized one.
        if (result == ERROR_MORE_DATA) continue;
        if (result != ERROR_SUCCESS) break;
        RegSetValueExW(user, name, 0, type, reinterpret_cast<const BYTE*>(data), dataSize);
    }
}

bool Write(HKEY root, const wchar_t* value, const wchar_t* key, const wchar_t* name) {
    return tresk::registry::WriteText(root, key, name, value);
}

HKEY Root(bool machine) { return machine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER; }

}  // namespace

bool CRegUtil::GetProfileStringCurUser(CString& out, const wchar_t* key, const wchar_t* name) {
    return ReadProfileString(HKEY_CURRENT_USER, out, key, name);
}

bool CRegUtil::GetProfileStringLMachine(CString& out, const wchar_t* key, const wchar_t* name) {
    return ReadProfileString(HKEY_LOCAL_MACHINE, out, key, name);
}

bool CRegUtil::GetProfileStringClassesRoot(CString& out, const wchar_t* key, const wchar_t* name) {
    const std::optional<CString> text = ReadShortText(HKEY_CLASSES_ROOT, key, name);
    out = text ? *text : CString();
    return text.has_value();
}

// `out` keeps its value when nothing is read, so a caller can preset a default. A REG_DWORD works
// too, as it arrives as decimal text.
bool CRegUtil::GetProfileIntCurUser(int& out, const wchar_t* key, const wchar_t* name) {
    CString text;
    if (!GetProfileStringCurUser(text, key, name)) return false;
    out = tresk::numbertext::ToInt(text.View());
    return true;
}

// Looks in the user's key first, then in the machine's, whose value it stores for the user. From
// then on the user's copy wins, and a later change in the machine's hive is not seen here.
bool CRegUtil::GetProfileStringW(CString& out, const wchar_t* key, const wchar_t* name) {
    ScopedRegistryKey user;
    bool created = false;
    // Opened before it is created, to learn whether the key is new: only a new key receives the
    // machine's values as a whole.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ | KEY_WRITE, user.Receive()) != ERROR_SUCCESS) {
        if (RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, user.Receive(),
                            nullptr) != ERROR_SUCCESS) {
            return false;
        }
        created = true;
    }
    // With a new user key, pass 0 finds nothing and copies the machine's values, and pass 1 reads
    // the copy. With an existing key that lacks the value, pass 0 reads the machine's directly and
    // returns. Without a machine key, both passes find nothing and `out` is emptied.
    for (int pass = 0; pass < 2; ++pass) {
        if (const std::optional<CString> text = ReadShortText(user.Get(), nullptr, name)) {
            out = *text;
            return true;
        }
        ScopedRegistryKey machine;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE, machine.Receive()) != ERROR_SUCCESS) continue;
        if (created) {
            // The next pass finds the copied value; one the copy could not
            // take is fetched directly below.
            CopyMachineValues(machine.Get(), user.Get());
            created = false;
            if (ReadShortText(user.Get(), nullptr, name)) continue;
        }
        if (const std::optional<CString> text = ReadShortText(machine.Get(), nullptr, name)) {
            // The result is not checked: the text is returned even when it could not be stored,
            // and the next call falls back again.
            Write(user.Get(), *text, nullptr, name);
            out = *text;
            return true;
        }
    }
    out.Empty();
    return false;
}

bool CRegUtil::WriteProfileStringCurUser(const wchar_t* value, const wchar_t* key, const wchar_t* name) {
    return Write(HKEY_CURRENT_USER, value, key, name);
}

bool CRegUtil::WriteProfileStringW(const wchar_t* value, const wchar_t* key, const wchar_t* name) {
    return Write(HKEY_CURRENT_USER, value, key, name);
}

bool CRegUtil::WriteProfileIntCurUser(int value, const wchar_t* key, const wchar_t* name) {
    return WriteProfileStringW(sformat(L"%d", value), key, name);
}

bool CRegUtil::WriteProfileStringLMachine(const wchar_t* value, const wchar_t* key, const wchar_t* name) {
    return Write(HKEY_LOCAL_MACHINE, value, key, name);
}

bool CRegUtil::DeleteKey(bool machine, const wchar_t* key) {
    return RegDeleteKeyW(Root(machine), key ? key : L"") == ERROR_SUCCESS;
}

bool CRegUtil::DeleteValue(bool machine, const wchar_t* key, const wchar_t* name) {
    ScopedRegistryKey opened;
    // A missing key gives false just as a missing value does, so false does not mean that the
    // value is still there.
    if (RegOpenKeyExW(Root(machine), key, 0, KEY_SET_VALUE, opened.Receive()) != ERROR_SUCCESS) return false;
    return RegDeleteValueW(opened.Get(), name) == ERROR_SUCCESS;
}
