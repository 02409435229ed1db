// The files that archive members may be written to: never outside the folder
// they are extracted into. Internal to the library.
#pragma once

#include <optional>
#include <string_view>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace tresk::archives {

// Whether a member's name, '/' and '\' both separators, stays inside any
// folder it is put into: it is not absolute, holds no drive and no ':',
// no ".." component and no NUL.
TRESK_TESTABLE bool IsSafeMemberName(std::wstring_view name);

// The path `relative` in `folder`: the folder, one '/' and the relative
// path with '/' separators. None when either holds a NUL or when the path,
// normalised, does not lie below the normalised folder.
TRESK_TESTABLE std::optional<CString> PathBelow(const CString& folder, std::wstring_view relative);

// PathBelow for a member's name that is safe; none for any other.
TRESK_TESTABLE std::optional<CString> MemberTarget(const CString& folder, std::wstring_view name);

// The part of a member's name after its last separator ('/' or '\').
TRESK_TESTABLE std::wstring_view MemberFileName(std::wstring_view name);

}  // namespace tresk::archives
