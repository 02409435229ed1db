// Tree files whose name ends in 'x' or 'X' are stored scrambled: the readers
// descramble them, and writers that choose the form by the name scramble them.
// Internal to the library.
#pragma once

#include <string_view>

namespace tresk::treefiles {

inline bool IsScrambledFileName(std::wstring_view path) {
    return !path.empty() && (path.back() == L'x' || path.back() == L'X');
}

}  // namespace tresk::treefiles
