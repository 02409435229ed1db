// Label and name lookups per call: a unit's label and name by its code, and
// a code by its label text. Beside them, as context and not as peers,
// UDUNITS-2 formatting a prepared unit as its symbol or name and parsing a
// unit's symbol: that is other work (it builds the text from the unit's
// definition, or parses an expression) than looking a text up in a table,
// so their ratios to ours say nothing about either.
#include <tresk/units/UnitCodes.h>
#include <tresk/units/UnitLabels.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <udunits2.h>

#include "UdunitsUnits.h"

namespace {

using tresk::bench::ConvertibleUnits;
using tresk::bench::UdunitsUnit;

struct PreparedUnits {
    std::vector<enUnit> codes;
    std::vector<CString> labels;
    std::vector<const char*> spellings;
    std::vector<ut_unit*> units;

    PreparedUnits() {
        for (const UdunitsUnit& unit : ConvertibleUnits()) {
            ut_unit* parsed = ut_parse(tresk::bench::UdunitsSystem(), unit.spelling, UT_ASCII);
            if (!parsed) {
                std::fprintf(stderr, "UDUNITS-2 does not know \"%s\"\n", unit.spelling);
                std::exit(1);
            }
            codes.push_back(unit.code);
            labels.push_back(kovUnits::getUnitLabel(unit.code, false, true));
            spellings.push_back(unit.spelling);
            units.push_back(parsed);
        }
    }
};

const PreparedUnits& Prepared() {
    static const PreparedUnits prepared;
    return prepared;
}

void CountItems(benchmark::State& state, std::size_t perIteration) {
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(perIteration));
}

void BM_LabelByCode_Tresk(benchmark::State& state) {
    const PreparedUnits& prepared = Prepared();
    for (auto _ : state) {
        for (const enUnit code : prepared.codes) benchmark::DoNotOptimize(kovUnits::getUnitLabel(code, false, true));
    }
    CountItems(state, prepared.codes.size());
}

void BM_LabelByCode_UdunitsContext(benchmark::State& state) {
    const PreparedUnits& prepared = Prepared();
    char buffer[128];
    for (auto _ : state) {
        for (const ut_unit* unit : prepared.units) {
            benchmark::DoNotOptimize(ut_format(unit, buffer, sizeof buffer, UT_ASCII));
            benchmark::ClobberMemory();
        }
    }
    CountItems(state, prepared.units.size());
}

// The translated label, as shown beside a value (German, so through the
// translation's German cache).
void BM_TranslatedLabelByCode_Tresk(benchmark::State& state) {
    const PreparedUnits& prepared = Prepared();
    for (auto _ : state) {
        for (const enUnit code : prepared.codes) benchmark::DoNotOptimize(kovUnits::getUnitLabel(code, false, false));
    }
    CountItems(state, prepared.codes.size());
}

void BM_NameByCode_Tresk(benchmark::State& state) {
    const PreparedUnits& prepared = Prepared();
    for (auto _ : state) {
        for (const enUnit code : prepared.codes) benchmark::DoNotOptimize(kovUnits::getUnitName(code, false));
    }
    CountItems(state, prepared.codes.size());
}

void BM_NameByCode_UdunitsContext(benchmark::State& state) {
    const PreparedUnits& prepared = Prepared();
    char buffer[256];
    for (auto _ : state) {
        for (const ut_unit* unit : prepared.units) {
            benchmark::DoNotOptimize(ut_format(unit, buffer, sizeof buffer, UT_ASCII | UT_NAMES));
            benchmark::ClobberMemory();
        }
    }
    CountItems(state, prepared.units.size());
}

void BM_CodeByLabel_Tresk(benchmark::State& state) {
    const PreparedUnits& prepared = Prepared();
    for (auto _ : state) {
        for (const CString& label : prepared.labels) {
            benchmark::DoNotOptimize(kovUnits::getEnumValueByUnitLabelCaseInsensitive(label));
        }
    }
    CountItems(state, prepared.labels.size());
}

void BM_CodeByLabel_UdunitsContext(benchmark::State& state) {
    const PreparedUnits& prepared = Prepared();
    ut_system* system = tresk::bench::UdunitsSystem();
    for (auto _ : state) {
        for (const char* spelling : prepared.spellings) {
            ut_unit* unit = ut_parse(system, spelling, UT_ASCII);
            benchmark::DoNotOptimize(unit);
            ut_free(unit);
        }
    }
    CountItems(state, prepared.spellings.size());
}

BENCHMARK(BM_LabelByCode_Tresk);
BENCHMARK(BM_LabelByCode_UdunitsContext);
BENCHMARK(BM_TranslatedLabelByCode_Tresk);
BENCHMARK(BM_NameByCode_Tresk);
BENCHMARK(BM_NameByCode_UdunitsContext);
BENCHMARK(BM_CodeByLabel_Tresk);
BENCHMARK(BM_CodeByLabel_UdunitsContext);

}  // namespace
