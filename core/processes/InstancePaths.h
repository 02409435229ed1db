// The files behind a single-instance name in the user's private runtime
// folder: the endpoint "CInstanceChecker_MMF_<name>", a Unix socket, and the
// lock "<name>.lock" that orders the start-up of instances. In both, the name
// keeps its letters, digits, '-' and '_' and writes every other byte of its
// UTF-8 form as "%XX", so no name reaches another folder or another name's
// files; a name too long for a socket's path is replaced by its MD5 digest.
// Internal to the library.
#pragma once

#include <optional>
#include <string>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace tresk::processes {

struct InstancePaths {
    std::string endpoint;
    std::string lock;
};

// The file-system paths for `name`; none when the runtime folder cannot be
// used.
TRESK_TESTABLE std::optional<InstancePaths> InstancePathsFor(const CString& name);

}  // namespace tresk::processes
