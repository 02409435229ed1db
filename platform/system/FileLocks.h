// Whether another program holds a file: the record locks (POSIX and
// open-file-description locks) by which Linux programs keep others from a
// file they are writing or reading. Internal to the library.
#pragma once

#include <string_view>

#include <tresk/platform/base/Export.h>

namespace tresk::files {

// Whether another open file holds a lock on part of the file that keeps a
// writer out; false when the file is missing or nobody holds such a lock.
// A symbolic link is looked at itself, never followed.
TRESK_TESTABLE bool IsLockedAgainstWriting(std::wstring_view path);

// Whether the existing file opens for writing (a symbolic link is not
// followed) with nobody holding a lock on it: the file could be written
// exclusively now.
TRESK_TESTABLE bool OpensForExclusiveWriting(std::wstring_view path);

}  // namespace tresk::files
