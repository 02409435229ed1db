// CRegUtil: the application's and the company's keys below HKEY_CURRENT_USER
// with their sections and values.
#include <tresk/core/registry/RegUtil.h>

#include <string>

#include <tresk/core/registry/RegistryUtils.h>
#include <tresk/core/registry/RegistryValueReading.h>
#include <tresk/core/registry/ScopedRegistryKey.h>
#include <tresk/platform/system/LastError.h>
#include <tresk/platform/system/registry/RegistryFunctions.h>

using tresk::registry::ScopedRegistryKey;

namespace {

// Read and write access, as the framework's profile functions ask for.
constexpr REGSAM kReadWrite = KEY_READ | KEY_WRITE;

// The key is opened when it exists and created otherwise. The return code is dropped: callers test
// the holder, which stays empty on failure.
ScopedRegistryKey OpenOrCreate(HKEY parent, const wchar_t* name) {
    ScopedRegistryKey key;
    RegCreateKeyExW(parent, name, 0, nullptr, 0, kReadWrite, nullptr, key.Receive(), nullptr);
    return key;
}

// "Software\<company>" and, with `application`, the application's key below
// it. The user's hive has no "Software" key until something is stored there,
// so it is created like the others.
HKEY OpenCompanyKey(bool application) {
    // The holders close the keys on the way down when the function returns; the one released is
    // left open for the caller. A registry handle stays usable after the handle of its parent key
    // is closed.
    const ScopedRegistryKey software = OpenOrCreate(HKEY_CURRENT_USER, L"Software");
    if (!software) return nullptr;
    ScopedRegistryKey company = OpenOrCreate(software.Get(), CRegUtil::getRegCompany());
    if (!company || !application) return company.Release();
    return OpenOrCreate(company.Get(), CRegUtil::getRegApplikation()).Release();
}

// Takes over `base` and closes it on every path, so callers can pass a freshly opened key straight
// in. A null `base` gives null, which lets a failure further up pass through.
HKEY OpenSection(HKEY base, const wchar_t* section) {
    const ScopedRegistryKey owner(base);
    if (!owner) return nullptr;
    return OpenOrCreate(owner.Get(), section).Release();
}

// Takes over the key and closes it. The value's type is not asked for, so up to 4 bytes of any
// type count as the number. Longer data makes the query fail and gives the default. Shorter data
// fills the low bytes of the zeroed `value`: a single byte 5 reads as 5 on a little-endian
// machine.
unsigned int ReadNumber(HKEY sectionKey, const wchar_t* name, int defaultValue) {
    const ScopedRegistryKey section(sectionKey);
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (!section || RegQueryValueExW(section.Get(), name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) !=
                        ERROR_SUCCESS) {
        // A negative default comes back as its unsigned pattern, so -1 is 4294967295 until the
        // caller converts it to int.
        return static_cast<unsigned int>(defaultValue);
    }
    return value;
}

// Takes over the key like ReadNumber. The type is not looked at either; the bytes are read as text
// whatever they were stored as.
CString ReadText(HKEY sectionKey, const wchar_t* name, const wchar_t* defaultValue) {
    const ScopedRegistryKey section(sectionKey);
    const std::optional<tresk::registry::RawValue> value =
        section ? tresk::registry::QueryRawValue(section.Get(), name) : std::nullopt;
    return value ? tresk::registry::TextOfData(value->bytes) : CString(defaultValue);
}

// Takes over the key. A negative number is stored as its 32-bit pattern, which ReadNumber gives
// back unchanged: -1 is written as 0xFFFFFFFF.
bool WriteNumber(HKEY sectionKey, const wchar_t* name, int value) {
    const ScopedRegistryKey section(sectionKey);
    const DWORD number = static_cast<DWORD>(value);
    return section && RegSetValueExW(section.Get(), name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                                     sizeof(number)) == ERROR_SUCCESS;
}

// A null name deletes the section with everything below it, a null value the value.
bool WriteText(HKEY ownerKey, const wchar_t* section, const wchar_t* name, const wchar_t* value) {
    const ScopedRegistryKey owner(ownerKey);
    if (!owner) return false;
    // Tested before the section is opened, as opening would create the very key that is to go. A
    // null section is refused, so this path does not reach the owner's key itself.
    if (!name) return section && RegistryUtils::DeleteKeyRecursive(owner.Get(), section);
    const ScopedRegistryKey sectionKey = OpenOrCreate(owner.Get(), section);
    if (!sectionKey) return false;
    // Deleting a value that is not there gives false, and by then the section has been created if
    // it was missing.
    if (!value) return RegDeleteValueW(sectionKey.Get(), name) == ERROR_SUCCESS;
    const std::string data = tresk::registry::TextData(value);
    return RegSetValueExW(sectionKey.Get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.data()),
                          static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

}  // namespace

HKEY CRegUtil::getAppRegistryKey() { return OpenCompanyKey(true); }

// The application's key is handed over to OpenSection, which closes it; the section's key is the
// one left for the caller to close.
HKEY CRegUtil::getAppSectionKey(const wchar_t* section) { return OpenSection(getAppRegistryKey(), section); }

unsigned int CRegUtil::getAppProfileInt(const wchar_t* section, const wchar_t* name, int defaultValue) {
    // If a key on the way cannot be opened, null travels down to ReadNumber and the default comes
    // back. Opening creates what is missing, so even a read leaves an empty section behind.
    return ReadNumber(getAppSectionKey(section), name, defaultValue);
}

CString CRegUtil::getAppProfileString(const wchar_t* section, const wchar_t* name, const wchar_t* defaultValue) {
    return ReadText(getAppSectionKey(section), name, defaultValue);
}

bool CRegUtil::setAppProfileInt(const wchar_t* section, const wchar_t* name, int value) {
    return WriteNumber(getAppSectionKey(section), name, value);
}

bool CRegUtil::setAppProfileString(const wchar_t* section, const wchar_t* name, const wchar_t* value) {
    // The application's key is passed rather than the section's, because WriteText may have to
    // delete the section from above.
    return WriteText(getAppRegistryKey(), section, name, value);
}

HKEY CRegUtil::getRegCompanyRegistryKey() { return OpenCompanyKey(false); }

HKEY CRegUtil::getRegCompanySectionKey(const wchar_t* section) {
    // Company sections lie beside the application keys below "Software\<company>". A section named
    // like an application therefore opens that application's own key.
    return OpenSection(getRegCompanyRegistryKey(), section);
}

unsigned int CRegUtil::getRegCompanyProfileInt(const wchar_t* section, const wchar_t* name, int defaultValue) {
    return ReadNumber(getRegCompanySectionKey(section), name, defaultValue);
}

CString CRegUtil::getRegCompanyProfileString(const wchar_t* section, const wchar_t* name,
                                             const wchar_t* defaultValue) {
    return ReadText(getRegCompanySectionKey(section), name, defaultValue);
}

bool CRegUtil::setRegCompanyProfileInt(const wchar_t* section, const wchar_t* name, int value) {
    return WriteNumber(getRegCompanySectionKey(section), name, value);
}

bool CRegUtil::setRegCompanyProfileString(const wchar_t* section, const wchar_t* name, const wchar_t* value) {
    // With a null name and a section named like an application, this deletes all of that
    // application's settings.
    return WriteText(getRegCompanyRegistryKey(), section, name, value);
}
