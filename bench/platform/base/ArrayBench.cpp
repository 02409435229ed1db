// Appending two million elements one at a time: CArray with its automatic
// growth step against std::vector, for integers and for texts.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <tresk/platform/base/Array.h>
#include <tresk/platform/base/TypedArrays.h>

namespace {

// Grows an empty container to its full size in every iteration, so the measured time covers each
// reallocation, the moving of elements and the final release. Neither side reserves space
// beforehand, as that would remove the growth being compared. The four functions differ only in
// container and element type.
constexpr int kCount = 2000000;

void BM_AddIntegers_Tresk(benchmark::State& state) {
    for (auto _ : state) {
        CArray<int, int> array;
        for (int i = 0; i < kCount; ++i) array.Add(i);
        // Exposes the storage to the compiler as used, so that filling the array is not removed as
        // dead work.
        benchmark::DoNotOptimize(array.GetData());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_AddIntegers_StdVector(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<int> array;
        for (int i = 0; i < kCount; ++i) array.push_back(i);
        benchmark::DoNotOptimize(array.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_AddTexts_Tresk(benchmark::State& state) {
    const CString text(L"Heizkreis");
    for (auto _ : state) {
        CStringArray array;
        for (int i = 0; i < kCount; ++i) array.Add(text);
        benchmark::DoNotOptimize(array.GetData());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_AddTexts_StdVector(benchmark::State& state) {
    // Nine wide characters exceed the in-object buffer of std::wstring where wchar_t has four
    // bytes (libstdc++ holds three), so each copy allocates there.
    const std::wstring text(L"Heizkreis");
    for (auto _ : state) {
        std::vector<std::wstring> array;
        for (int i = 0; i < kCount; ++i) array.push_back(text);
        benchmark::DoNotOptimize(array.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

}  // namespace

BENCHMARK(BM_AddIntegers_Tresk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddIntegers_StdVector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddTexts_Tresk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddTexts_StdVector)->Unit(benchmark::kMillisecond);
