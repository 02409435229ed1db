// The file functions minizip reads zip archives through: a descriptor of the
// archive's native path and a read buffer of the library's own, so reading
// the directory's small pieces costs no system call each, and reads past the
// end of the file (which damaged archives ask for by the thousand) none at
// all. Internal to the library.
#pragma once

#include <ioapi.h>

namespace tresk::archives {

// minizip's table of file functions; the file name given to minizip's open
// is the archive's native path. Reading only.
zlib_filefunc64_def ZipFileFunctions();

}  // namespace tresk::archives
