// Creating, copying and removing folder trees. The walks never follow a
// symbolic link: a link inside a tree is copied as a link and removed as a
// link, and what it points to is left alone.
#pragma once

#include <tresk/core/files/DirPath.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/system/FileTypes.h>

// Creates `folder` and every missing folder above it (Linux folders get the
// permissions the umask gives; `sa` is accepted and not used). True when the
// folder exists afterwards, also when another process created it meanwhile.
TRESK_API bool CreateDirectoryRecursive(const CDirPath& folder, SECURITY_ATTRIBUTES* sa);
// Copies the tree `source` into `target`: sub-folders first, then the files
// that are missing or older in the target. False at the first failure.
TRESK_API bool CopyDirectoryRecursive(const CDirPath& source, const CDirPath& target);
// Removes the tree `folder`: its files (read-only ones too), then its
// sub-folders, then the folder. False at the first failure, what was removed
// before it staying removed; false when the folder is missing.
TRESK_API bool RemoveDirectoryRecursive(const CDirPath& folder);
// Removes the tree `folder` as far as it can, after checking that it is
// given without a trailing separator, is absolute once normalised, exists,
// is no UNC path and lies at least two levels below a root. True once the
// removal has run.
TRESK_API bool RemoveDirectoryRecursiveCmd(CDirPath folder);
