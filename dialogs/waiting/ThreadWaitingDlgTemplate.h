// The control ids of the worker-thread dialog's template. Internal to the
// library.
#pragma once

namespace tresk::dialogs {

inline constexpr int kThreadWaitingProgress = 1000;
inline constexpr int kThreadWaitingMessage = -1;

}  // namespace tresk::dialogs
