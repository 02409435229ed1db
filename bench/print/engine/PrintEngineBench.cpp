// The print engine's hot paths beside peers on the same data: wrapping a
// plain text of 10, 100 and 2,000 words to a box (WrapText beside
// QTextLayout's line breaking with the same face and size), and finding the
// values of print variables in nodes of 500 variables over 10,000 rows
// (EvaluateField beside a std::unordered_map of case-folded names whose first
// entry for a name wins).
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/Image.h>
#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/fonts/DynamicFont.h>

#include <QFont>
#include <QString>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <cwctype>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Runs two pairs of benchmarks. The wrapping pair takes a word count from the benchmark argument,
// builds its text with Paragraph before timing and breaks it anew in every iteration. The lookup
// pair shares the trees and wanted names of SharedRows and looks up one name per row, so one
// iteration is 10,000 lookups; the map side copies the trees' variables into hash maps outside the
// timed loop.
constexpr int kBoxWidth = 400;
constexpr int kVariablesPerNode = 500;
constexpr int kRows = 10000;

// Repeats the ten words in order, so a text of 12 words ends with "Heizlast des" again; zero words
// give an empty string.
std::wstring Paragraph(int words) {
    static const wchar_t* const vocabulary[] = {L"Heizlast", L"des",   L"Raumes",      L"nach", L"Norm",
                                                L"Vorlauf",  L"70",    L"Massenstrom", L"kW",   L"Druckverlust"};
    std::wstring text;
    for (int word = 0; word < words; ++word) {
        if (word > 0) text += L' ';
        text += vocabulary[word % 10];
    }
    return text;
}

void BM_WrapText_Tresk(benchmark::State& state) {
    const CString text(Paragraph(static_cast<int>(state.range(0))).c_str());
    CImage bitmap;
    bitmap.Create(kBoxWidth, 100, 24);
    CDC dc;
    dc.Attach(bitmap.GetDC());
    const std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
    for (auto _ : state) {
        // A fresh object gives each pass the same starting box, whatever the call before did to
        // its rectangle.
        PRINTOBJ object;
        object.text = text;
        object.face = L"Arial";
        object.size = 10;
        object.rect = CRect(0, 0, kBoxWidth, 10);
        benchmark::DoNotOptimize(engine->WrapText(&object, &dc));
        benchmark::DoNotOptimize(object.rect.bottom);
    }
    state.SetComplexityN(state.range(0));
    // The device context belongs to bitmap, so dc has to let go of it before ReleaseDC and before
    // its own destructor runs.
    dc.Detach();
    bitmap.ReleaseDC();
    CDynamicFont::FreeTempFonts();
}

void BM_WrapText_QTextLayout(benchmark::State& state) {
    {
        // The window layer starts the application Qt's text needs.
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
    }
    const QString text = QString::fromStdWString(Paragraph(static_cast<int>(state.range(0))));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(13);
    for (auto _ : state) {
        QTextLayout layout(text, font);
        layout.beginLayout();
        int lines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width decides how much text the line takes, so it has to be set before the next
            // createLine, which continues from there and returns an invalid line once the text is
            // used up.
            line.setLineWidth(kBoxWidth);
            ++lines;
        }
        layout.endLayout();
        benchmark::DoNotOptimize(lines);
    }
    state.SetComplexityN(state.range(0));
}

// Rows of variables "Feld0" to "Feld499"; each row asks for a name in
// another spelling of case, spread over the whole node.
struct Rows {
    Rows() {
        for (int row = 0; row < kRows; ++row) {
            for (int index = 0; index < kVariablesPerNode; ++index) {
                const std::wstring name = L"Feld" + std::to_wstring(index);
                const std::wstring value = std::to_wstring(row * kVariablesPerNode + index);
                trees[static_cast<std::size_t>(row)].AddValue(name.c_str(), value.c_str());
            }
            // 37 and 500 share no factor, so any 500 successive rows ask for each variable once.
            // Row 20 gives 740 % 500 = 240 and asks for "FELD240", which matches "Feld240" only
            // when case is ignored.
            wanted.push_back(CString((L"FELD" + std::to_wstring((row * 37) % kVariablesPerNode)).c_str()));
        }
    }
    std::vector<CDataTree> trees = std::vector<CDataTree>(kRows);
    std::vector<CString> wanted;
};

// Built on the first call and kept, since the library may run a benchmark function several times.
// Both callers fetch it before their loops, so building the 5,000,000 variables is not timed.
Rows& SharedRows() {
    static Rows rows;
    return rows;
}

std::wstring Folded(const CString& text) {
    std::wstring folded(text.GetString(), static_cast<std::size_t>(text.GetLength()));
    for (wchar_t& c : folded) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return folded;
}

void BM_EvaluateField_Tresk(benchmark::State& state) {
    Rows& rows = SharedRows();
    const std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
    for (auto _ : state) {
        for (int row = 0; row < kRows; ++row) {
            benchmark::DoNotOptimize(
                engine->EvaluateField(&rows.trees[static_cast<std::size_t>(row)], rows.wanted[static_cast<std::size_t>(row)]));
        }
    }
}

void BM_EvaluateField_UnorderedMap(benchmark::State& state) {
    Rows& rows = SharedRows();
    std::vector<std::unordered_map<std::wstring, CString>> maps(kRows);
    for (int row = 0; row < kRows; ++row) {
        const CDataTree::VariableArray& variables = rows.trees[static_cast<std::size_t>(row)].GetDataArray();
        for (INT_PTR index = 0; index < variables.GetSize(); ++index) {
            maps[static_cast<std::size_t>(row)].emplace(Folded(variables[index].name), variables[index].value);
        }
    }
    for (auto _ : state) {
        for (int row = 0; row < kRows; ++row) {
            const auto& map = maps[static_cast<std::size_t>(row)];
            // Folding the wanted name is part of the lookup's cost, so it stays in the timed loop;
            // the keys were folded beforehand.
            const auto found = map.find(Folded(rows.wanted[static_cast<std::size_t>(row)]));
            benchmark::DoNotOptimize(found == map.end() ? CString() : found->second);
        }
    }
}

// The fit to linear growth uses the word count that each run passes to SetComplexityN.
BENCHMARK(BM_WrapText_Tresk)->Arg(10)->Arg(100)->Arg(2000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WrapText_QTextLayout)->Arg(10)->Arg(100)->Arg(2000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EvaluateField_Tresk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluateField_UnorderedMap)->Unit(benchmark::kMillisecond);

}  // namespace
