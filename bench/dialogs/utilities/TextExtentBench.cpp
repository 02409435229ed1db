// Measuring 10,000 texts of 20 characters: WndUtil::GetTextExtend in the
// shared dialog font against QFontMetrics::horizontalAdvance with the same
// Qt font. The layer's overhead should stay under 20 %.
#include <benchmark/benchmark.h>

#include <QFontMetrics>
#include <QString>

#include <cstdlib>
#include <vector>

#include <tresk/dialogs/utilities/DialogFonts.h>
#include <tresk/dialogs/utilities/WndUtil.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/GdiObjects.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace {

// Times the width measurement of the same 10,000 generated texts through the Tresk layer and
// directly through Qt. Texts starts from a fixed seed, so both benchmarks get equal strings, and
// the Qt one converts them to QString before its timed loop. The platform variable is set during
// static initialization, ahead of any window, and a value already in the environment is kept.
[[maybe_unused]] const bool kOffscreen = setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0;

constexpr int kTexts = 10000;

std::vector<CString> Texts() {
    std::vector<CString> texts;
    texts.reserve(kTexts);
    unsigned seed = 12345;
    for (int i = 0; i < kTexts; ++i) {
        CString text;
        for (int c = 0; c < 20; ++c) {
            // The unsigned product wraps around, and the letter comes from the upper bits, as the
            // low bits of such a generator repeat quickly. The first step gives 3554416254,
            // shifted 54236, which is 0 modulo 26: an 'a'.
            seed = seed * 1103515245u + 12345u;
            text += static_cast<wchar_t>(L'a' + (seed >> 16) % 26);
        }
        texts.push_back(text);
    }
    return texts;
}

void BM_TextExtent_Tresk(benchmark::State& state) {
    CWnd window;
    window.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    const std::vector<CString> texts = Texts();
    CClientDC dc(&window);
    CFont* font = kovGetNormalFont();
    for (auto _ : state) {
        long long total = 0;
        for (const CString& text : texts) total += WndUtil::GetTextExtend(&dc, font, text).cx;
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_TextExtent_Tresk)->Unit(benchmark::kMillisecond);

void BM_TextExtent_QFontMetrics(benchmark::State& state) {
    CWnd window;
    // Creating a Tresk window makes the Qt application, which must exist before fonts are
    // measured.
    window.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    std::vector<QString> texts;
    for (const CString& text : Texts()) texts.push_back(QString::fromStdWString(text.Str()));
    const QFontMetrics metrics(tresk::ui::QtFontOf(*kovGetNormalFont()));
    for (auto _ : state) {
        long long total = 0;
        for (const QString& text : texts) total += metrics.horizontalAdvance(text);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kTexts);
}
BENCHMARK(BM_TextExtent_QFontMetrics)->Unit(benchmark::kMillisecond);

}  // namespace
