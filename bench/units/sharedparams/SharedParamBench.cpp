// The shared-parameter catalogue: building it (what its first call costs) and
// 1,000,000 lookups of random keys (nine in ten in the catalogue) through
// getParamInfo, getDescription and isParamObsolete, against a
// std::unordered_map of the same entries and a std::unordered_set of the
// obsolete keys doing the same work.
#include <tresk/units/sharedparams/SharedParamDescriptions.h>

#include <benchmark/benchmark.h>

#include <functional>
#include <iterator>
#include <random>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <tresk/units/sharedparams/SharedParamTable.h>

namespace {

// Measures building the shared-parameter catalogue and looking keys up in it, with standard hash
// containers as the peer. RandomKeys draws one fixed list of keys from the catalogue, and
// PeerCatalogue copies the same entries into a map, so both sides answer the same questions. Each
// lookup loop adds up units, description lengths and obsolete flags, which keeps the compiler from
// dropping any of the three.
constexpr int kLookups = 1000000;

// Hashes the characters through a view, without copying the key. Upper and lower case hash
// differently, so the map finds a key only in its exact spelling.
struct KeyHash {
    std::size_t operator()(const CString& key) const {
        return std::hash<std::wstring_view>()(std::wstring_view(key.GetString(), key.GetLength()));
    }
};

using PeerMap = std::unordered_map<CString, sharedParamInfo, KeyHash>;

// emplace keeps the first entry if a key occurs twice in the list.
PeerMap PeerCatalogue() {
    PeerMap map;
    for (const auto& [key, info] : CSharedParamDescriptions::getGlobalParameterList()) map.emplace(key, info);
    return map;
}

const std::vector<CString>& RandomKeys() {
    static const std::vector<CString> keys = [] {
        std::vector<CString> known;
        for (const auto& entry : CSharedParamDescriptions::getGlobalParameterList()) known.push_back(entry.first);
        // The fixed seed repeats the same draw on every run, so timings are taken over the same
        // keys.
        std::mt19937 random(2024);
        // Both bounds are inclusive, hence size() - 1. The catalogue must hold at least one key,
        // since 0 - 1 would wrap to a huge bound.
        std::uniform_int_distribution<std::size_t> pick(0, known.size() - 1);
        std::vector<CString> drawn;
        drawn.reserve(kLookups);
        for (int index = 0; index < kLookups; ++index) {
            // Indexes 9, 19, 29 and so on get the suffix, which makes 100,000 altered keys among
            // the 1,000,000.
            drawn.push_back(index % 10 == 9 ? known[pick(random)] + L"_X" : known[pick(random)]);
        }
        return drawn;
    }();
    return keys;
}

void BM_SharedParamBuild_Tresk(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(tresk::sharedparams::BuildSharedParamTable().size());
}

// The peer is handed the finished entries: it only files them.
void BM_SharedParamBuild_UnorderedMap(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(PeerCatalogue().size());
}

void BM_SharedParamLookups_Tresk(benchmark::State& state) {
    const std::vector<CString>& keys = RandomKeys();
    for (auto _ : state) {
        std::size_t sum = 0;
        for (const CString& key : keys) {
            sum += CSharedParamDescriptions::getParamInfo(key).unit;
            sum += CSharedParamDescriptions::getDescription(key, false, false).GetLength();
            sum += CSharedParamDescriptions::isParamObsolete(key);
        }
        benchmark::DoNotOptimize(sum);
    }
}

void BM_SharedParamLookups_UnorderedMap(benchmark::State& state) {
    const std::vector<CString>& keys = RandomKeys();
    const PeerMap map = PeerCatalogue();
    const std::unordered_set<CString, KeyHash> obsolete(std::begin(tresk::sharedparams::kObsoleteSharedParamKeys),
                                                        std::end(tresk::sharedparams::kObsoleteSharedParamKeys));
    // Stands in for a key that is not found, so a miss still adds a unit to the sum. It is built
    // once, outside the timed loop.
    const sharedParamInfo unknown(L"sInvalidParam", eUnitUndefined, tresk::sharedparams::kStandardFormat,
                                  tresk::sharedparams::kAnyPrecision, CString(), 3);
    for (auto _ : state) {
        std::size_t sum = 0;
        for (const CString& key : keys) {
            const auto entry = map.find(key);
            // Both arms are const objects of the same type, so the choice yields a reference and
            // copies no entry.
            sum += (entry == map.end() ? unknown : entry->second).unit;
            // Searches again instead of reusing the first result, because the other benchmark also
            // makes a separate call for the description.
            const auto described = map.find(key);
            if (described != map.end()) {
                // The extraction changes the string it is given, so it works on a copy and the
                // map's entry stays whole for the next lookup.
                CString text = described->second.description;
                CSharedParamDescriptions::extractDescriptionPart(text, false, false);
                sum += text.GetLength();
            }
            sum += obsolete.contains(key);
        }
        benchmark::DoNotOptimize(sum);
    }
}

}  // namespace

BENCHMARK(BM_SharedParamBuild_Tresk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SharedParamBuild_UnorderedMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SharedParamLookups_Tresk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SharedParamLookups_UnorderedMap)->Unit(benchmark::kMillisecond);
