// The splitting rule of the path values and the forms of a path's start: a
// path is cut into drive, folder, name and extension the way the C runtime's
// splitpath cuts it, with '/' as the separator ('\' is accepted and turned
// into '/'). Internal to the library.
#pragma once

#include <tresk/platform/base/String.h>

namespace tresk::paths {

inline bool IsSeparator(wchar_t c) { return c == L'/' || c == L'\\'; }

// The path with every '\' turned into '/'; a null path gives an empty one.
TRESK_TESTABLE CString WithForwardSlashes(const wchar_t* path);
// The same for a path value, taken whole: one that holds a NUL keeps what
// follows it, so the file functions see the NUL and refuse the path.
TRESK_TESTABLE CString WithForwardSlashes(const CString& path);

struct PathParts {
    // The first two characters when the second is ':'.
    CString drive;
    // From after the drive through the last separator.
    CString folder;
    // From there up to the last '.' of the rest.
    CString name;
    // The rest from that '.' on.
    CString extension;
};

// The parts of `path` (separators already '/').
TRESK_TESTABLE PathParts SplitPath(const CString& path);

// A drive form ('C:', a letter and ':') or a rooted path ('/...', so UNC
// paths too).
bool IsAbsolutePath(const CString& path);
// Starts with two separators ('//server/share', written '\\server\share' too).
bool IsUncPath(const CString& path);
// Of a UNC path, the text up to the first separator from its third character
// on ('//server' of '//server/share/a.txt'), the whole path when there is
// none; empty for any other path.
CString HostOf(const CString& path);

}  // namespace tresk::paths
