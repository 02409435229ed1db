// The localised file lookup in a folder of 10,000 files (all candidates
// missing, and hits at the first, fifth and eighth candidate) against the
// same candidates tested with plain faccessat; and the regional texts and
// settings of a region with 2,000 of each against a std::unordered_map with
// case-folded keys, 1,000,000 lookups per run, hits and misses alternating.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include <cwchar>
#include <string>
#include <unordered_map>
#include <vector>

#include <tresk/core/translation/TranslationManager.h>
#include <tresk/platform/base/Characters.h>
#include <tresk/regions/localizer/Localizer.h>

#include "support/ScratchRegistry.h"

namespace {

// Times lookups against one installation on disk, built at the first call of TheInstallation and
// shared by the benchmarks that need it. The file benchmarks run once per name in kCases, so that
// the cost of a hit can be compared by its place among the candidates. The text and setting
// benchmarks go through the key list of LookupKeys, and their peers hold the same generated
// entries in maps filled before timing starts. Setup stays outside the timed loops throughout.
constexpr int kFiles = 10000;
constexpr int kTexts = 2000;
constexpr int kLookups = 1000000;

std::string Key(int i) { return "Schluessel_" + std::to_string(i); }

// Owns the scratch folder with the region map and the data files, and points the global localizer
// and translation manager at it. The constructor writes the files first, then sets the folder
// times, and only then calls init.
class Installation {
public:
    Installation() {
        std::string map = "[Map]\r\n\t[R]\r\n\t\tName:DEU:Deutschland:x\r\n\t\t[Strings]\r\n";
        // Texts and settings use the same 2,000 names, so one key list serves both: Schluessel_7
        // is the text "Text 7" here and the setting 7 below.
        for (int i = 0; i < kTexts; ++i) map += "\t\t\tS:" + Key(i) + ":Text " + std::to_string(i) + "\r\n";
        map += "\t\t[ENDE_Strings]\r\n\t\t[Variables]\r\n";
        for (int i = 0; i < kTexts; ++i) map += "\t\t\tV:" + Key(i) + ":" + std::to_string(i) + "\r\n";
        map += "\t\t[ENDE_Variables]\r\n\t[ENDE_R]\r\n[ENDE_Map]\r\n";
        Folder().Write("app/Support/Map_DEU.Region", map);
        for (int i = 0; i < kFiles; ++i) Folder().Write("app/Data/Tabelle" + std::to_string(i) + ".dat", "");
        // Each of these three files matches a different place in the order of Candidates: Early
        // the first, Middle the fifth, Late the eighth. No file is written for the name Missing.
        Folder().Write("app/Data/Early_DEU_FR.dat", "");
        Folder().Write("app/Data/DEU/Middle.dat", "");
        Folder().Write("app/Data/EN/Late.dat", "");
        // Installed data folders are old: their listings may be kept.
        for (const char* folder : {"app/Data", "app/Data/DEU", "app/Data/EN"}) {
            // Creating an entry renews the modification time of its folder, so the times are set
            // back only after the last file is written. The two values are access and modification
            // time, both an hour ago.
            const timespec hourAgo[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
            ::utimensat(AT_FDCWD, Folder().Native(folder).c_str(), hourAgo, 0);
        }
        CLocalizer::instance().init(CDirPath(Folder().Path("app/")));
        CTranslationManager::GetInstance().SetLanguage(L"FR");
    }
    const tresk::testing::ScratchFolder& Folder() const { return m_registry.Folder(); }
    CFilePath Data(const char* name) const { return CFilePath(Folder().Path(std::string("app/Data/") + name)); }
    std::string NativeData(const std::string& name) const { return Folder().Native("app/Data/" + name).string(); }

private:
    tresk::testing::ScratchRegistry m_registry;
};

// Built on the first call and kept until the program ends. Benchmarks call it before their loop,
// so that writing 10,000 files is not timed.
Installation& TheInstallation() {
    static Installation installation;
    return installation;
}

// The candidates of the lookup of `name` (region "DEU", language "FR"), in
// their order, as they are tried: the first pass, the neutral file, the
// second pass in English.
std::vector<std::string> Candidates(const std::string& base) {
    const Installation& at = TheInstallation();
    std::vector<std::string> paths;
    // The first pass gives nine paths and the second eight, so a missing name costs 17 tests. Some
    // paths come up again, such as the one with only the region, which does not depend on the
    // language; they are kept as repeated tests.
    for (const std::string language : {"FR", "EN"}) {
        paths.push_back(at.NativeData(base + "_DEU_" + language + ".dat"));
        paths.push_back(at.NativeData(base + "_DEU.dat"));
        paths.push_back(at.NativeData(base + "_" + language + ".dat"));
        paths.push_back(at.NativeData("DEU/" + base + "_" + language + ".dat"));
        paths.push_back(at.NativeData("DEU/" + base + ".dat"));
        paths.push_back(at.NativeData(language + "/" + base + "_DEU.dat"));
        paths.push_back(at.NativeData(language + "/" + base + ".dat"));
        paths.push_back(at.NativeData("EN/" + base + ".dat"));
        // The neutral file is tried once, between the two passes, as the ninth candidate.
        if (language == "FR") paths.push_back(at.NativeData(base + ".dat"));
    }
    return paths;
}

// The benchmark argument is an index into this list, so its length must agree with DenseRange(0,
// 3), which includes both ends.
const char* const kCases[] = {"Missing", "Early", "Middle", "Late"};

void BM_LocalizedFile_Tresk(benchmark::State& state) {
    const CFilePath file = TheInstallation().Data((std::string(kCases[state.range(0)]) + ".dat").c_str());
    for (auto _ : state) benchmark::DoNotOptimize(CLocalizer::instance().GetLocalizedFile(file, true));
    state.SetLabel(kCases[state.range(0)]);
}
BENCHMARK(BM_LocalizedFile_Tresk)->DenseRange(0, 3);

void BM_LocalizedFile_Faccessat(benchmark::State& state) {
    const std::vector<std::string> candidates = Candidates(kCases[state.range(0)]);
    for (auto _ : state) {
        const std::string* found = nullptr;
        // The paths are ready before the loop, so only the system calls are timed, up to the first
        // hit. A missing name leaves the pointer null after all the tests.
        for (const std::string& candidate : candidates) {
            if (::faccessat(AT_FDCWD, candidate.c_str(), F_OK, 0) == 0) {
                found = &candidate;
                break;
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(kCases[state.range(0)]);
}
BENCHMARK(BM_LocalizedFile_Faccessat)->DenseRange(0, 3);

// The keys looked up: every second one is missing.
std::vector<CString> LookupKeys() {
    std::vector<CString> keys;
    // Gives 4,000 keys, so a run of 1,000,000 lookups goes through the list 250 times.
    for (int i = 0; i < 2 * kTexts; ++i) {
        // Even places hit and odd ones miss: 6 gives SCHLUESSEL_3 and 7 gives Fehlt_7. The hits
        // are in capitals while the stored names are not, so they are found only if case is
        // ignored.
        const std::string key = i % 2 ? "Fehlt_" + std::to_string(i) : "SCHLUESSEL_" + std::to_string(i / 2);
        keys.emplace_back(CString(key.c_str()));
    }
    return keys;
}

void BM_LocalizedString_Tresk(benchmark::State& state) {
    // Called for its effect alone: the localizer must have been initialised before the first
    // lookup.
    TheInstallation();
    const std::vector<CString> keys = LookupKeys();
    for (auto _ : state) {
        for (int i = 0; i < kLookups; ++i) {
            benchmark::DoNotOptimize(CLocalizer::instance().GetLocalizedString(keys[i % keys.size()]));
        }
    }
}
BENCHMARK(BM_LocalizedString_Tresk)->Unit(benchmark::kMillisecond);

void BM_LocalizedVariable_Tresk(benchmark::State& state) {
    TheInstallation();
    const std::vector<CString> keys = LookupKeys();
    for (auto _ : state) {
        for (int i = 0; i < kLookups; ++i) {
            // Reset for each lookup, so that a value from the previous key cannot carry over.
            int value = 0;
            benchmark::DoNotOptimize(CLocalizer::instance().GetLocalizedVariable(keys[i % keys.size()], value));
            benchmark::DoNotOptimize(value);
        }
    }
}
BENCHMARK(BM_LocalizedVariable_Tresk)->Unit(benchmark::kMillisecond);

// Folds a copy character by character. The map peers use it for storing and for searching, since a
// key folded on one side only would not match; each lookup therefore also pays for the copy.
std::wstring Folded(const CString& text) {
    std::wstring folded(text.View());
    for (wchar_t& c : folded) c = tresk::text::FoldCase(c);
    return folded;
}

// The peer: the same texts in a map whose keys are folded when it is made
// and at each lookup; a miss gives the key back, as GetLocalizedString does.
void BM_LocalizedString_UnorderedMap(benchmark::State& state) {
    std::unordered_map<std::wstring, CString> texts;
    for (int i = 0; i < kTexts; ++i) {
        texts.emplace(Folded(CString(Key(i).c_str())), CString(("Text " + std::to_string(i)).c_str()));
    }
    const std::vector<CString> keys = LookupKeys();
    for (auto _ : state) {
        for (int i = 0; i < kLookups; ++i) {
            const CString& key = keys[i % keys.size()];
            const auto found = texts.find(Folded(key));
            benchmark::DoNotOptimize(found == texts.end() ? key : found->second);
        }
    }
}
BENCHMARK(BM_LocalizedString_UnorderedMap)->Unit(benchmark::kMillisecond);

void BM_LocalizedVariable_UnorderedMap(benchmark::State& state) {
    std::unordered_map<std::wstring, CString> settings;
    for (int i = 0; i < kTexts; ++i) settings.emplace(Folded(CString(Key(i).c_str())), CString(std::to_string(i).c_str()));
    const std::vector<CString> keys = LookupKeys();
    for (auto _ : state) {
        for (int i = 0; i < kLookups; ++i) {
            int value = 0;
            const auto found = settings.find(Folded(keys[i % keys.size()]));
            // The settings are stored as text and converted at every hit, so "42" is parsed to 42
            // each time. A miss leaves 0.
            if (found != settings.end()) value = static_cast<int>(std::wcstol(found->second, nullptr, 10));
            benchmark::DoNotOptimize(value);
        }
    }
}
BENCHMARK(BM_LocalizedVariable_UnorderedMap)->Unit(benchmark::kMillisecond);

}  // namespace
