// The renderer's positions and lengths are worked out in 64 bits and kept in
// 32, cut to the nearest value that fits. Internal to the library.
#pragma once

#include <algorithm>
#include <climits>

namespace tresk::html {

inline int Saturated(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

}  // namespace tresk::html
