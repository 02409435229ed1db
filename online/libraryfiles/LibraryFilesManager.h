// kovLibraryFilesManager: the one entry through which the suite's programs
// ask for library files, the data files below the suite's library root that
// lie loose or in an archive beside them ("data.zip", "data.cab"). The first
// call runs the manager's start-up once; its online part (the online mode and
// the list of library servers) comes with the HTTP client, so for now the
// manager works offline and the servers are never consulted.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

class TRESK_API kovLibraryFilesManager {
public:
    virtual void preventInstances() = 0;

    // Whether the file can be had: the loose file is readable, or "data.zip"
    // or "data.cab" in its folder holds a member of its name. An empty path
    // and one without a separator give false.
    static bool accessFile(CString path);
};
