// The revision report: the installed revision's name and numbers from an
// installation's revision file, and the report that compares the installed
// files and loaded modules with what the revision file expects.
#pragma once

#include <tresk/core/files/FilePath.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

// The revision file of a module: "<company>_Revision.prdx" or
// "<edition>_Revision.prdx" in the "Support/" folder beside the module's
// folder (with `levelsUp` one level higher), else the second name in the
// module folder's "Support/".
TRESK_API CFilePath GetRevisionFile(HINSTANCE module, int levelsUp);
// The installed revision's name ("-" when the file cannot be read) and
// numbers; the first answer with a name is kept for the process.
TRESK_API void GetVersionInfo(const CString& file, CString& name, double& version, double& internalVersion);

namespace Revision {

struct tVersionInfo {
    CString name;
    double version = 0;
    double internalVersion = 0;
};

// GetVersionInfo into the record; non-zero when the name is longer than one
// character.
TRESK_API int GetVersionInfo(const CFilePath& file, tVersionInfo& info);
TRESK_API int GetVersionInfo(HINSTANCE module, int levelsUp, tVersionInfo& info);

}  // namespace Revision

// Appends the German revision report to `report`: the version, the programs
// that edited the document, missing, outdated and newer files, the loaded
// modules and (with Shift and Ctrl held) the revision history.
TRESK_API void GetRevisionText(const wchar_t* applicationFolder, const wchar_t* revisionFile, CString& report,
                               const CString& firstEditedWith, const CString& lastEditedWith);
