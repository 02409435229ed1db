// Wildcard matching without regard to case: kovStrUtil against glibc's fnmatch
// on the same names and patterns.
#include <benchmark/benchmark.h>
#include <fnmatch.h>

#include <string>
#include <vector>

#include <tresk/core/strings/StrUtil.h>

namespace {

// Every pattern is tried on every name, by one matcher on wide texts and by the other on narrow
// copies. The wide and narrow lists run in step, so an index means the same text in both, and
// SameResults relies on this to compare the matchers pair by pair. Data() builds the lists once,
// outside the timed loops. With 700 names and 10 patterns, a round makes 7,000 matches, which are
// reported as items.
struct WildcardData {
    std::vector<std::wstring> names;
    std::vector<std::wstring> patterns;
    std::vector<std::string> narrowNames;
    std::vector<std::string> narrowPatterns;
};

// Cuts each wide character to one char, which keeps the text only for ASCII; names and patterns
// added to Data() must stay within it.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// File names and host names as the library meets them, with patterns that
// match some of them and make the matcher go back to a '*' now and then.
const WildcardData& Data() {
    static const WildcardData data = [] {
        WildcardData d;
        const wchar_t* stems[] = {L"Report", L"Map", L"Heizung", L"Projekt", L"readme", L"backup"};
        const wchar_t* extensions[] = {L".txt", L".Region", L".pri", L".TXT.bak", L"", L".tar.gz"};
        for (int i = 0; i < 600; ++i) {
            // The stem changes with each name and the extension after every six, so 36 names cover
            // all 36 combinations. Number 0 is "Report_North2000_final.txt", number 7
            // "Map_2007_final.Region".
            std::wstring name = stems[i % 6];
            name += (i % 4 == 0) ? L"_North" : L"_";
            name += std::to_wstring(2000 + i % 40);
            name += L"_final";
            name += extensions[(i / 6) % 6];
            d.names.push_back(name);
        }
        // "server?.*" matches only server0 to server9 of these, as '?' stands for exactly one
        // character.
        for (int i = 0; i < 100; ++i) d.names.push_back(L"server" + std::to_wstring(i) + L".intranet.example.com");
        d.patterns = {L"*.txt",          L"map_*.region", L"*_20?5_*",   L"*a*e*i*",      L"*.*",
                      L"REPORT_*_FINAL.TXT", L"*.",        L"*.example.COM", L"server?.*",  L"*n*n*l*x"};
        for (const auto& n : d.names) d.narrowNames.push_back(Narrow(n));
        for (const auto& p : d.patterns) d.narrowPatterns.push_back(Narrow(p));
        return d;
    }();
    return data;
}

// Both matchers must agree on every pair, or the comparison means nothing.
bool SameResults() {
    const WildcardData& data = Data();
    for (std::size_t p = 0; p < data.patterns.size(); ++p) {
        for (std::size_t n = 0; n < data.names.size(); ++n) {
            const bool ours = kovStrUtil::MatchesWildcardPattern(data.names[n].c_str(), data.patterns[p].c_str(), false);
            // fnmatch takes the pattern first and returns 0 for a match. Without further flags its
            // '*' also runs across dots and slashes.
            const bool theirs = fnmatch(data.narrowPatterns[p].c_str(), data.narrowNames[n].c_str(), FNM_CASEFOLD) == 0;
            if (ours != theirs) return false;
        }
    }
    return true;
}

void BM_WildcardMatch_Tresk(benchmark::State& state) {
    const WildcardData& data = Data();
    // Checked before the loop, so the comparison costs no measured time.
    if (!SameResults()) state.SkipWithError("the matchers disagree");
    for (auto _ : state) {
        int matches = 0;
        for (const auto& pattern : data.patterns) {
            for (const auto& name : data.names) {
                matches += kovStrUtil::MatchesWildcardPattern(name.c_str(), pattern.c_str(), false);
            }
        }
        benchmark::DoNotOptimize(matches);
    }
    state.SetItemsProcessed(state.iterations() * data.names.size() * data.patterns.size());
}

void BM_WildcardMatch_Fnmatch(benchmark::State& state) {
    const WildcardData& data = Data();
    for (auto _ : state) {
        int matches = 0;
        for (const auto& pattern : data.narrowPatterns) {
            for (const auto& name : data.narrowNames) {
                // The comparison is evaluated before +=, so each match adds 1.
                matches += fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
            }
        }
        benchmark::DoNotOptimize(matches);
    }
    state.SetItemsProcessed(state.iterations() * data.names.size() * data.patterns.size());
}

BENCHMARK(BM_WildcardMatch_Tresk);
BENCHMARK(BM_WildcardMatch_Fnmatch);

}  // namespace
