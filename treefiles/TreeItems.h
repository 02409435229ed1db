// TreeItems: reading a tree file or a tree text into a new root, with the
// read error shown to the user unless the caller asks for silence.
#pragma once

#include <tresk/core/files/FilePath.h>
#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/treefiles/Node.h>

namespace TreeItems {

// Reads the tree file at `path`, descrambled when its name ends in 'x' or
// 'X', into a new root that the caller owns. On any failure `root` is null
// and the result false. `isUnicode` receives whether the file starts with a
// byte-order mark; `codePage` decodes a file without one.
TRESK_API bool ReadFromFile(const CFilePath& path, CNode*& root, bool* isUnicode, unsigned int codePage, bool silent = false);
TRESK_API bool ReadFromFile(const CFilePath& path, CNode*& root, bool silent = false);
// The root, or null on failure.
TRESK_API CNode* ReadFromFile(const CFilePath& path, bool silent = false);

// Reads a tree text into a new root that the caller owns. On any failure,
// an empty text included, `root` is null and the result false.
TRESK_API bool ReadFromString(const CString& text, CNode*& root, bool silent = false);
// The root, or null on failure.
TRESK_API CNode* ReadFromString(const CString& text, bool silent = false);

// The XML form of the tree below `root`: one element per node, one
// attribute per leaf holding the leaf's field 1 (read with ':'), after the
// declaration naming UTF-8. A name that is no XML name, or a value XML cannot
// hold, shows one error box and gives false with `xml` unchanged.
TRESK_API bool WriteToXml(const CNode* root, CString& xml);

}  // namespace TreeItems
