// The registry functions: handles and their rights, the views of the
// predefined roots, and the callers' buffers, over the hives of the store.
#include <tresk/platform/system/registry/RegistryFunctions.h>

#include <algorithm>
#include <cstring>
#include <set>

#include <tresk/platform/system/Environment.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/registry/RegistryHandles.h>
#include <tresk/platform/system/registry/RegistryNames.h>
#include <tresk/platform/system/registry/RegistryValueData.h>

using namespace tresk::registry;

namespace {

// The rights that change a key: all but reading, enumerating and notifying.
constexpr REGSAM kChangingRights = KEY_ALL_ACCESS & ~KEY_READ;
// Callers may pass these flags, but they select nothing here: opening and creating strip them, so
// that a handle's access holds rights alone.
constexpr REGSAM kViewFlags = KEY_WOW64_32KEY | KEY_WOW64_64KEY;

// Null and empty text mean the same to the functions below: the key itself for a path, the default
// value for a name.
std::wstring_view TextOf(const wchar_t* text) { return text ? std::wstring_view(text) : std::wstring_view(); }

// The view of a handle that holds `right`; the error when it does not.
DWORD ViewWithRight(HKEY key, REGSAM right, KeyView& view) {
    // A `right` of 0 checks only that the handle is valid. With several bits, the handle must hold
    // all of them. `view` is assigned on success only.
    std::optional<KeyView> found = ViewOfKey(key);
    if (!found) return ERROR_INVALID_HANDLE;
    if ((found->access & right) != right) return ERROR_ACCESS_DENIED;
    view = std::move(*found);
    return ERROR_SUCCESS;
}

// The one location a change goes to; the error when the view may not change.
DWORD WritableLocation(const KeyView& view, const KeyLocation*& location) {
    // Reads search all the locations of a view, but a change goes to the first one, even when the
    // value read came from a later one.
    if (view.readOnly || view.locations.empty()) return ERROR_ACCESS_DENIED;
    // The pointer refers into `view`, so the caller must keep the view alive and unchanged while
    // it uses the location.
    location = &view.locations.front();
    return ERROR_SUCCESS;
}

// Gives `bytes` into a caller's buffer as the query functions do.
LONG Deliver(std::string_view bytes, DWORD type, DWORD* typeOut, void* data, DWORD* dataSize) {
    // The type is set before the size is checked, so a caller that gets ERROR_MORE_DATA knows it
    // too.
    if (typeOut) *typeOut = type;
    if (!dataSize) return ERROR_SUCCESS;
    const DWORD needed = static_cast<DWORD>(bytes.size());
    // With a wchar_t of four bytes, the text "ab" and its terminator take 12 bytes: a size of 8
    // gives ERROR_MORE_DATA and sets the size to 12, with nothing copied. Null `data` skips this
    // test and just receives the size.
    if (data && *dataSize < needed) {
        *dataSize = needed;
        return ERROR_MORE_DATA;
    }
    if (data && needed) std::memcpy(data, bytes.data(), needed);
    *dataSize = needed;
    return ERROR_SUCCESS;
}

// Copies a name with its terminator into a buffer of `*size` characters.
LONG DeliverName(std::string_view stored, wchar_t* name, DWORD* size) {
    const std::wstring wide = NameFromStore(stored);
    // A name of 5 characters needs room for 6, yet the size given back on success is 5. On
    // ERROR_MORE_DATA neither the buffer nor `*size` is touched.
    if (wide.size() + 1 > *size) return ERROR_MORE_DATA;
    std::wmemcpy(name, wide.c_str(), wide.size() + 1);
    *size = static_cast<DWORD>(wide.size());
    return ERROR_SUCCESS;
}

// The first stored value of that name in the view's locations below `relative`.
DWORD FindValue(const KeyView& view, const std::string& relative, const std::string& folded, StoredValue& value) {
    for (const KeyLocation& location : view.locations) {
        const DWORD error = location.path.empty()
                                ? location.hive->QueryValue(relative, folded, value)
                                : location.hive->QueryValue(JoinKeyPaths(location.path, relative), folded, value);
        // Only a missing key or value moves the search to the next location. A hit hides the later
        // locations, and any other error ends the search instead of being masked by them.
        if (error != ERROR_FILE_NOT_FOUND) return error;
    }
    return ERROR_FILE_NOT_FOUND;
}

// The sub-keys of all the view's locations, each folded name once, in order.
DWORD MergedSubKeys(const KeyView& view, std::vector<StoredKeyName>& names) {
    names.clear();
    for (const KeyLocation& location : view.locations) {
        std::vector<StoredKeyName> found;
        // An error from one location fails the whole merge, so callers must not use `names` after
        // a failure.
        if (const DWORD error = location.hive->SubKeys(location.path, found); error != ERROR_SUCCESS) return error;
        for (StoredKeyName& name : found) {
            const auto same = [&name](const StoredKeyName& other) { return other.folded == name.folded; };
            // The first location that has a key supplies its spelling; later ones with the same
            // folded name are dropped.
            if (std::none_of(names.begin(), names.end(), same)) names.push_back(std::move(name));
        }
    }
    // Sorting by folded name gives each key a fixed index whatever location it came from, which
    // enumeration by index relies on.
    std::sort(names.begin(), names.end(),
              [](const StoredKeyName& a, const StoredKeyName& b) { return a.folded < b.folded; });
    return ERROR_SUCCESS;
}

// The values of all the view's locations, each folded name once: those of the
// first location in their order, then the others' that it lacks.
DWORD MergedValues(const KeyView& view, std::vector<StoredValue>& values) {
    values.clear();
    std::set<std::string> seen;
    for (const KeyLocation& location : view.locations) {
        std::vector<StoredValue> found;
        if (const DWORD error = location.hive->Values(location.path, found); error != ERROR_SUCCESS) return error;
        for (StoredValue& value : found) {
            // `insert` reports false for a folded name already seen, so the value of an earlier
            // location hides the later one, as in FindValue. The list is not sorted: it keeps the
            // order in which the hives give the values.
            if (seen.insert(value.folded).second) values.push_back(std::move(value));
        }
    }
    return ERROR_SUCCESS;
}

// The type RegGetValueW reports: REG_EXPAND_SZ data is expanded into REG_SZ
// unless RRF_NOEXPAND is given.
DWORD GivenType(DWORD type, DWORD flags) { return type == REG_EXPAND_SZ && !(flags & RRF_NOEXPAND) ? REG_SZ : type; }

// Text data as RegGetValueW gives it: expanded when its type changed, and
// terminated (twice for a list).
std::wstring GivenText(const StoredValue& value, DWORD givenType) {
    std::wstring text = TextFromStore(value.data);
    // The types differ only when GivenType turned REG_EXPAND_SZ into REG_SZ, so this is the one
    // case that is expanded.
    if (givenType != value.type) text = tresk::environment::Expand(text.c_str());
    const std::size_t terminators = givenType == REG_MULTI_SZ ? 2 : 1;
    // Counts the terminators already at the end and adds those lacking. The list "a\0b\0" has size
    // 4 and its last character at 2, so 4 - 2 - 1 = 1 is present and one is added. Text that is
    // empty or all terminators has no last character; its whole size counts, so an empty list
    // receives two.
    const std::size_t lastCharacter = text.find_last_not_of(L'\0');
    const std::size_t present = lastCharacter == std::wstring::npos ? text.size() : text.size() - lastCharacter - 1;
    if (present < terminators) text.append(terminators - present, L'\0');
    return text;
}

// The view borrows the text's memory, so the text must outlive its use.
std::string_view BytesOf(const std::wstring& text) {
    return std::string_view(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

// The RRF_RT_... flag that accepts a value type; types without one are
// accepted only by RRF_RT_ANY.
DWORD AcceptingFlag(DWORD type) {
    switch (type) {
    case REG_NONE: return RRF_RT_REG_NONE;
    case REG_SZ: return RRF_RT_REG_SZ;
    case REG_EXPAND_SZ: return RRF_RT_REG_EXPAND_SZ;
    case REG_BINARY: return RRF_RT_REG_BINARY;
    case REG_DWORD: return RRF_RT_REG_DWORD;
    case REG_MULTI_SZ: return RRF_RT_REG_MULTI_SZ;
    case REG_QWORD: return RRF_RT_REG_QWORD;
    default: return RRF_RT_ANY;
    }
}

// The common path of RegSetValueExW and RegSetKeyValueW. It checks the handle, its right, the
// target location and the data, in that order, before the hive is touched. `mayCreate` tells
// whether a missing key may be created.
LONG SetValue(HKEY key, const wchar_t* subKey, const wchar_t* name, DWORD type, const void* data, DWORD dataSize,
              bool mayCreate) {
    KeyView view;
    if (const DWORD error = ViewWithRight(key, KEY_SET_VALUE, view); error != ERROR_SUCCESS) return error;
    const KeyLocation* location;
    if (const DWORD error = WritableLocation(view, location); error != ERROR_SUCCESS) return error;
    // Null data with size 0 passes this check; null with any other size would be read through.
    if (!data && dataSize != 0) return ERROR_INVALID_PARAMETER;
    const std::optional<std::string> stored = StoredData(type, static_cast<const BYTE*>(data), dataSize);
    if (!stored) return ERROR_INVALID_PARAMETER;
    // The name is kept in two forms: the stored spelling, which enumeration gives back, and the
    // folded one, by which look-ups match regardless of case.
    const StoredValue value{StoredName(TextOf(name)), FoldedName(TextOf(name)), type, *stored};
    // Creating also needs KEY_CREATE_SUB_KEY on the handle. Without it the hive is told not to
    // create, so the right to set values alone does not let a caller add keys.
    const bool create = mayCreate && (view.access & KEY_CREATE_SUB_KEY) != 0;
    const DWORD error = location->hive->SetValue(location->path, ParseKeyPath(TextOf(subKey)), create, value);
    // The handle's own key went away since it was opened.
    if (error == ERROR_FILE_NOT_FOUND && !mayCreate) return ERROR_KEY_DELETED;
    return error;
}

}  // namespace

// The new handle gathers every location of the parent's view in which the sub-key exists, in the
// same order, so the precedence between locations carries over. It fails with ERROR_FILE_NOT_FOUND
// when no location has the key.
LONG RegOpenKeyExW(HKEY key, const wchar_t* subKey, DWORD, REGSAM access, PHKEY result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    access &= ~kViewFlags;
    KeyView view;
    // Opening asks for no particular right of the parent handle, only that it is valid.
    if (const DWORD error = ViewWithRight(key, 0, view); error != ERROR_SUCCESS) return error;
    const bool changing = (access & kChangingRights) != 0;
    if (changing && view.readOnly) return ERROR_ACCESS_DENIED;
    const std::string relative = FoldedKeyPath(TextOf(subKey));
    // The new handle gets the access asked for, not the parent's, but a read-only view stays
    // read-only however deep the path goes.
    KeyView opened{{}, access, view.readOnly};
    for (const KeyLocation& location : view.locations) {
        const std::string path = JoinKeyPaths(location.path, relative);
        // An empty path reopens the handle's own key with new rights and keeps all its locations
        // without looking them up.
        const DWORD error = relative.empty() ? ERROR_SUCCESS : location.hive->FindKey(path);
        if (error == ERROR_SUCCESS) {
            opened.locations.push_back({location.hive, path});
        } else if (error != ERROR_FILE_NOT_FOUND) {
            return error;
        }
    }
    if (opened.locations.empty()) return ERROR_FILE_NOT_FOUND;
    // Changes go to the front location, so its hive decides. When only the second location of the
    // parent has the key, that one is now the front and must be writable.
    if (changing && !opened.locations.front().hive->IsWritable()) return ERROR_ACCESS_DENIED;
    *result = AddOpenKey(std::move(opened));
    return ERROR_SUCCESS;
}

// Unlike opening, this works on the first location alone: the key is looked up and created there,
// and the new handle sees that location only, even if others hold a key of the same path.
LONG RegCreateKeyExW(HKEY key, const wchar_t* subKey, DWORD, wchar_t*, DWORD, REGSAM access, const SECURITY_ATTRIBUTES*,
                     PHKEY result, DWORD* disposition) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = nullptr;
    access &= ~kViewFlags;
    KeyView view;
    if (const DWORD error = ViewWithRight(key, 0, view); error != ERROR_SUCCESS) return error;
    const KeyLocation* location;
    if (const DWORD error = WritableLocation(view, location); error != ERROR_SUCCESS) return error;
    // The parsed path carries the names as written, used when keys are created, and the folded
    // path, used for finding them.
    const KeyPath relative = ParseKeyPath(TextOf(subKey));
    const std::string path = JoinKeyPaths(location->path, relative.folded);
    bool created = false;
    DWORD error = relative.names.empty() ? ERROR_SUCCESS : location->hive->FindKey(path);
    if (error == ERROR_FILE_NOT_FOUND) {
        // The right to create is asked for only once the key turns out to be missing; an existing
        // key opens without it.
        if ((view.access & KEY_CREATE_SUB_KEY) == 0) return ERROR_ACCESS_DENIED;
        error = location->hive->CreateKey(location->path, relative, created);
        // Missing keys along the path would be created, so a "not found" here means that the
        // handle's own key is gone.
        if (error == ERROR_FILE_NOT_FOUND) error = ERROR_KEY_DELETED;
    } else if (error == ERROR_SUCCESS && (access & kChangingRights) && !location->hive->IsWritable()) {
        error = ERROR_ACCESS_DENIED;
    }
    if (error != ERROR_SUCCESS) return error;
    // The answer follows what CreateKey reports and not the earlier failed look-up, as another
    // program sharing the hive may act between the two calls.
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = AddOpenKey(KeyView{{{location->hive, path}}, access, false});
    return ERROR_SUCCESS;
}

LONG RegCloseKey(HKEY key) {
    // A predefined root is not in the table of opened keys, so removal fails for it. The view
    // look-up then tells a root, which succeeds, from a handle that names nothing.
    if (RemoveOpenKey(key)) return ERROR_SUCCESS;
    return ViewOfKey(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LONG RegQueryValueExW(HKEY key, const wchar_t* name, DWORD*, DWORD* type, BYTE* data, DWORD* dataSize) {
    // Without a size there is no bound for the copy, so a buffer alone is refused.
    if (data && !dataSize) return ERROR_INVALID_PARAMETER;
    KeyView view;
    if (const DWORD error = ViewWithRight(key, KEY_QUERY_VALUE, view); error != ERROR_SUCCESS) return error;
    StoredValue value;
    // The empty relative path looks for the value in the handle's own key.
    if (const DWORD error = FindValue(view, "", FoldedName(TextOf(name)), value); error != ERROR_SUCCESS) return error;
    // CallerData turns the stored form into the one callers see, so the size is measured on the
    // converted data.
    return Deliver(CallerData(value.type, value.data), value.type, type, data, dataSize);
}

LONG RegGetValueW(HKEY key, const wchar_t* subKey, const wchar_t* name, DWORD flags, DWORD* type, void* data,
                  DWORD* dataSize) {
    // At least one accepted type must be named, or no value could ever match.
    if ((flags & RRF_RT_ANY) == 0 || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
    const std::string relative = FoldedKeyPath(TextOf(subKey));
    KeyView view;
    // Reading the handle's own key needs KEY_QUERY_VALUE on it. With a sub-key the handle is only
    // the starting point of the path, so a valid one is enough.
    const REGSAM right = relative.empty() ? KEY_QUERY_VALUE : 0;
    if (const DWORD error = ViewWithRight(key, right, view); error != ERROR_SUCCESS) return error;
    StoredValue value;
    if (const DWORD error = FindValue(view, relative, FoldedName(TextOf(name)), value); error != ERROR_SUCCESS) {
        return error;
    }
    const DWORD givenType = GivenType(value.type, flags);
    // The test uses the type given, not the stored one: a REG_EXPAND_SZ value needs RRF_RT_REG_SZ,
    // unless RRF_NOEXPAND is set, when it needs RRF_RT_REG_EXPAND_SZ. The whole flag is compared
    // because AcceptingFlag may return RRF_RT_ANY, which has several bits, and one shared bit must
    // not be enough.
    if ((flags & AcceptingFlag(givenType)) != AcceptingFlag(givenType)) return ERROR_UNSUPPORTED_TYPE;
    if (!IsTextType(givenType)) return Deliver(value.data, givenType, type, data, dataSize);
    // The temporary text lives until the end of this full expression, so the view from BytesOf
    // stays valid while Deliver copies. Storing that view in a variable first would leave it
    // dangling.
    return Deliver(BytesOf(GivenText(value, givenType)), givenType, type, data, dataSize);
}

LONG RegSetValueExW(HKEY key, const wchar_t* name, DWORD, DWORD type, const BYTE* data, DWORD dataSize) {
    // The null path means the handle's own key, which must still exist: if it was deleted
    // meanwhile, the result is ERROR_KEY_DELETED and the key is not created again.
    return SetValue(key, nullptr, name, type, data, dataSize, false);
}

LONG RegSetKeyValueW(HKEY key, const wchar_t* subKey, const wchar_t* name, DWORD type, const void* data,
                     DWORD dataSize) {
    return SetValue(key, subKey, name, type, data, dataSize, true);
}

LONG RegDeleteValueW(HKEY key, const wchar_t* name) {
    KeyView view;
    if (const DWORD error = ViewWithRight(key, KEY_SET_VALUE, view); error != ERROR_SUCCESS) return error;
    const KeyLocation* location;
    if (const DWORD error = WritableLocation(view, location); error != ERROR_SUCCESS) return error;
    // Only the first location loses the value. If a later location of the view has one of the same
    // name, reads find that one from then on.
    return location->hive->DeleteValue(location->path, FoldedName(TextOf(name)));
}

LONG RegDeleteKeyW(HKEY key, const wchar_t* subKey) {
    // An empty path deletes the handle's own key, so null is refused instead of being taken as
    // empty, as the other functions do.
    if (!subKey) return ERROR_INVALID_PARAMETER;
    KeyView view;
    if (const DWORD error = ViewWithRight(key, 0, view); error != ERROR_SUCCESS) return error;
    const KeyLocation* location;
    if (const DWORD error = WritableLocation(view, location); error != ERROR_SUCCESS) return error;
    return location->hive->DeleteKey(JoinKeyPaths(location->path, ParseKeyPath(subKey).folded));
}

LONG RegEnumKeyExW(HKEY key, DWORD index, wchar_t* name, DWORD* nameSize, DWORD*, wchar_t* keyClass,
                   DWORD* classSize, FILETIME* lastWriteTime) {
    if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
    KeyView view;
    if (const DWORD error = ViewWithRight(key, KEY_ENUMERATE_SUB_KEYS, view); error != ERROR_SUCCESS) return error;
    std::vector<StoredKeyName> names;
    // The merged list is built anew on every call, so an index holds only while the keys stay the
    // same. A caller that deletes as it enumerates should go from the last index down, or the keys
    // after a deleted one move up and are skipped.
    if (const DWORD error = MergedSubKeys(view, names); error != ERROR_SUCCESS) return error;
    if (index >= names.size()) return ERROR_NO_MORE_ITEMS;
    if (const LONG error = DeliverName(names[index].name, name, nameSize); error != ERROR_SUCCESS) return error;
    // The class text is terminated only when its buffer has room for at least one character.
    if (keyClass && classSize && *classSize > 0) keyClass[0] = L'\0';
    if (classSize) *classSize = 0;
    if (lastWriteTime) *lastWriteTime = FILETIME{};
    return ERROR_SUCCESS;
}

LONG RegEnumValueW(HKEY key, DWORD index, wchar_t* name, DWORD* nameSize, DWORD*, DWORD* type, BYTE* data,
                   DWORD* dataSize) {
    if (!name || !nameSize || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
    KeyView view;
    if (const DWORD error = ViewWithRight(key, KEY_QUERY_VALUE, view); error != ERROR_SUCCESS) return error;
    StoredValue value;
    // With one location the hive can fetch the value by its index, without loading all the others.
    // Several locations must be merged first, since hidden duplicates shift the indexes.
    if (view.locations.size() == 1) {
        const KeyLocation& location = view.locations.front();
        const DWORD error = location.hive->ValueAt(location.path, index, value);
        // The hive's "not found" marks the end of the enumeration, so it is translated for callers
        // that loop until ERROR_NO_MORE_ITEMS.
        if (error != ERROR_SUCCESS) return error == ERROR_FILE_NOT_FOUND ? ERROR_NO_MORE_ITEMS : error;
    } else {
        std::vector<StoredValue> values;
        if (const DWORD error = MergedValues(view, values); error != ERROR_SUCCESS) return error;
        if (index >= values.size()) return ERROR_NO_MORE_ITEMS;
        value = std::move(values[index]);
    }
    // The name is delivered before the data. If the data then does not fit, `*nameSize` already
    // holds the name's length, so a caller must set it back to the buffer's size before trying
    // again.
    if (const LONG error = DeliverName(value.name, name, nameSize); error != ERROR_SUCCESS) return error;
    return Deliver(CallerData(value.type, value.data), value.type, type, data, dataSize);
}

LONG RegQueryInfoKeyW(HKEY key, wchar_t* keyClass, DWORD* classSize, DWORD*, DWORD* subKeys, DWORD* maxSubKeyLength,
                      DWORD* maxClassLength, DWORD* values, DWORD* maxValueNameLength, DWORD* maxValueLength,
                      DWORD* securityDescriptorSize, FILETIME* lastWriteTime) {
    KeyView view;
    // KEY_QUERY_VALUE alone is asked for, although the sub-keys are counted as well.
    if (const DWORD error = ViewWithRight(key, KEY_QUERY_VALUE, view); error != ERROR_SUCCESS) return error;
    std::vector<StoredKeyName> names;
    std::vector<StoredValue> found;
    if (const DWORD error = MergedSubKeys(view, names); error != ERROR_SUCCESS) return error;
    if (const DWORD error = MergedValues(view, found); error != ERROR_SUCCESS) return error;
    DWORD longestKey = 0, longestName = 0, longestData = 0;
    for (const StoredKeyName& name : names) {
        // Lengths are measured on the converted names, in the units the enumeration functions
        // deliver. A longest name of 5 therefore calls for a buffer of 6 characters.
        longestKey = std::max(longestKey, static_cast<DWORD>(NameFromStore(name.name).size()));
    }
    for (const StoredValue& value : found) {
        longestName = std::max(longestName, static_cast<DWORD>(NameFromStore(value.name).size()));
        // This is the size RegQueryValueExW and RegEnumValueW report. RegGetValueW may need more,
        // as it expands text and adds terminators.
        longestData = std::max(longestData, static_cast<DWORD>(CallerData(value.type, value.data).size()));
    }
    if (keyClass && classSize && *classSize > 0) keyClass[0] = L'\0';
    if (classSize) *classSize = 0;
    // Each output is optional, and none is written until both merges have succeeded.
    if (subKeys) *subKeys = static_cast<DWORD>(names.size());
    if (maxSubKeyLength) *maxSubKeyLength = longestKey;
    if (maxClassLength) *maxClassLength = 0;
    if (values) *values = static_cast<DWORD>(found.size());
    if (maxValueNameLength) *maxValueNameLength = longestName;
    if (maxValueLength) *maxValueLength = longestData;
    if (securityDescriptorSize) *securityDescriptorSize = 0;
    if (lastWriteTime) *lastWriteTime = FILETIME{};
    return ERROR_SUCCESS;
}
