// CDllModule: the file path of a module and the folders around it (the
// "Support" and "User-Standards" folders of an installation).
#pragma once

#include <tresk/core/files/DirPath.h>
#include <tresk/core/files/FilePath.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

namespace DllModule {

// What CDllModule::Get and CDllModule::GetDirPath give. The fixed type makes
// every int a value, so an unknown one is safe to pass.
enum EGetType : int {
    eFileName = 0,                      // file name with extension
    eShortName = 1,                     // the module's short name
    eFolder = 2,                        // the module's folder
    eFullPath = 3,                      // the whole path
    eParentFolder = 4,                  // the folder above
    eGrandparentFolder = 5,             // the folder above that
    eSupportFolder = 6,                 // folder + "Support/"
    eUserStandardsFolder = 7,           // folder + "User-Standards/"
    eParentSupportFolder = 8,           // parent + "Support/"
    eParentUserStandardsFolder = 9,     // parent + "User-Standards/"
    eGrandparentSupportFolder = 10,     // grandparent + "Support/"
    eGrandparentUserStandardsFolder = 11,  // grandparent + "User-Standards/"
};

}  // namespace DllModule

class TRESK_API CDllModule {
public:
    // The path becomes the module's file path (the program's for a null
    // handle); a handle that names no loaded module gives an empty path.
    void Init(HINSTANCE module);

    // eFileName, eShortName and eFullPath as named; every other type the
    // text of GetDirPath(type).
    CString Get(DllModule::EGetType type) const;
    // The folders by type, each ending with '/'; empty for eFileName,
    // eShortName, eFullPath, unknown types and a module without a path.
    CDirPath GetDirPath(DllModule::EGetType type) const;

private:
    CFilePath m_path;
};
