// sformat and CStringFormat against glibc's swprintf on the same formats and
// arguments; the swprintf side also builds the CString its result becomes.
#include <tresk/core/formatting/Formatting.h>

#include <benchmark/benchmark.h>

#include <cwchar>

namespace {

// Each pair formats one of these constants with the same arguments, and both sides end in a string
// object, so building the result counts for both. An argument changed on one side must be changed
// on the other, and must still fit its conversion. The integers give "42 items, -1234|77
// |0000beef|1234567890123".
constexpr const wchar_t* kIntegers = L"%d items, %5d|%-8u|%08x|%lld";
constexpr const wchar_t* kDoubles = L"%f %.2f %e %g %10.3f";
// %ls is needed for wide arguments, as glibc reads %s as narrow text even here. "Nord" is padded
// to 12 characters and "Heizung" cut to "Hei".
constexpr const wchar_t* kTexts = L"%ls, %ls: %-12ls|%.3ls";
// glibc prints "Raum Küche: 3 Heizkörper, 1523.8 W ( 42.2%)": both numbers are exact ties and
// round to the even digit.
constexpr const wchar_t* kMixed = L"Raum %ls: %d Heizkörper, %.1f W (%5.1f%%)";

template <typename... Args>
CString SwprintfString(const wchar_t* format, const Args&... args) {
    // Text and terminator must fit in here, so at most 511 characters: beyond that swprintf
    // returns a negative number, not the length needed.
    wchar_t buffer[512];
    const int length = std::swprintf(buffer, std::size(buffer), format, args...);
    return CString(buffer, length);
}

void BM_Integers_Tresk(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(sformat(kIntegers, 42, -1234, 77u, 0xBEEF, 1234567890123LL));
}
void BM_Integers_Swprintf(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SwprintfString(kIntegers, 42, -1234, 77u, 0xBEEF, 1234567890123LL));
}

void BM_Doubles_Tresk(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(sformat(kDoubles, 3.14159, 2.5, 12345.678, 0.0001, -98.7654));
}
void BM_Doubles_Swprintf(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(SwprintfString(kDoubles, 3.14159, 2.5, 12345.678, 0.0001, -98.7654));
}

void BM_Texts_Tresk(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(sformat(kTexts, L"Erdgeschoss", L"Wohnzimmer", L"Nord", L"Heizung"));
}
void BM_Texts_Swprintf(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(SwprintfString(kTexts, L"Erdgeschoss", L"Wohnzimmer", L"Nord", L"Heizung"));
}

void BM_CStringFormatMixed_Tresk(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(CStringFormat(kMixed, L"Küche", 3, 1523.75, 42.25));
}
void BM_CStringFormatMixed_Swprintf(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(SwprintfString(kMixed, L"Küche", 3, 1523.75, 42.25));
}

BENCHMARK(BM_Integers_Tresk);
BENCHMARK(BM_Integers_Swprintf);
BENCHMARK(BM_Doubles_Tresk);
BENCHMARK(BM_Doubles_Swprintf);
BENCHMARK(BM_Texts_Tresk);
BENCHMARK(BM_Texts_Swprintf);
BENCHMARK(BM_CStringFormatMixed_Tresk);
BENCHMARK(BM_CStringFormatMixed_Swprintf);

}  // namespace
