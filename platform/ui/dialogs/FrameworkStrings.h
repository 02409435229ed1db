// The framework's own prompts, part of the library's string resources.
// Internal to the library.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>

inline constexpr UINT AFX_IDP_PARSE_INT = 61712;
inline constexpr UINT AFX_IDP_PARSE_REAL = 61713;

namespace tresk::ui {

// The library's own text of a framework prompt; empty for other ids.
TRESK_TESTABLE CString FrameworkString(UINT id);

}  // namespace tresk::ui
