// Linux paths of the interface's wide path texts: '\' separates folders like
// '/', and where the exact spelling of an existing entry is missing the path
// falls back to the one entry that matches each component without regard to
// case. Internal to the library.
#pragma once

#include <optional>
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
// resolved folder. A path that holds a NUL is refused (empty, with the last
// error ERROR_INVALID_NAME): every file function takes its path through here.
TRESK_TESTABLE std::optional<std::string> ResolvedNativePath(std::wstring_view path);

// `name` in the native folder `folder` (the name alone for an empty folder).
std::string JoinNativePath(const std::string& folder, const std::string& name);

// The folder part of a native path, "." for a bare name; and the last component.
std::string NativeFolderOf(const std::string& path);
std::string NativeNameOf(const std::string& path);

// A native path made absolute against the current folder (unchanged when it
// already is); empty when the current folder cannot be read.
std::string AbsoluteNativePath(const std::string& path);

// The text of the symbolic link `link`; none, with errno set, when it is no
// link or cannot be read.
std::optional<std::string> ReadLinkText(const std::string& link);

}  // namespace tresk::files
