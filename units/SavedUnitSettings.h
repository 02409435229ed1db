// The registered unit settings saved to and loaded from a tree node, a tree
// file or a tree text, so that the user's choices of unit, format and
// precision last from one run of the host to the next.
//
// The node "UNIT_SETTINGS" holds a leaf "VERSION" (1) and one leaf "Setting"
// per registered setting: a record of name, target unit, target format and
// target precision, separated by ':'.
#pragma once

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>

class CNode;

namespace kovUnits {

// Names the node "UNIT_SETTINGS" and appends the leaves behind those it has;
// false only for a null node.
TRESK_API bool saveSettings(CNode* node);
// Writes the settings node as a tree file in the ANSI code page, scrambled
// when the name ends in 'x' or 'X' as the tree readers expect; false when the
// file cannot be written (the old file then stays as it was).
TRESK_API bool saveSettings(const wchar_t* path);
// The settings node as tree text.
TRESK_API CString saveSettingsString();

// Applies the node's records to the registered settings of their names
// (skipping a first leaf "VERSION"). A record's unit is taken when the
// setting may use it, its format when that unit offers it (else the default
// format, else the unit's standard format) and its precision when it lies in
// 0 to 8 (else the default precision). A field that holds no whole number
// (missing, empty or damaged) keeps the current value.
TRESK_API void loadSettings(CNode* node);
// Reads a tree file (a read error is shown) and applies it when its root is
// "UNIT_SETTINGS"; false, with nothing changed, otherwise.
TRESK_API bool loadSettings(const wchar_t* path);
// The same for tree text.
TRESK_API void loadSettingsString(CString text);

}  // namespace kovUnits
