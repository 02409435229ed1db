// Edition: the product edition and version name chosen at start-up, tests on
// the edition name, the development workspace's name, and FmtVerStr for
// version texts.
#pragma once

#include <tresk/core/files/DirPath.h>
#include <tresk/core/files/FilePath.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

class CWnd;

namespace Edition {

// folder + "data.ppx", or in a development folder (one with "/BIN/" in it)
// its "data_intern.ppd" when `allowInternal` and that file exists.
TRESK_API CFilePath GetEditionFileName(const CDirPath& folder, bool allowInternal);
// Chooses the edition of the edition file: its only one, the one stored under
// the registry value, or the one the user picks; true when one was taken.
TRESK_API bool LoadData(const CFilePath& file, const wchar_t* registryValueName, CWnd* parent);
// LoadData that shows the choice even when one is stored, now and at every
// later LoadData of the process.
TRESK_API bool ShowSelection(const CFilePath& file, const wchar_t* registryValueName);
// ReadFromString of the registry value; false when it is missing.
TRESK_API bool LoadFromRegistry(const wchar_t* valueName);
// "VersionName:EditionName"; true when the edition name is not empty.
TRESK_API bool ReadFromString(const CString& text);

TRESK_API CString GetEditionName();
TRESK_API CString GetVersionName();
// The first run of digits in the edition name; 0 without one.
TRESK_API unsigned int GetVersionNr();
// Whether the edition name is `family`, or `family` followed by a digit.
TRESK_API bool Is(const wchar_t* family);
TRESK_API bool IsValidVersionNr(unsigned int version, unsigned int reference);
// Whether the edition file describes the current edition and version.
TRESK_API bool CheckVersionInEditionFile(const CFilePath& file);
// The name of the development workspace the library runs from; false, name
// unchanged, outside one.
TRESK_API bool GetWorkspaceName(CString& name);
// "<text>_<workspace>" inside a workspace, else the text.
TRESK_API CString AddWorkspaceSuffix(const wchar_t* text);

}  // namespace Edition

// The format filled with the text and the number, or the text alone for 0.
TRESK_API CString FmtVerStr(const wchar_t* text, unsigned int number, const wchar_t* format);
TRESK_API CString FmtVerStr(const wchar_t* text, unsigned int number);
