// The fonts of 10,000 words in 50 fonts, as the HTML renderer asks for them
// word by word: CDynamicFont::getTempFont and its GDI font, beside a cache of
// the same fonts in a std::unordered_map keyed by their descriptions.
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/print/fonts/DynamicFont.h>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// Times two ways of getting a font for each word of one list, which WordFonts fills with the
// descriptions that FontNumber makes. Both benchmarks build the list before their timed loop and
// report words per second. The map side uses FontKey as both hash and equality and keeps its fonts
// across iterations, so it creates fonts only in the first pass of a run and measures lookups
// after that.
constexpr int kWords = 10000;
constexpr int kFonts = 50;

// Numbers 0 to 49 give 50 different descriptions: five faces, five sizes from 8 to 16, two
// weights. Number 37 is face 2 (Courier New), size 8 + 2 * 2 = 12, and bold.
DynamicFontInfo FontNumber(int number) {
    static const wchar_t* const faces[] = {L"Arial", L"Times New Roman", L"Courier New", L"MS Shell Dlg", L"Tahoma"};
    DynamicFontInfo info;
    info.face = faces[number % 5];
    info.size = 8 + (number / 5) % 5 * 2;
    info.bold = (number / 25) % 2 != 0;
    info.charset = DEFAULT_CHARSET;
    return info;
}

// The font of each word: runs of a few words in one font, as in a text.
std::vector<DynamicFontInfo> WordFonts() {
    std::vector<DynamicFontInfo> words;
    words.reserve(kWords);
    // 17 and 50 share no factor, so the runs of three words go through all 50 fonts before one
    // returns: 0, 17, 34, 1 and so on.
    for (int word = 0; word < kWords; ++word) words.push_back(FontNumber((word / 3) * 17 % kFonts));
    return words;
}

void BM_TempFontOfEachWord_Tresk(benchmark::State& state) {
    std::vector<DynamicFontInfo> words = WordFonts();
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CDynamicFont::FreeTempFonts();
    for (auto _ : state) {
        for (DynamicFontInfo& word : words) benchmark::DoNotOptimize(&CDynamicFont::getTempFont(word)->GetFont(&dc, 1));
    }
    CDynamicFont::FreeTempFonts();
    state.SetItemsProcessed(state.iterations() * kWords);
}

// Hash and equality read the same ten fields. A field missing from the equality would let two
// different fonts share one entry.
struct FontKey {
    std::size_t operator()(const DynamicFontInfo& info) const {
        std::size_t hash = std::hash<std::wstring_view>()(info.face.View());
        // The five flags are packed into one number, a bit each, so that no two combinations give
        // the same part.
        for (const long long part : {static_cast<long long>(info.size), static_cast<long long>(info.color),
                                     static_cast<long long>(info.rotation),
                                     static_cast<long long>(info.bold | info.italic << 1 | info.underline << 2 |
                                                            info.subscript << 3 | info.superscript << 4),
                                     static_cast<long long>(info.charset)}) {
            hash = hash * 31 + std::hash<long long>()(part);
        }
        return hash;
    }
    bool operator()(const DynamicFontInfo& a, const DynamicFontInfo& b) const {
        return a.face == b.face && a.size == b.size && a.color == b.color && a.rotation == b.rotation &&
               a.bold == b.bold && a.italic == b.italic && a.underline == b.underline && a.charset == b.charset &&
               a.subscript == b.subscript && a.superscript == b.superscript;
    }
};

void BM_TempFontOfEachWord_UnorderedMap(benchmark::State& state) {
    const std::vector<DynamicFontInfo> words = WordFonts();
    std::unordered_map<DynamicFontInfo, std::unique_ptr<CFont>, FontKey, FontKey> fonts;
    for (auto _ : state) {
        for (const DynamicFontInfo& word : words) {
            auto& font = fonts[word];
            // The lookup inserts an empty pointer for a new description, so null marks its first
            // use.
            if (!font) {
                font = std::make_unique<CFont>();
                // A negative height asks GDI for the character height instead of the cell height.
                font->CreateFont(-word.size, 0, 0, 0, word.bold ? FW_BOLD : FW_NORMAL, 0, 0, 0, word.charset, 0, 0, 0, 0,
                                 word.face.GetString());
            }
            benchmark::DoNotOptimize(font.get());
        }
    }
    state.SetItemsProcessed(state.iterations() * kWords);
}

BENCHMARK(BM_TempFontOfEachWord_Tresk);
BENCHMARK(BM_TempFontOfEachWord_UnorderedMap);

}  // namespace
