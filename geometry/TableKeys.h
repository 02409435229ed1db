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

// The index of the first key at or beyond `value` in the table's direction,
// `count` when there is none. Key k is keyOf(first[k * stride]); the keys must
// be strictly monotonic, so that the binary search finds the same index as a
// walk from the start would. Each halving picks the next element by a
// conditional move on a pointer, which keeps the chain of dependent loads
// short; the index follows beside it.
template <typename Element, typename KeyOf>
inline int FirstIndexAtOrBeyond(const Element* first, std::ptrdiff_t stride, int count, double value, bool ascending,
                                KeyOf keyOf) {
    if (count <= 0) return count;
    const auto search = [&](auto before) {
        const Element* base = first;
        int index = 0;
        for (int remaining = count; remaining > 1;) {
            const int half = remaining / 2;
            const Element* middle = base + half * stride;
            const bool moves = before(keyOf(*middle));
            base = moves ? middle : base;
            index = moves ? index + half : index;
            remaining -= half;
        }
        return index + (before(keyOf(*base)) ? 1 : 0);
    };
    if (ascending) return search([value](double key) { return key < value; });
    return search([value](double key) { return key > value; });
}

}  // namespace tresk::geometry
