// The layout file beside a picture of the about box and the splash window:
// the picture's full file name with ".inf" appended, a tree file of root
// leaves and rectangle nodes whose names match with exact case. Internal to
// the library.
#pragma once

#include <memory>

#include <tresk/platform/base/Export.h>
#include <tresk/platform/base/String.h>
#include <tresk/platform/ui/gdi/Image.h>
#include <tresk/platform/ui/window/WindowTypes.h>
#include <tresk/treefiles/Node.h>

namespace tresk::dialogs {

// The layout of `pictureFile`: null when the picture or its layout file is
// missing (silently) or the layout cannot be read (reported by the tree
// reader).
TRESK_TESTABLE std::unique_ptr<CNode> ReadPictureLayout(const CString& pictureFile);

// The decimal number at the start of the root leaf `name`'s raw value (a
// text that is not a number reads as 0, one beyond int's range as its
// nearest end); false, leaving `value`, when there is no such leaf.
TRESK_TESTABLE bool ReadLayoutNumber(const CNode& layout, const wchar_t* name, int& value);
// The leaves "left", "top", "right" and "bottom" of the root's child node
// `name` into `rect`; a missing leaf leaves its coordinate. False when there
// is no such node.
TRESK_TESTABLE bool ReadLayoutRect(const CNode& layout, const wchar_t* name, RECT& rect);
// The root leaf `name` as "red,green,blue", each from 0 to 255; false,
// leaving `color`, when it is missing, has fewer numbers or one outside
// that range.
TRESK_TESTABLE bool ReadLayoutColor(const CNode& layout, const wchar_t* name, COLORREF& color);

// Loads a picture file: a name with ".png" after its first character (exact
// case) as a PNG, any other as a BMP file; false, with `image` empty, when
// the file is not a picture of that kind or cannot be read.
TRESK_TESTABLE bool LoadPictureFile(const CString& file, CImage& image);

}  // namespace tresk::dialogs
