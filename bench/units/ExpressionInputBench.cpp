// Reading typed values: targetString2Base on plain numbers against strtod,
// and on arithmetic expressions against muparser parsing and evaluating the
// same texts (one parser, a new expression per text, as each typed text is
// new). The setting shows metres as metres, so the values read are the
// values typed.
#include <tresk/units/ExpressionInput.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <tresk/units/UnitSetting.h>

namespace {

// Times the reading of two fixed lists of texts, plain numbers and expressions, each by our reader
// and by a peer. Every benchmark first calls CheckSameValues, which stops the program if the two
// sides disagree, so no timing is reported for readers that give different results. The loops then
// go through a whole list per iteration, and CountItems turns that into texts per second. The
// setting and the lists are function statics, built once at first use and shared by the
// benchmarks.
const kovUnitSetting& Metres() {
    static const kovUnitSetting setting(L"metres", nullptr, eUnitMeter, eUnitMeter, eUnitFormatDecimal, eUnitPrec8,
                                        nullptr, nullptr, false);
    return setting;
}

// The same texts, wide for us and narrow for the peers.
struct Texts {
    // Both lists have the same length and order, so index i names the same text in each;
    // CheckSameValues relies on this. Converting beforehand keeps it out of the timed loops.
    std::vector<CString> wide;
    std::vector<std::string> narrow;

    explicit Texts(std::initializer_list<const char*> texts) {
        for (const char* text : texts) {
            wide.emplace_back(text);
            narrow.emplace_back(text);
        }
    }
};

const Texts& Numbers() {
    static const Texts texts{"12.5",   "0.25",    "1234.5678", "3",       "99.999", "1000000",
                             "0.001",  "42.42",   "7.125",     "250",     "0.0375", "65.5",
                             "3.1416", "1500.75", "18",        "0.33333", "2200",   "12.75"};
    return texts;
}

// Expressions that mean the same in both grammars.
const Texts& Expressions() {
    // The operators must agree in meaning and rank: 2^3+1 is 9, so ^ is a power, and 3.14159*0.5^2
    // is 0.7853975, so it binds tighter than the product.
    static const Texts texts{"1+2",          "2*(3+4)",      "1.5*2-0.25",           "(12.5+3.75)/2",
                             "2^3+1",        "((1+2)*(3+4))/5", "100/3-12.5*2",      "3.14159*0.5^2",
                             "1200+350+75",  "(2.5-0.5)*(1.25+0.75)/4", "66/12",     "0.25*(1+(2*(3+(4*5))))"};
    return texts;
}

// Both sides must read the same values before they are timed.
void CheckSameValues() {
    // The static makes the comparison run once, at the first call; later calls only pass by it.
    static const bool checked = [] {
        mu::Parser parser;
        for (std::size_t i = 0; i < Expressions().wide.size(); ++i) {
            double ours = 0;
            if (!kovUnits::targetString2Base(ours, Expressions().wide[i], &Metres())) std::abort();
            parser.SetExpr(Expressions().narrow[i]);
            // The tolerance is relative, as the two evaluators may round differently: for
            // 100/3-12.5*2, about 8.33, it allows about 8.3e-12. An expression with the value 0
            // would have to match exactly.
            if (std::fabs(parser.Eval() - ours) > 1e-12 * std::fabs(ours)) {
                std::fprintf(stderr, "the expression %s differs\n", Expressions().narrow[i].c_str());
                std::abort();
            }
        }
        for (std::size_t i = 0; i < Numbers().wide.size(); ++i) {
            double ours = 0;
            if (!kovUnits::targetString2Base(ours, Numbers().wide[i], &Metres())) std::abort();
            // Plain numbers involve no arithmetic, so they must equal the result of strtod
            // exactly.
            if (ours != std::strtod(Numbers().narrow[i].c_str(), nullptr)) std::abort();
        }
        return true;
    }();
    benchmark::DoNotOptimize(checked);
}

void CountItems(benchmark::State& state, const Texts& texts) {
    // One iteration reads the whole list, which is 18 numbers or 12 expressions.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.wide.size()));
}

void BM_ReadNumber_Tresk(benchmark::State& state) {
    CheckSameValues();
    double value = 0;
    for (auto _ : state) {
        for (const CString& text : Numbers().wide) {
            benchmark::DoNotOptimize(kovUnits::targetString2Base(value, text, &Metres()));
            // Both the returned success and the value written are kept, so the compiler cannot
            // drop either part of the work.
            benchmark::DoNotOptimize(value);
        }
    }
    CountItems(state, Numbers());
}

void BM_ReadNumber_Strtod(benchmark::State& state) {
    CheckSameValues();
    for (auto _ : state) {
        for (const std::string& text : Numbers().narrow) {
            benchmark::DoNotOptimize(std::strtod(text.c_str(), nullptr));
        }
    }
    CountItems(state, Numbers());
}

void BM_ReadExpression_Tresk(benchmark::State& state) {
    CheckSameValues();
    double value = 0;
    for (auto _ : state) {
        for (const CString& text : Expressions().wide) {
            benchmark::DoNotOptimize(kovUnits::targetString2Base(value, text, &Metres()));
            benchmark::DoNotOptimize(value);
        }
    }
    CountItems(state, Expressions());
}

void BM_ReadExpression_Muparser(benchmark::State& state) {
    CheckSameValues();
    mu::Parser parser;
    for (auto _ : state) {
        for (const std::string& text : Expressions().narrow) {
            // Setting the text discards the previously parsed expression, so each Eval includes
            // parsing anew.
            parser.SetExpr(text);
            benchmark::DoNotOptimize(parser.Eval());
        }
    }
    CountItems(state, Expressions());
}

}  // namespace

BENCHMARK(BM_ReadNumber_Tresk);
BENCHMARK(BM_ReadNumber_Strtod);
BENCHMARK(BM_ReadExpression_Tresk);
BENCHMARK(BM_ReadExpression_Muparser);
