// CRegUtil: the registry layer of the family's programs. It keeps the
// company and application names a host sets at start-up, opens the
// application's and the company's keys below HKEY_CURRENT_USER, reads and
// writes single values of the user's, the machine's and the classes' hive,
// and finds the installation's environment: the environment key, the user's
// languages, the suite's folders and its installed programs.
//
// Registry paths here separate their keys with '\'. Keys are opened in the
// process's own view; a path that names "Wow6432Node" reaches the 32-bit
// area through that key.
#pragma once

#include <tresk/core/files/DirPath.h>
#include <tresk/core/files/FilePath.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/TypedLists.h>
#include <tresk/platform/system/registry/RegistryTypes.h>

class TRESK_API CRegUtil {
public:
    CRegUtil() = delete;

    // Company and application names (all empty until a host sets them).
    // A non-null argument replaces the stored name; when both are then set,
    // the application path becomes "Software\<company>\<application>\".
    static void setRegistryKey(const wchar_t* company, const wchar_t* application);
    // The same, then the application path extended by `subPath` and '\'.
    static void setRegistryKey(const CString& company, const CString& application, const CString& subPath);
    static CString getRegCompany();
    // With `shortForm`, the company's first word with "Kovena" written "KOVENA".
    static CString getRegCompany(bool shortForm);
    static CString getRegApplikation();
    static CDirPath getAppRegPath();
    // The application path extended by the module name without its trailing
    // digits and '\'; the application path alone for a null module.
    static CDirPath getAppModuleRegPath(const wchar_t* module);

    // The application's key below "Software\<company>" of HKEY_CURRENT_USER,
    // opened or created with read and write access; null when that failed.
    // The caller closes the key.
    static HKEY getAppRegistryKey();
    static HKEY getAppSectionKey(const wchar_t* section);
    // The value's first 4 bytes as a number; `defaultValue` when the section
    // or the value is missing or the value is longer than 4 bytes.
    static unsigned int getAppProfileInt(const wchar_t* section, const wchar_t* name, int defaultValue);
    static CString getAppProfileString(const wchar_t* section, const wchar_t* name, const wchar_t* defaultValue);
    // Writes a REG_DWORD.
    static bool setAppProfileInt(const wchar_t* section, const wchar_t* name, int value);
    // Writes a REG_SZ; a null value deletes the value, a null name the
    // section with everything below it.
    static bool setAppProfileString(const wchar_t* section, const wchar_t* name, const wchar_t* value);
    // The same for the company's key "Software\<company>".
    static HKEY getRegCompanyRegistryKey();
    static HKEY getRegCompanySectionKey(const wchar_t* section);
    static unsigned int getRegCompanyProfileInt(const wchar_t* section, const wchar_t* name, int defaultValue);
    static CString getRegCompanyProfileString(const wchar_t* section, const wchar_t* name, const wchar_t* defaultValue);
    static bool setRegCompanyProfileInt(const wchar_t* section, const wchar_t* name, int value);
    static bool setRegCompanyProfileString(const wchar_t* section, const wchar_t* name, const wchar_t* value);

    // Single values. The readers give REG_SZ as it is and REG_DWORD as
    // decimal text, leave `out` as it was for other types (still true), and
    // empty it and give false when the key or the value is missing or the
    // value is longer than 16,384 characters.
    static bool GetProfileStringCurUser(CString& out, const wchar_t* key, const wchar_t* name);
    static bool GetProfileStringLMachine(CString& out, const wchar_t* key, const wchar_t* name);
    // The value's data as text whatever its type, at most 260 characters; a
    // null or empty name reads the key's default value.
    static bool GetProfileStringClassesRoot(CString& out, const wchar_t* key, const wchar_t* name);
    // The current-user text as a number; false (out unchanged) when it cannot be read.
    static bool GetProfileIntCurUser(int& out, const wchar_t* key, const wchar_t* name);
    // The current user's value (at most 260 characters), else the machine's,
    // which is copied into the current user's key.
    static bool GetProfileStringW(CString& out, const wchar_t* key, const wchar_t* name);
    // Write a REG_SZ, creating the key when it is missing.
    static bool WriteProfileStringCurUser(const wchar_t* value, const wchar_t* key, const wchar_t* name);
    static bool WriteProfileStringW(const wchar_t* value, const wchar_t* key, const wchar_t* name);
    // Writes the number as decimal text.
    static bool WriteProfileIntCurUser(int value, const wchar_t* key, const wchar_t* name);
    static bool WriteProfileStringLMachine(const wchar_t* value, const wchar_t* key, const wchar_t* name);
    // WriteProfileStringLMachine; when that is refused and `useScript` is
    // true, the value is written by the registry tool from a one-value
    // registry script into the 32-bit area of the machine's hive.
    static bool WriteProfileStringLocalMachine(const wchar_t* value, const wchar_t* key, const wchar_t* name,
                                               bool useScript, bool silent);
    // Deletes a key without sub-keys of the machine's or the user's hive.
    static bool DeleteKey(bool machine, const wchar_t* key);
    static bool DeleteValue(bool machine, const wchar_t* key, const wchar_t* name);

    // The environment key "Software\<company>\Env" (the company defaults to
    // "Kovena GmbH"), or the fixed "Software\Kovena GmbH\Env"; the machine
    // form has "Wow6432Node\" after "Software\".
    static CString getEnvKeyName(bool perCompany);
    static CString getEnvLMKeyName(bool perCompany);
    // The user's interface and print languages, upper-cased; the per-company
    // key first, then the fixed one. Without a print language `lang` is "de".
    static bool getLanguage(CString& lang, bool unused);
    static void setLanguage(CString lang);
    static bool getPrintLanguage(CString& lang, bool unused);
    static void setPrintLanguage(CString lang);
    // The languages in which a print file exists; the number of entries appended.
    static int enumPrintLanguages(CString file, CStringList& names, CStringList& codes);

    // The suite's folders (see docs/architecture.md for their Linux places).
    static bool getCommonDir(CDirPath& dir, bool perCompany, bool unused);
    static bool getDllPath(CDirPath& dir, bool silent);
    static bool getKovsysDllPath(CDirPath& dir, bool silent);
    static bool getCommonLibDir(CString& dir);
    static void findCommonLibDirs(CStringList& found, const wchar_t* subFolder, const wchar_t* pattern, bool unused);
    static bool getAllHerstellerDirs(CStringList& dirs, bool skipReadOnly);
    static bool getAllHerstellerDirsReversed(CStringList& dirs, bool skipReadOnly);
    static bool getKalkPath(CDirPath& dir, bool silent);
    static bool getAdrPath20(CDirPath& dir, bool silent);
    static bool getAdrBuch(CFilePath& file, bool silent);

    // Installed programs and the system's places.
    static bool findInstalledProgramDir(const wchar_t* name, CDirPath& dir);
    static bool findInstallerExeFile(CFilePath& exe, bool silent);
    static bool getOnlineUpdate2k(CString& exe, bool silent);
    static bool getProjektverwaltung(CString& value, bool silent);
    static bool getAppFromExtension(const CString& extension, CString& program, bool quoted);
    static bool getLocalAppDataPath(CDirPath& dir);
    static void getRegisteredOwner(CString& owner);
    static bool getWindowsTempPath(CString& path);
};
