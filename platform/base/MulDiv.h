// MulDiv: a product divided without the product overflowing.
#pragma once

#include <climits>

// number × numerator / denominator in 64 bits, rounded to the nearest with
// halves away from zero; -1 when the denominator is 0 or the result does not
// fit an int.
inline int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    const long long product = static_cast<long long>(number) * numerator;
    const long long half = (denominator < 0 ? -static_cast<long long>(denominator) : denominator) / 2;
    const bool negative = (product < 0) != (denominator < 0);
    const long long magnitude = (product < 0 ? -product : product) + half;
    const long long quotient = magnitude / (denominator < 0 ? -static_cast<long long>(denominator) : denominator);
    const long long result = negative ? -quotient : quotient;
    return result < INT_MIN || result > INT_MAX ? -1 : static_cast<int>(result);
}
