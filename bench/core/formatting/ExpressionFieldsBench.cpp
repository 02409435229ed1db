// CNumString and CFortranString against muparser, evaluating the same
// typical engineering expressions from their texts: a field evaluates its
// text anew each time it is asked, so muparser is given each text and
// evaluates it once (SetExpr, then Eval), with one parser kept for the run.
#include <tresk/core/formatting/FortranString.h>
#include <tresk/core/formatting/NumString.h>

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

struct Expression {
    const wchar_t* tresk;
    const char* muparser;
};

// Cross-section, water flow, air density, trigonometry, friction factor
// (Blasius) and a mixed formula, with the decimal comma users type.
const Expression kNumStringExpressions[] = {
    {L"PI/4*0,025^2", "_pi/4*0.025^2"},
    {L"1,2*3600/(4,19*1000*20)", "1.2*3600/(4.19*1000*20)"},
    {L"101325/(287,05*(20+273,15))", "101325/(287.05*(20+273.15))"},
    {L"SIN(0,5)*COS(0,25)+TAN(0,1)", "sin(0.5)*cos(0.25)+tan(0.1)"},
    {L"0,3164/(25000^0,25)", "0.3164/(25000^0.25)"},
    {L"2*(3,5+1)-1,5e2/(4+6)", "2*(3.5+1)-1.5e2/(4+6)"},
};

// The same kinds of formulas in Fortran notation, with its functions: flow
// velocity, Colebrook's first guess, decay and a pipe size.
const Expression kFortranExpressions[] = {
    {L"PI/4*0.025**2", "_pi/4*0.025^2"},
    {L"1.2*3600/(4.19*1000*20)", "1.2*3600/(4.19*1000*20)"},
    {L"101325/(287.05*(20+273.15))", "101325/(287.05*(20+273.15))"},
    {L"SIN(0.5)*COS(0.25)+TAN(0.1)", "sin(0.5)*cos(0.25)+tan(0.1)"},
    {L"0.3164/25000**0.25", "0.3164/25000^0.25"},
    {L"SQRT(2*9.81*3.5)", "sqrt(2*9.81*3.5)"},
    {L"-2*LOG10(2.51/(25000*SQRT(0.02)))", "-2*log10(2.51/(25000*sqrt(0.02)))"},
    {L"EXP(-0.5)*MAX(1.5,2)+ABS(-3)", "exp(-0.5)*max(1.5,2)+abs(-3)"},
    {L"MIN(SQRT(4*0.5/PI),0.8)", "min(sqrt(4*0.5/_pi),0.8)"},
};

template <typename Field, std::size_t N>
std::vector<Field> Fields(const Expression (&expressions)[N]) {
    std::vector<Field> fields;
    for (const Expression& expression : expressions) fields.emplace_back(CString(expression.tresk));
    return fields;
}

template <std::size_t N>
std::vector<std::string> MuparserTexts(const Expression (&expressions)[N]) {
    std::vector<std::string> texts;
    for (const Expression& expression : expressions) texts.emplace_back(expression.muparser);
    return texts;
}

double MuparserValue(mu::Parser& parser, const std::string& text) {
    parser.SetExpr(text);
    return parser.Eval();
}

// Both sides must compute the same values, or the comparison means nothing.
template <typename Field, std::size_t N>
bool SameValues(const Expression (&expressions)[N]) {
    mu::Parser parser;
    for (const Expression& expression : expressions) {
        const double ours = Field(CString(expression.tresk)).Value();
        const double theirs = MuparserValue(parser, expression.muparser);
        if (std::fabs(ours - theirs) > 1e-12 * std::fabs(theirs)) return false;
    }
    return true;
}

template <typename Field, std::size_t N>
void EvaluateTresk(benchmark::State& state, const Expression (&expressions)[N]) {
    if (!SameValues<Field>(expressions)) state.SkipWithError("the two sides compute different values");
    const std::vector<Field> fields = Fields<Field>(expressions);
    for (auto _ : state) {
        for (const Field& field : fields) benchmark::DoNotOptimize(field.Value());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(N));
}

template <std::size_t N>
void EvaluateMuparser(benchmark::State& state, const Expression (&expressions)[N]) {
    const std::vector<std::string> texts = MuparserTexts(expressions);
    mu::Parser parser;
    for (auto _ : state) {
        for (const std::string& text : texts) benchmark::DoNotOptimize(MuparserValue(parser, text));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(N));
}

void BM_NumStringExpressions_Tresk(benchmark::State& state) {
    EvaluateTresk<CNumString>(state, kNumStringExpressions);
}
void BM_NumStringExpressions_Muparser(benchmark::State& state) { EvaluateMuparser(state, kNumStringExpressions); }

void BM_FortranStringExpressions_Tresk(benchmark::State& state) {
    EvaluateTresk<CFortranString>(state, kFortranExpressions);
}
void BM_FortranStringExpressions_Muparser(benchmark::State& state) { EvaluateMuparser(state, kFortranExpressions); }

BENCHMARK(BM_NumStringExpressions_Tresk);
BENCHMARK(BM_NumStringExpressions_Muparser);
BENCHMARK(BM_FortranStringExpressions_Tresk);
BENCHMARK(BM_FortranStringExpressions_Muparser);

}  // namespace
