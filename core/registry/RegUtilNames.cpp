// CRegUtil: the process's registry company and application, the
// application's registry path and the environment key names built on them.
#include <tresk/core/registry/RegUtil.h>

#include <mutex>

#include <tresk/core/registry/RegistryKeyPaths.h>
#include <tresk/core/strings/StrUtil.h>
#include <tresk/platform/base/Characters.h>

namespace {

// Also names the key of getEnvKeyName(false), whatever company the host has set.
constexpr const wchar_t* kDefaultCompany = L"Kovena GmbH";

// Set once at start-up by the host; guarded, as any thread may read them.
struct RegistryNames {
    // Guards the three fields below. It is not recursive, so a method holding it must not call
    // another that locks it.
    std::mutex lock;
    CString company;
    CString application;
    CDirPath applicationPath;
};

// Built on the first call, so it can be used before main runs, and set up only once even when
// threads race.
RegistryNames& Names() {
    static RegistryNames names;
    return names;
}

// The company, set to the default first when it is still empty.
CString CompanyOrDefault() {
    RegistryNames& names = Names();
    const std::lock_guard guard(names.lock);
    // The default is stored, not just returned: with no company set, getRegCompany gives an empty
    // text before the first environment key name is built and the default afterwards.
    if (names.company.IsEmpty()) names.company = kDefaultCompany;
    return names.company;
}

}  // namespace

void CRegUtil::setRegistryKey(const wchar_t* company, const wchar_t* application) {
    RegistryNames& names = Names();
    const std::lock_guard guard(names.lock);
    if (company) names.company = company;
    if (application) names.application = application;
    // Without both names the previous path stays. With both it is rebuilt from scratch, which
    // drops a sub-path added earlier.
    if (!names.company.IsEmpty() && !names.application.IsEmpty()) {
        names.applicationPath.Format(L"Software\\%s\\%s\\", names.company, names.application);
    }
}

void CRegUtil::setRegistryKey(const CString& company, const CString& application, const CString& subPath) {
    // Must run before the lock below is taken, as it locks the same mutex itself.
    setRegistryKey(company.GetString(), application.GetString());
    if (subPath.IsEmpty()) return;
    RegistryNames& names = Names();
    const std::lock_guard guard(names.lock);
    names.applicationPath = tresk::registry::AppendKeyPath(names.applicationPath, subPath);
}

CString CRegUtil::getRegCompany() {
    RegistryNames& names = Names();
    const std::lock_guard guard(names.lock);
    return names.company;
}

CString CRegUtil::getRegCompany(bool shortForm) {
    if (!shortForm) return getRegCompany();
    CString word = kovStrUtil::GetSubStr(getRegCompany(), 1, L' ');
    word.Replace(L"Kovena", L"KOVENA");
    return word;
}

CString CRegUtil::getRegApplikation() {
    RegistryNames& names = Names();
    const std::lock_guard guard(names.lock);
    return names.application;
}

CDirPath CRegUtil::getAppRegPath() {
    RegistryNames& names = Names();
    const std::lock_guard guard(names.lock);
    return names.applicationPath;
}

CDirPath CRegUtil::getAppModuleRegPath(const wchar_t* module) {
    const CDirPath path = getAppRegPath();
    if (!module) return path;
    // Trailing digits are cut, so "Report12" and "Report3" share one key. A name of digits only
    // becomes empty and gives the application path itself.
    CString name(module);
    while (!name.IsEmpty() && tresk::text::IsDigit(name[name.GetLength() - 1])) name.Delete(name.GetLength() - 1);
    return tresk::registry::AppendKeyPath(path, name);
}

CString CRegUtil::getEnvKeyName(bool perCompany) {
    const CString company = CompanyOrDefault();
    return CString(L"Software\\") + (perCompany ? company : CString(kDefaultCompany)) + L"\\Env";
}

CString CRegUtil::getEnvLMKeyName(bool perCompany) {
    CString name = getEnvKeyName(perCompany);
    // 9 is the length of "Software\", so "Software\Firm\Env" becomes
    // "Software\Wow6432Node\Firm\Env".
    name.Insert(9, L"Wow6432Node\\");
    return name;
}
