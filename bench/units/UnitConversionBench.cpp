// unitTrans over every ordered pair of distinct units of each convertible
// group, against UDUNITS-2 converting the same pairs with converters
// prepared beforehand.
#include <tresk/units/UnitConversion.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>
#include <udunits2.h>

#include "UdunitsUnits.h"

namespace {

using tresk::bench::ConvertibleUnits;
using tresk::bench::UdunitsUnit;

// Times conversions between units of one group, with each pair's value and converter worked out
// beforehand. Pairs parses the spellings and builds the list on its first call, and both
// benchmarks fetch it before their loop, so that setup is not timed. They then walk the same pairs
// with the same values, one by unit codes and the other by converter.
struct Pair {
    enUnit from;
    enUnit to;
    double value;
    cv_converter* converter;
};

ut_unit* Parse(const UdunitsUnit& unit) {
    ut_unit* parsed = ut_parse(tresk::bench::UdunitsSystem(), unit.spelling, UT_ASCII);
    if (!parsed) {
        std::fprintf(stderr, "UDUNITS-2 does not know \"%s\"\n", unit.spelling);
        std::exit(1);
    }
    return parsed;
}

// Built once; the converters live as long as the program.
const std::vector<Pair>& Pairs() {
    static const std::vector<Pair> pairs = [] {
        std::vector<Pair> built;
        const auto units = ConvertibleUnits();
        for (const UdunitsUnit& from : units) {
            for (const UdunitsUnit& to : units) {
                // Integer division by 1000 gives the group: codes 3001 and 3004 would both give 3.
                // Each pair is met in both orders, so both directions are kept.
                if (from.code == to.code || from.code / 1000 != to.code / 1000) continue;
                ut_unit* fromUnit = Parse(from);
                ut_unit* toUnit = Parse(to);
                cv_converter* converter = ut_get_converter(fromUnit, toUnit);
                // The converter does not depend on the two units once it exists, so they are freed
                // at once, before the check that may exit.
                ut_free(fromUnit);
                ut_free(toUnit);
                if (!converter) {
                    std::fprintf(stderr, "UDUNITS-2 cannot convert \"%s\" to \"%s\"\n", from.spelling, to.spelling);
                    std::exit(1);
                }
                // Values cycle with the pair's position: the first pair gets 1.5, the seventeenth
                // 17.5, and the eighteenth 1.5 again.
                const double value = 1.5 + static_cast<double>(built.size() % 17);
                built.push_back({from.code, to.code, value, converter});
            }
        }
        return built;
    }();
    return pairs;
}

void BM_UnitTrans_Tresk(benchmark::State& state) {
    const std::vector<Pair>& pairs = Pairs();
    for (auto _ : state) {
        for (const Pair& pair : pairs) benchmark::DoNotOptimize(kovUnits::unitTrans(pair.value, pair.from, pair.to));
    }
    // One iteration converts the whole list, so the count is multiplied by its size to report a
    // rate per conversion.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pairs.size()));
}

void BM_UnitTrans_Udunits(benchmark::State& state) {
    const std::vector<Pair>& pairs = Pairs();
    for (auto _ : state) {
        for (const Pair& pair : pairs) benchmark::DoNotOptimize(cv_convert_double(pair.converter, pair.value));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pairs.size()));
}

BENCHMARK(BM_UnitTrans_Tresk);
BENCHMARK(BM_UnitTrans_Udunits);

}  // namespace
