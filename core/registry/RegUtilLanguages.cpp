// CRegUtil: the user's interface and print languages, and the languages in
// which a print file exists.
#include <tresk/core/registry/RegUtil.h>

#include <tresk/core/files/FindFiles.h>
#include <tresk/platform/system/Files.h>

namespace {

// The value from the per-company environment key of the user, or from the
// fixed one when it is missing or empty there; upper-cased.
bool ReadLanguage(const wchar_t* name, CString& language) {
    for (const bool perCompany : {true, false}) {
        CString value;
        if (CRegUtil::GetProfileStringCurUser(value, CRegUtil::getEnvKeyName(perCompany), name) && !value.IsEmpty()) {
            language = value.MakeUpper();
            return true;
        }
    }
    return false;
}

}  // namespace

bool CRegUtil::getLanguage(CString& lang, bool) { return ReadLanguage(L"Lang", lang); }

void CRegUtil::setLanguage(CString lang) { WriteProfileStringW(lang, getEnvKeyName(true), L"Lang"); }

bool CRegUtil::getPrintLanguage(CString& lang, bool) {
    if (ReadLanguage(L"PrintLang", lang)) return true;
    lang = L"de";
    return false;
}

void CRegUtil::setPrintLanguage(CString lang) { WriteProfileStringW(lang, getEnvKeyName(true), L"PrintLang"); }

int CRegUtil::enumPrintLanguages(CString file, CStringList& names, CStringList& codes) {
    const int dot = file.ReverseFind(L'.');
    if (dot <= 0) return 0;
    const CString extension = file.Mid(dot + 1);
    CString base = file.Left(dot);
    // A language suffix such as "_en" is not part of the base.
    if (base.GetLength() >= 3 && base[base.GetLength() - 3] == L'_') base = base.Left(base.GetLength() - 3);

    const CFilePath basePath(base);
    CFindFiles search(basePath.GetDirPath(), basePath.GetFileName() + L"_??." + extension, true);
    int count = 0;
    for (CString name; search.GetNext(name); ++count) {
        const int underscore = name.ReverseFind(L'_');
        names.AddTail(CString());
        codes.AddTail(underscore < 0 ? CString() : name.Mid(underscore + 1, 2));
    }
    if (names.IsEmpty() && tresk::files::Exists((base + L'.' + extension).View())) {
        CString language;
        getLanguage(language, false);
        names.AddTail(CString());
        codes.AddTail(language.IsEmpty() ? CString(L"de") : language);
        ++count;
    }
    return count;
}
