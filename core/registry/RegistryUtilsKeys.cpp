// RegistryUtils: keys (existence, creation, enumeration, recursive deletion
// and copying) and long names.
#include <tresk/core/registry/RegistryUtils.h>

#include <string>

#include <tresk/core/registry/ScopedRegistryKey.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/registry/RegistryFunctions.h>

using tresk::registry::ScopedRegistryKey;

namespace {

// Opens registry keys by root and path and creates, lists, deletes or copies them, and translates
// between a root handle with a path and one long text. The listing functions open the key, take
// its counts and longest lengths once, and size a single buffer from them for the whole
// enumeration. Recursive deletion builds on that listing, while copying walks source and target
// through opened handles. Opened keys sit in scoped owners, so early returns close them too.
struct RootName {
    HKEY root;
    const wchar_t* name;
};

const RootName kRootNames[] = {
    {HKEY_CLASSES_ROOT, L"HKEY_CLASSES_ROOT"},     {HKEY_CURRENT_USER, L"HKEY_CURRENT_USER"},
    {HKEY_LOCAL_MACHINE, L"HKEY_LOCAL_MACHINE"},   {HKEY_USERS, L"HKEY_USERS"},
    {HKEY_CURRENT_CONFIG, L"HKEY_CURRENT_CONFIG"},
};

// A snapshot taken before an enumeration: the counts bound the loops and the longest lengths size
// the buffers. Name lengths are in characters without the terminator, hence the `+ 1` wherever a
// name buffer is made; `longestValue` is in bytes.
struct KeyCounts {
    DWORD subKeys = 0;
    DWORD longestSubKey = 0;
    DWORD values = 0;
    DWORD longestValueName = 0;
    DWORD longestValue = 0;
};

bool QueryCounts(HKEY key, KeyCounts& counts) {
    return RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &counts.subKeys, &counts.longestSubKey, nullptr,
                            &counts.values, &counts.longestValueName, &counts.longestValue, nullptr,
                            nullptr) == ERROR_SUCCESS;
}

// The names of an opened key's sub-keys or values, by index; names that
// cannot be read are left out.
template <typename Read>
void ReadNames(DWORD count, DWORD longest, CArray<CString, const CString&>& names, Read read) {
    names.RemoveAll();
    std::wstring buffer(longest + 1, L'\0');
    for (DWORD index = 0; index < count; ++index) {
        // The call takes the buffer's capacity in `size` and puts the name's length there, so it
        // is set again on each pass. With a longest name of 8, the capacity is 9, and reading
        // "App" leaves 3; without the reset the next name would have to fit into 3.
        DWORD size = longest + 1;
        if (read(index, buffer.data(), &size) == ERROR_SUCCESS) names.Add(CString(buffer.data(), static_cast<int>(size)));
    }
}

// Copies the values of an opened key into another, in index order.
bool CopyValues(HKEY source, HKEY target, const KeyCounts& counts) {
    std::wstring name(counts.longestValueName + 1, L'\0');
    std::string data(counts.longestValue, '\0');
    for (DWORD index = 0; index < counts.values; ++index) {
        // Both sizes are overwritten by the enumeration with what it read, so they return to full
        // capacity for the next value. `dataSize` then passes the exact byte count on to the
        // write, and `type` goes across unchanged.
        DWORD nameSize = counts.longestValueName + 1;
        DWORD dataSize = counts.longestValue;
        DWORD type = 0;
        if (RegEnumValueW(source, index, name.data(), &nameSize, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                          &dataSize) != ERROR_SUCCESS ||
            RegSetValueExW(target, name.c_str(), 0, type, reinterpret_cast<const BYTE*>(data.data()), dataSize) !=
                ERROR_SUCCESS) {
            // The first failure ends the copy; values written before it stay in the target.
            return false;
        }
    }
    return true;
}

}  // namespace

namespace RegistryUtils {

// The match is case-sensitive and needs a backslash on both sides: `Software\Wow6432Node\App`
// selects the 32-bit view, while `Software\Wow6432Node` and a null key select the 64-bit one.
REGSAM GetViewFlag(const wchar_t* key) {
    return key && std::wstring_view(key).find(L"\\Wow6432Node\\") != std::wstring_view::npos ? KEY_WOW64_32KEY
                                                                                             : KEY_WOW64_64KEY;
}

// Absence is concluded from the not-found result alone. A key that exists but refuses access
// therefore counts as existing.
bool KeyExists(HKEY root, const wchar_t* key) {
    ScopedRegistryKey opened;
    return RegOpenKeyExW(root, key, 0, KEY_READ | GetViewFlag(key), opened.Receive()) != ERROR_FILE_NOT_FOUND;
}

// Succeeds for a key that is already there as well, since the call then opens it. The handle is
// closed on return.
bool CreateKey(HKEY root, const wchar_t* key) {
    ScopedRegistryKey created;
    return RegCreateKeyExW(root, key, 0, nullptr, 0, KEY_CREATE_SUB_KEY | GetViewFlag(key), nullptr,
                           created.Receive(), nullptr) == ERROR_SUCCESS;
}

bool DeleteKeyRecursive(HKEY root, const wchar_t* key) {
    // A key of no name is the root itself: deleting it would take every key
    // below the root with it.
    if (!key || std::wstring_view(key).find_first_not_of(L"\\/") == std::wstring_view::npos) return false;
    CArray<CString, const CString&> names;
    if (EnumSubkeys(root, key, names)) {
        for (INT_PTR index = 0; index < names.GetSize(); ++index) {
            // The names were all collected before the first deletion, so removing keys cannot
            // shift an enumeration in progress. The child's result is ignored here: a sub-key that
            // survives makes the deletion of its parent below fail, and that carries the failure
            // up to the caller.
            DeleteKeyRecursive(root, CString(key) + L'\\' + names[index]);
        }
    }
    return RegDeleteKeyW(root, key ? key : L"") == ERROR_SUCCESS;
}

bool EnumSubkeys(HKEY root, const wchar_t* key, CArray<CString, const CString&>& names) {
    ScopedRegistryKey opened;
    KeyCounts counts;
    // `names` is cleared in `ReadNames`, after the key was opened and counted, so a false return
    // leaves the caller's array as it was.
    if (RegOpenKeyExW(root, key, 0, KEY_READ | GetViewFlag(key), opened.Receive()) != ERROR_SUCCESS ||
        !QueryCounts(opened.Get(), counts)) {
        return false;
    }
    ReadNames(counts.subKeys, counts.longestSubKey, names, [&opened](DWORD index, wchar_t* name, DWORD* size) {
        return RegEnumKeyExW(opened.Get(), index, name, size, nullptr, nullptr, nullptr, nullptr);
    });
    return true;
}

bool EnumValues(HKEY root, const wchar_t* key, CArray<CString, const CString&>& names) {
    ScopedRegistryKey opened;
    KeyCounts counts;
    if (RegOpenKeyExW(root, key, 0, KEY_READ, opened.Receive()) != ERROR_SUCCESS ||
        !QueryCounts(opened.Get(), counts)) {
        return false;
    }
    ReadNames(counts.values, counts.longestValueName, names, [&opened](DWORD index, wchar_t* name, DWORD* size) {
        return RegEnumValueW(opened.Get(), index, name, size, nullptr, nullptr, nullptr, nullptr);
    });
    return true;
}

// Merges rather than replaces: values and sub-keys that exist in the target alone are kept, and
// values of the same name are overwritten. There is no rollback, so false can leave a partly
// filled target.
bool CopyKey(HKEY sourceRoot, const wchar_t* sourceKey, HKEY targetRoot, const wchar_t* targetKey) {
    ScopedRegistryKey target;
    ScopedRegistryKey source;
    KeyCounts counts;
    // The target is created before the source is opened, so it exists afterwards even when the
    // source is missing.
    if (RegCreateKeyExW(targetRoot, targetKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, target.Receive(), nullptr) !=
            ERROR_SUCCESS ||
        RegOpenKeyExW(sourceRoot, sourceKey, 0, KEY_READ, source.Receive()) != ERROR_SUCCESS ||
        !QueryCounts(source.Get(), counts) || !CopyValues(source.Get(), target.Get(), counts)) {
        return false;
    }
    std::wstring name(counts.longestSubKey + 1, L'\0');
    for (DWORD index = 0; index < counts.subKeys; ++index) {
        DWORD size = counts.longestSubKey + 1;
        if (RegEnumKeyExW(source.Get(), index, name.data(), &size, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS ||
            !CopyKey(source.Get(), name.c_str(), target.Get(), name.c_str())) {
            // The recursion uses the two opened keys as roots and the child's name as the path on
            // both sides, so no full paths are built.
            return false;
        }
    }
    return true;
}

bool MakeLongName(HKEY root, const wchar_t* key, CString& longName) {
    for (const RootName& known : kRootNames) {
        // Roots are compared by handle value, so a key opened by the caller gives false and leaves
        // `longName` alone.
        if (known.root != root) continue;
        // The backslash is written even without a key: HKEY_USERS and null give `HKEY_USERS\`,
        // which `ParseLongName` turns back into that root and an empty key.
        longName.Format(L"%s\\%s", known.name, key ? key : L"");
        return true;
    }
    return false;
}

bool ParseLongName(const wchar_t* longName, HKEY& root, CString& key) {
    if (!longName || !longName[0]) return false;
    const std::wstring_view text(longName);
    const std::size_t separator = text.find(L'\\');
    // For `HKEY_USERS\A\B` the separator is at 10, giving the root name `HKEY_USERS` and the key
    // `A\B`. Without a backslash the separator is `npos`, and the whole text is taken as the root
    // name.
    const std::wstring_view rootName = text.substr(0, separator);
    for (const RootName& known : kRootNames) {
        // The comparison is exact, including case, so short forms such as `HKCU` are not
        // recognised.
        if (rootName != known.name) continue;
        root = known.root;
        key = separator == std::wstring_view::npos ? CString() : CString(text.substr(separator + 1));
        return true;
    }
    return false;
}

}  // namespace RegistryUtils
