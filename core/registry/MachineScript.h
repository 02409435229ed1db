// Internal to the library. The registry-script road of a machine-wide write
// that the machine's hive refused: a script that sets exactly one value in
// the 32-bit area of the machine's hive, in a new file of the private
// temporary folder that no other user can reach or replace.
#pragma once

#include <optional>
#include <string_view>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

namespace tresk::registry {

// "REGEDIT4", the key line and the value line, joined by CR LF without a
// line end after the last. Empty when the key, the name or the data holds a
// carriage return or a line feed, or the key a ']', so a script can only
// ever set the one value it was made for.
TRESK_TESTABLE std::optional<CString> MachineValueScript(const wchar_t* key, const wchar_t* name,
                                                         const wchar_t* data);
// Creates a new file holding `bytes` in the private temporary folder, named
// after the file-name part of `valueName` with a unique part and ".reg"
// (created exclusively, readable only by the user); empty when it cannot be
// created and written.
std::optional<CString> CreateScriptFile(const wchar_t* valueName, std::string_view bytes);

}  // namespace tresk::registry
