// The control ids of the "please wait" window's template. Internal to the
// library.
#pragma once

namespace tresk::dialogs {

inline constexpr int kWaitProgress = 1000;
inline constexpr int kWaitText = 1001;

}  // namespace tresk::dialogs
