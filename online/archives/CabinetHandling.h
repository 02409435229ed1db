// CCabinetHandling: the data files of the suite's programs, which lie loose
// in their folder or packed into "data.zip" (looked for first) or "data.cab"
// beside them. For a data file's path it answers whether the file can be had
// and under which path it can be read: the loose file, or a copy extracted
// below the temporary folder's "TempCpr". Whether the loose file or the
// archive's copy is taken is decided once per path and kept until destroy():
// the loose file when it is as new as the archive's copy or newer. Archive
// members are found by their whole name, so only those at an archive's root
// count. An extracted copy is reused only while its size and time are the
// archive entry's; otherwise the entry is extracted again. The calls may come
// from any thread; they take turns.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

class TRESK_API CCabinetHandling {
public:
    enum EGetFileFrom { eFromArchive = 0, eLooseFile = 1, eNotAvailable = 2 };

    virtual void preventInstances() = 0;

    // 1 when `out` names a readable copy of the data file, else 0. Without an
    // archive beside the file `out` is the normalised path and the result
    // whether it exists; nothing is kept then, so an archive added later is
    // seen. A path without a separator gives 0 with `out` unchanged.
    static int getUncabedPathName(CString path, CString& out);
    // 1 when the data file can be had: with a non-zero `mode` a readable
    // loose file counts, with any mode an archive member of its name.
    // Nothing is kept.
    static int accessFile(CString path, int mode);
    // Forgets every decision, closes the cabinets (removing what they
    // extracted) and removes "TempCpr" with everything below it.
    static void destroy();
    // The path's extension after a '/' ("/dat"); "/" alone without an
    // extension, and an empty text for the extension "dwg" in any case.
    static CString scanExtension(const CString& path);
};
