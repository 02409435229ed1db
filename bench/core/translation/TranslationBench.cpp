// Cost of one call of TranslateText on the German path, the path every text
// of a German user interface takes.
#include <benchmark/benchmark.h>

#include <tresk/core/translation/TranslationModule.h>

namespace {

void BM_TranslateGerman(benchmark::State& state, const wchar_t* text) {
    CTranslationModule module(reinterpret_cast<HINSTANCE>(0x1000));
    for (auto _ : state) benchmark::DoNotOptimize(module.TranslateText(text));
}

void BM_TranslateGermanNarrow(benchmark::State& state) {
    CTranslationModule module(reinterpret_cast<HINSTANCE>(0x1000));
    for (auto _ : state) benchmark::DoNotOptimize(module.TranslateText("@Einheitengruppe@L\xE4nge"));
}

BENCHMARK_CAPTURE(BM_TranslateGerman, WithContextTag, L"@Einheitengruppe@L\xE4nge");
BENCHMARK_CAPTURE(BM_TranslateGerman, WithoutContextTag, L"Geben Sie eine Zahl ein");
BENCHMARK(BM_TranslateGermanNarrow);

}  // namespace
