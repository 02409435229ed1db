// Looking texts up in a translation file of 20,000 pairs, and loading it,
// against GNU gettext on a catalogue of the same pairs built with msgfmt.
#include <benchmark/benchmark.h>

#include <libintl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <tresk/core/translation/TranslationModule.h>
#include <tresk/platform/base/CodePage.h>

#include "support/ScratchFolder.h"

// Writes the same generated pairs once as a translation file and once as a gettext catalogue, then
// times lookups that hit, lookups that miss and the very first lookup in each. Data builds both
// files at its first call and also sets the locale, the language and the domain for gettext, so
// each benchmark has to reach it before its timed loop. The hit and miss runs share one loaded
// module, while the first-lookup runs need a new module or a new domain for each iteration.
extern char** environ;

namespace {

constexpr int kPairs = 20000;
// Few first lookups per repetition: every one binds a domain of its own, and
// gettext searches its bound and loaded domains one by one, so thousands of
// them would slow its later first lookups (from 41 to 72 microseconds over
// 4,000 domains).
constexpr int kFirstLookups = 20;

struct Catalogue {
    tresk::testing::ScratchFolder scratch;
    // Initialized from scratch, so it has to stay declared after it.
    std::filesystem::path folder = scratch.Native();
    std::filesystem::path messages;
    // Mutable because Data hands out a const catalogue, yet the numbering must go on: a repetition
    // of 20 lookups uses 0 to 19, the next one 20 to 39.
    mutable int nextDomain = 0;
    std::vector<CString> hits, misses;
    std::vector<std::string> narrowHits, narrowMisses;

    Catalogue() {
        std::ofstream dictionary(folder / "wordbook.fr", std::ios::binary);
        std::ofstream po(folder / "catalogue.po", std::ios::binary);
        po << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
        dictionary << "\xEF\xBB\xBF";
        for (int i = 0; i < kPairs; ++i) {
            const std::string source = "Eintrag Nummer " + std::to_string(i) + " der Liste";
            // The literal is split after \xA9 because the following e is a hex digit and would be
            // read as part of the escape.
            const std::string target = "Entr\xC3\xA9" "e num\xC3\xA9ro " + std::to_string(i) + " de la liste";
            dictionary << source << " <*> " << target << "\r\n";
            po << "msgid \"" << source << "\"\nmsgstr \"" << target << "\"\n\n";
            hits.emplace_back(tresk::codepage::FromUtf8(source));
            narrowHits.push_back(source);
            const std::string miss = "Fehlt Nummer " + std::to_string(i);
            misses.emplace_back(tresk::codepage::FromUtf8(miss));
            narrowMisses.push_back(miss);
        }
        // Closing flushes the buffered text; msgfmt reads the catalogue from disk just below and
        // would otherwise find it cut short.
        dictionary.close();
        po.close();
        messages = folder / "fr" / "LC_MESSAGES";
        std::filesystem::create_directories(messages);
        Run({"msgfmt", "-o", (messages / "tresk.mo").string(), (folder / "catalogue.po").string()});
        // A program starts in the "C" locale, in which gettext ignores LANGUAGE and returns the
        // text as it is, so the locale is set before any lookup.
        std::setlocale(LC_ALL, "C.UTF-8");
        setenv("LANGUAGE", "fr", 1);
        bindtextdomain("tresk", folder.c_str());
    }

    // The arguments are taken by value because argv needs writable char pointers, and these have
    // to stay valid until the child is started. The null pointer marks the end of the list.
    static void Run(std::vector<std::string> arguments) {
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        pid_t child = 0;
        if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) std::abort();
        int status = 0;
        waitpid(child, &status, 0);
        // Without the compiled catalogue the gettext hits would silently be timed as misses, so a
        // failed or killed msgfmt ends the program.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
    }

    CDirPath Folder() const { return CDirPath(scratch.Path()); }

    // Domains that gettext has never seen, each with a catalogue file of its
    // own name (a link to the same catalogue), so that every first lookup
    // finds, opens and maps a file; the names are never used again, also not
    // by later repetitions.
    std::vector<std::string> FreshDomains(std::size_t count) const {
        std::vector<std::string> domains;
        for (std::size_t i = 0; i < count; ++i) {
            const std::string domain = "tresk-first-" + std::to_string(nextDomain++);
            std::filesystem::create_symlink(messages / "tresk.mo", messages / (domain + ".mo"));
            bindtextdomain(domain.c_str(), folder.c_str());
            domains.push_back(domain);
        }
        return domains;
    }
};

const Catalogue& Data() {
    static const Catalogue catalogue;
    return catalogue;
}

CTranslationModule& FrenchModule() {
    static CTranslationModule* module = [] {
        auto* m = new CTranslationModule(reinterpret_cast<HINSTANCE>(0x1000));
        m->ScanDirectory(Data().Folder());
        m->SetLanguage(L"FR");
        // The file is read at the first lookup, not by SetLanguage. This call, with a text that is
        // in none of the pairs, moves the reading out of the timed loops.
        m->TranslateText(L"load");
        return m;
    }();
    return *module;
}

void BM_LookupHit_Tresk(benchmark::State& state) {
    CTranslationModule& module = FrenchModule();
    const auto& keys = Data().hits;
    std::size_t i = 0;
    // The index wraps around, so lookup 20000 asks for key 0 again and the run can have any number
    // of iterations.
    for (auto _ : state) benchmark::DoNotOptimize(module.TranslateText(keys[i++ % keys.size()]));
}

void BM_LookupHit_Gettext(benchmark::State& state) {
    const auto& keys = Data().narrowHits;
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(dgettext("tresk", keys[i++ % keys.size()].c_str()));
}

void BM_LookupMiss_Tresk(benchmark::State& state) {
    CTranslationModule& module = FrenchModule();
    const auto& keys = Data().misses;
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(module.TranslateText(keys[i++ % keys.size()]));
}

void BM_LookupMiss_Gettext(benchmark::State& state) {
    const auto& keys = Data().narrowMisses;
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(dgettext("tresk", keys[i++ % keys.size()].c_str()));
}

void BM_FirstLookup_Tresk(benchmark::State& state) {
    const CDirPath folder = Data().Folder();
    for (auto _ : state) {
        // Making the module, scanning the folder and choosing the language are all timed, as a
        // first lookup needs them; only the folder path is prepared outside.
        CTranslationModule module(reinterpret_cast<HINSTANCE>(0x1000));
        module.ScanDirectory(folder);
        module.SetLanguage(L"FR");
        benchmark::DoNotOptimize(module.TranslateText(L"Eintrag Nummer 7 der Liste"));
    }
}

void BM_FirstLookup_Gettext(benchmark::State& state) {
    // One domain for each iteration, made before the timing starts. The fixed iteration count
    // given at the registration keeps this at 20 files and the index below in range.
    const std::vector<std::string> domains = Data().FreshDomains(static_cast<std::size_t>(state.max_iterations));
    std::size_t domain = 0;
    for (auto _ : state) benchmark::DoNotOptimize(dgettext(domains[domain++].c_str(), "Eintrag Nummer 7 der Liste"));
}

BENCHMARK(BM_LookupHit_Tresk);
BENCHMARK(BM_LookupHit_Gettext);
BENCHMARK(BM_LookupMiss_Tresk);
BENCHMARK(BM_LookupMiss_Gettext);
BENCHMARK(BM_FirstLookup_Tresk)->Iterations(kFirstLookups)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstLookup_Gettext)->Iterations(kFirstLookups)->Unit(benchmark::kMillisecond);

}  // namespace
