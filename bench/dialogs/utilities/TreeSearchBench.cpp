// SearchTreeForward over trees of 10,000 and 100,000 items whose texts are
// runs of one letter, with no match: a plain text, a pattern that makes a
// backtracking engine take exponential time on such texts, and a pattern
// that is no valid expression. Each must grow linearly with the tree.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include <tresk/dialogs/utilities/WndUtil.h>
#include <tresk/platform/ui/controls/TreeCtrl.h>
#include <tresk/platform/ui/window/Wnd.h>

namespace {

[[maybe_unused]] const bool kOffscreen = setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0;

void Search(benchmark::State& state, const wchar_t* pattern) {
    CWnd window;
    window.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0);
    CTreeCtrl tree;
    tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &window, 1);
    const std::wstring text(28, L'a');
    const auto items = static_cast<int>(state.range(0));
    for (int group = 0; group < items / 1000; ++group) {
        const HTREEITEM parent = tree.InsertItem(text.c_str());
        for (int i = 1; i < 1000; ++i) tree.InsertItem(text.c_str(), parent);
    }
    const CString search(pattern);
    for (auto _ : state) SearchTreeForward(tree, search);
    state.SetItemsProcessed(state.iterations() * items);
    state.SetComplexityN(items);
}

void BM_TreeSearch_PlainText(benchmark::State& state) { Search(state, L"b"); }
void BM_TreeSearch_NestedRepetition(benchmark::State& state) { Search(state, L"(a*)*b"); }
void BM_TreeSearch_InvalidExpression(benchmark::State& state) { Search(state, L"(a"); }

BENCHMARK(BM_TreeSearch_PlainText)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_TreeSearch_NestedRepetition)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
BENCHMARK(BM_TreeSearch_InvalidExpression)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
