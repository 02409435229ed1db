// The items of a context menu and the reader of the menu part of its
// description. Internal to the library.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <tresk/platform/base/String.h>
#include <tresk/platform/base/Types.h>
#include <tresk/platform/ui/gdi/Image.h>

namespace tresk::controls {

struct ContextMenuItem {
    // The text "SEPARATOR" makes the item a separator.
    CString text;
    // '_' and the command keyword.
    CString keyword;
    int id = 0;
    // Flags for CheckMenuItem and EnableMenuItem; negative: left as made.
    int checkFlags = 0;
    int enableFlags = 0;
    std::unique_ptr<CImage> image;
    // Only top-level items have sub-items.
    std::vector<std::unique_ptr<ContextMenuItem>> subItems;

    bool IsSeparator() const { return text == L"SEPARATOR"; }
};

using ContextMenuItems = std::vector<std::unique_ptr<ContextMenuItem>>;

// What reading a menu part gives: the keyword pairs in order and, when the
// menu has items, its items with ids from 1 in reading order.
struct ParsedKeyWords {
    std::vector<CString> internal;
    std::vector<CString> translated;
};

// Reads the menu part of a description. Groups nest to any depth; they are
// walked with a work list, so no description exhausts the stack. `items` is
// null for a menu without items; item images come from `bitmapModule`.
void ParseMenuPart(std::wstring_view menuPart, ParsedKeyWords& keyWords, ContextMenuItems* items,
                   HINSTANCE bitmapModule);

// A translated keyword as keyword lists hold it: every character that is no
// letter or digit and none of "-äöüß,%" becomes '-'.
CString ReplaceKeyWordCharacters(const CString& keyword);

}  // namespace tresk::controls
