// kovRandom: each call makes its own generator on the stack, so the functions
// are re-entrant.
#include <tresk/core/codecs/Random.h>

#include <algorithm>
#include <random>

namespace kovRandom {
namespace {

// Draws `count` values into `out` with an integer distribution (or, for
// doubles, min + u * (max - min)) from the source chosen.
template <typename Value, typename Twister>
void Draw(Value* out, int count, Value min, Value max, enRandom source) {
    std::random_device device;
    // The device and the twister are different types, so a generic lambda lets one body draw from
    // either.
    auto fill = [&](auto& generator) {
        if constexpr (std::is_integral_v<Value>) {
            // The distribution requires its lower bound first, so min 5 and max 2 draw from 2 to
            // 5.
            std::uniform_int_distribution<Value> distribution(std::min(min, max), std::max(min, max));
            for (int i = 0; i < count; ++i) out[i] = distribution(generator);
        } else {
            std::uniform_real_distribution<double> unit(0.0, 1.0);
            // No ordering is needed here: with min 5 and max 2 the factor is -3, and u = 0.5 gives
            // 3.5.
            for (int i = 0; i < count; ++i) out[i] = min + unit(generator) * (max - min);
        }
    };
    if (source == eRandomDevice) {
        fill(device);
    } else {
        // The device yields one unsigned int, which is the whole seed, for the 64-bit twister as
        // well.
        Twister twister(device());
        fill(twister);
    }
}

template <typename Value, typename Twister>
void DrawInto(Value*& values, int count, Value min, Value max, enRandom source) {
    // Returning before the allocation leaves a null pointer null when nothing is to be drawn.
    if (count < 1) return;
    // A pointer that is already set must have room for count elements, as its size cannot be
    // checked here.
    if (!values) values = new Value[static_cast<std::size_t>(count)];
    Draw<Value, Twister>(values, count, min, max, source);
}

template <typename Value, typename Twister>
void DrawInto(CArray<Value>& values, int count, Value min, Value max, enRandom source) {
    // A count below 1 empties the array, whereas the pointer form above leaves the caller's values
    // alone.
    values.SetSize(std::max(count, 0));
    if (count > 0) Draw<Value, Twister>(values.GetData(), count, min, max, source);
}

}  // namespace

int generateRndNumber(int min, int max, enRandom source) {
    // The single variable serves as an array of one element, and Draw overwrites the starting
    // value.
    int value = min;
    Draw<int, std::mt19937>(&value, 1, min, max, source);
    return value;
}

double generateRndNumber(double min, double max, enRandom source) {
    double value = min;
    Draw<double, std::mt19937_64>(&value, 1, min, max, source);
    return value;
}

void generateRndNumbers(int*& values, int count, int min, int max, enRandom source) {
    DrawInto<int, std::mt19937>(values, count, min, max, source);
}

void generateRndNumbers(double*& values, int count, double min, double max, enRandom source) {
    DrawInto<double, std::mt19937_64>(values, count, min, max, source);
}

void generateRndNumbers(CArray<int>& values, int count, int min, int max, enRandom source) {
    DrawInto<int, std::mt19937>(values, count, min, max, source);
}

void generateRndNumbers(CArray<double>& values, int count, double min, double max, enRandom source) {
    DrawInto<double, std::mt19937_64>(values, count, min, max, source);
}

}  // namespace kovRandom
