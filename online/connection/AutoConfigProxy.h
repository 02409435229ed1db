// The proxy named by an automatic-configuration file: the host in front of
// its first ":8080". Internal to the library.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace tresk::connection {

// The run of ASCII letters, digits, '.' and '-' just before the first ":8080"
// of the text, followed by ":8080"; empty when there is no such run, or when
// it reaches back to the text's first character.
TRESK_TESTABLE CString FindAutoConfigProxy(const CString& script);

}  // namespace tresk::connection
