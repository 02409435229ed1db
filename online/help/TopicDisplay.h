// Showing a topic address of compiled or local help in the help window:
// "mk:@MSITStore:<file>.chm::<member>#<anchor>" shows a page of a compiled
// help file, extracted into the user's cache (CompiledHelpFiles.h);
// "file://<path>#<anchor>" a local HTML page. Internal to the library.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace tresk::help {

inline constexpr const wchar_t* kCompiledTopicScheme = L"mk:@MSITStore:";
inline constexpr const wchar_t* kLocalTopicScheme = L"file://";

// False, nothing shown, for an address of another form, a compiled help file
// that cannot be read, a member it does not hold or one whose name would
// leave its folder, and a page that is no HTML file.
TRESK_TESTABLE bool DisplayTopic(const CString& address);

// Whether a local file is one the help may show or open: an existing regular
// file whose extension is ".htm", ".html" or ".chm".
TRESK_TESTABLE bool IsHelpFile(const CString& path);

}  // namespace tresk::help
