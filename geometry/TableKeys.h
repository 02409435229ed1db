// Key rules shared by the interpolation tables: direction, strict
// monotonicity, range, clamping and the segment search over a run of keys.
#pragma once

#include <cstddef>

namespace tresk::geometry {

// Keys from `begin` to `end` (exclusive) strictly ascending or strictly
// descending; a NaN key breaks the run.
template <typename KeyAt>
bool AreStrictlyMonotonic(int begin, int end, bool ascending, KeyAt keyAt) {
    for (int k = begin; k + 1 < end; ++k) {
        const double key = keyAt(k);
        const double next = keyAt(k + 1);
        if (ascending ? !(key < next) : !(key > next)) return false;
    }
    return true;
}

// Between the first and the last key, both included, in the table's direction.
inline bool IsInRange(double value, double first, double last, bool ascending) {
    return ascending ? first <= value && value <= last : first >= value && value >= last;
}

// The nearer end for a value outside the range; a value in range (or NaN) is
// returned unchanged.
inline double ClampToRange(double value, double first, double last, bool ascending) {
    if (ascending) {
        if (value < first) return first;
        if (value > last) return last;
    } else {
        if (value > first) return first;
        if (value < last) return last;
    }
    return value;
}

// The first index from `begin` on whose key is at or beyond `value` in the
// table's direction, `end` when there is none. The keys must be strictly
// monotonic: the binary search then finds the same index as a walk from the
// start would. It halves the run without branching on the comparison.
template <typename KeyAt>
int FirstIndexAtOrBeyond(int begin, int end, double value, bool ascending, KeyAt keyAt) {
    auto search = [&](auto before) {
        int base = begin;
        int count = end - begin;
        if (count <= 0) return end;
        while (count > 1) {
            const int half = count / 2;
            base = before(keyAt(base + half)) ? base + half : base;
            count -= half;
        }
        return base + (before(keyAt(base)) ? 1 : 0);
    };
    if (ascending) return search([value](double key) { return key < value; });
    return search([value](double key) { return key > value; });
}

}  // namespace tresk::geometry
