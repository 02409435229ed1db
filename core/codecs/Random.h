// kovRandom: uniformly distributed random integers and doubles, from a
// Mersenne Twister seeded once per call from the system's non-deterministic
// source, or from that source itself.
#pragma once

#include <tresk/platform/base/Array.h>
#include <tresk/platform/base/Export.h>

namespace kovRandom {

// 0: MT19937 for integers and MT19937-64 for doubles, seeded with one value of
// the non-deterministic source per call; 1: every value from that source.
// Any other value is taken as 0.
enum enRandom { eMersenneTwister = 0, eRandomDevice = 1 };

// From min to max, both included; with min above max the two are swapped.
TRESK_API int generateRndNumber(int min, int max, enRandom source);
// min + u * (max - min) for a uniformly distributed u in [0, 1).
TRESK_API double generateRndNumber(double min, double max, enRandom source);

// `count` values as above. A null `values` is first set to a new array of
// `count` elements, which the caller frees with delete[]. A count below 1
// draws nothing.
TRESK_API void generateRndNumbers(int*& values, int count, int min, int max, enRandom source);
TRESK_API void generateRndNumbers(double*& values, int count, double min, double max, enRandom source);
// Sizes the array to `count` (0 for a count below 1) and fills it.
TRESK_API void generateRndNumbers(CArray<int>& values, int count, int min, int max, enRandom source);
TRESK_API void generateRndNumbers(CArray<double>& values, int count, double min, double max, enRandom source);

}  // namespace kovRandom
