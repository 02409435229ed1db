// Fuzz target for context-menu descriptions, which carry translated texts
// from translation files. The first byte chooses UTF-8 or UTF-16 input and
// whether the menu has items; image paths are left out, so no file is read.
// Reading must hold its promises: both keyword lists have one entry per
// keyword, each keyword is found again by its number, and the list text
// holds every keyword.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <tresk/controls/contextmenu/DynContextMenu.h>

#include "WideInput.h"

namespace {

void Check(CDynContextMenu& menu) {
    for (int i = 1;; ++i) {
        const CString keyword = menu.getInternalKeyWordAt(i);
        if (keyword.IsEmpty()) break;
        const int found = menu.getKeyWordIndex(keyword);
        if (found < 1 || found > i) tresk::fuzzing::Fail("context menu", "a keyword is not found by its number");
        if (menu.GetKeyWordListText().Find(keyword) < 0) {
            tresk::fuzzing::Fail("context menu", "a keyword is missing from the list text");
        }
        menu.setMenuItemState(keyword, 8, 3);
    }
    menu.setDefault(0);
    menu.setDefault(-1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t options = data[0];
    std::wstring text =
        tresk::fuzzing::WideInput(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), options & 1);
    std::erase_if(text, [](wchar_t c) { return c == L'/' || c == L':'; });
    CDynContextMenu menu((options & 2) != 0);
    menu.init(text.c_str(), false, nullptr);
    Check(menu);
    return 0;
}
