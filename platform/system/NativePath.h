// Linux paths of the interface's wide path texts: '\' separates folders like
// '/', and where the exact spelling of an existing entry is missing the path
// falls back to the one entry that matches each component without regard to
// case. Internal to the library.
#pragma once

#include <string>
#include <string_view>

#include <tresk/platform/base/Export.h>

namespace tresk::files {

// The bytes of `path` for the file system, every '\' turned into '/'.
TRESK_TESTABLE std::string NativePath(std::wstring_view path);

// NativePath of `path` with its spelling resolved: when the path does not
// exist as written, each component that is missing as written is replaced by
// the single entry of its folder that equals it without regard to case. A
// component that has no such entry, or more than one, ends the resolution;
// it and the rest stay as written, so a new file keeps its own name inside a
// resolved folder.
TRESK_TESTABLE std::string ResolvedNativePath(std::wstring_view path);

// The folder part of a native path, "." for a bare name; and the last component.
std::string NativeFolderOf(const std::string& path);
std::string NativeNameOf(const std::string& path);

}  // namespace tresk::files
