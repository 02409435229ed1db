// Writing a value in the decimal format with a precision: formatVal against
// snprintf's and std::to_chars's "%.*f" with the same precision, over the
// same values. The argument is the precision.
#include <tresk/units/ValueText.h>

#include <charconv>
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

// Lengths, flows and temperatures as a host shows them: a spread of
// magnitudes, signs and fractions.
const std::vector<double>& Values() {
    static const std::vector<double> values = [] {
        std::vector<double> made;
        double value = 0.61803398875;
        for (int i = 0; i < 1000; ++i) {
            value = value * 7.3 + 0.137;
            if (value > 50000) value /= 9973;
            made.push_back(i % 3 == 0 ? -value : value);
        }
        return made;
    }();
    return values;
}

void CountItems(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Values().size()));
}

void BM_FormatDecimal_Tresk(benchmark::State& state) {
    const auto precision = static_cast<enUnitPrec>(state.range(0));
    CString text;
    for (auto _ : state) {
        for (const double value : Values()) {
            kovUnits::formatVal(text, value, eUnitFormatDecimal, precision);
            benchmark::DoNotOptimize(text.GetString());
        }
    }
    CountItems(state);
}

void BM_FormatDecimal_Snprintf(benchmark::State& state) {
    const int precision = static_cast<int>(state.range(0));
    char text[400];
    for (auto _ : state) {
        for (const double value : Values()) {
            benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.*f", precision, value));
            benchmark::DoNotOptimize(text);
        }
    }
    CountItems(state);
}

void BM_FormatDecimal_ToChars(benchmark::State& state) {
    const int precision = static_cast<int>(state.range(0));
    char text[400];
    for (auto _ : state) {
        for (const double value : Values()) {
            benchmark::DoNotOptimize(
                std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, precision).ptr);
            benchmark::DoNotOptimize(text);
        }
    }
    CountItems(state);
}

}  // namespace

BENCHMARK(BM_FormatDecimal_Tresk)->Arg(2)->Arg(8);
BENCHMARK(BM_FormatDecimal_Snprintf)->Arg(2)->Arg(8);
BENCHMARK(BM_FormatDecimal_ToChars)->Arg(2)->Arg(8);
