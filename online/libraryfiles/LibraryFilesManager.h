// kovLibraryFilesManager: the one entry through which the suite's programs
// ask for library files, the data files below the suite's library root that
// lie loose or in an archive beside them ("data.zip", "data.cab"). The first
// call of accessFile, getFile, getFileList or prepareLocalLibraries runs the
// manager's start-up once: it reads the user's online mode and, when online,
// loads the list of library servers ("serverlist.inf"), whose info files
// prepareLocalLibraries then fetches into the local library folders. No
// remote file is fetched on demand: the look-ups serve local and archived
// files only. The manager belongs to the host's user-interface thread.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/List.h>
#include <tresk/platform/base/String.h>

// One entry of getFileList's list.
struct TRESK_API kovLibraryFileInfo {
    CString m_sPath;
    bool m_bFolder = false;
};

class TRESK_API kovLibraryFilesManager {
public:
    virtual void preventInstances() = 0;

    // Whether the file can be had: the loose file is readable, or "data.zip"
    // or "data.cab" in its folder holds a member of its name. An empty path
    // and one without a separator give false.
    static bool accessFile(CString path);
    // The path under which the file can be read (the loose file or a copy
    // extracted from the archive beside it); for a path ending with a
    // separator the folder, created when missing; else an empty text, also
    // when the folder cannot be created.
    static CString getFile(CString path);
    // Replaces the list with the files and folders of the pattern's folder
    // (its part up to the last separator) that match its mask (the rest, "*"
    // when nothing follows), each as the folder followed by its name, sorted
    // by name within the folders and then the files. Always true.
    static bool getFileList(CList<kovLibraryFileInfo, const kovLibraryFileInfo&>& list, CString pattern);
    // Fetches every known server's info files into its library folder (the
    // library root followed by the server's name), each only when the
    // server's copy is newer; a name ending in ".info" only when the local
    // file exists already. Then creates the folder "MMD" in each server's
    // library folder when that exists.
    static void prepareLocalLibraries();
    // Runs the start-up again; servers of a name already known replace their records.
    static void reInit();
    // Forgets every server; the start-up does not run again by itself.
    static void unInit();
};

// Creates each missing folder of the path; its last component too unless it
// holds a '.' (a file name). Whether the folders exist afterwards.
[[nodiscard]] TRESK_API bool lfmRecurseCreateDir(const CString& path);
