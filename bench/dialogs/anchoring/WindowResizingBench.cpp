// The layout pass of a window with 200 anchored controls: the owner is sized
// to and fro, and each size change moves every control from its initial
// place. The target is under a millisecond per pass, without a display.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include <tresk/dialogs/anchoring/WindowResizing.h>
#include <tresk/platform/ui/window/Wnd.h>

#include "support/AnchoredWindow.h"

namespace {

[[maybe_unused]] const bool kOffscreen = setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0;

constexpr int kControls = 200;

using tresk::testing::AnchoredWindow;

void BM_LayoutPass200Controls(benchmark::State& state) {
    AnchoredWindow owner;
    owner.CreateEx(0, nullptr, L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0);
    std::vector<std::unique_ptr<CWnd>> controls;
    // A grid of 20 x 10 controls: the ones near a side follow it, those in
    // the middle stay, the ones along both sides stretch.
    for (int i = 0; i < kControls; ++i) {
        const int column = i % 20;
        const int row = i / 20;
        auto& control = controls.emplace_back(std::make_unique<CWnd>());
        control->CreateEx(0, nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(column * 40, row * 60, column * 40 + 30, row * 60 + 20),
                          &owner, static_cast<UINT>(i + 1));
    }
    owner.resizing.CapturePositions();
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        owner.SetWindowPos(nullptr, 0, 0, wide ? 1000 : 800, wide ? 700 : 600, SWP_NOMOVE | SWP_NOZORDER);
    }
}
BENCHMARK(BM_LayoutPass200Controls)->Unit(benchmark::kMicrosecond);

}  // namespace
