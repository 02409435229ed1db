// The control ids of the list choice dialog's template. Internal to the
// library.
#pragma once

namespace tresk::dialogs {

inline constexpr int kStringSelectList = 1024;

}  // namespace tresk::dialogs
