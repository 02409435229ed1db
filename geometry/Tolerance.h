// Shared numeric rules of the geometry types: the absolute tolerance 1e-10
// (always a strict comparison), the normalisation guard and the degree
// conversion whose exact order of operations fixes the result's bits.
// Internal to the library.
#pragma once

#include <cmath>

namespace tresk::geometry {

inline constexpr double kTolerance = 1e-10;

inline bool IsNearZero(double value) { return std::fabs(value) < kTolerance; }

// A length that normalisation leaves alone: (almost) zero, or already 1.
inline bool IsUnscalable(double length) {
    return std::fabs(length) <= kTolerance || std::fabs(1.0 - length) <= kTolerance;
}

inline constexpr double DegreesToRadians(double degrees) { return (degrees + degrees) * 3.141592653589793 / 360.0; }

}  // namespace tresk::geometry
