// CNode::FindChild and CNode::FindLeaf on a node with 10,000 children and
// 10,000 leaves, looking for the last one by name, exactly and without regard
// to case; pugixml's search of a child element by name beside them.
#include <tresk/treefiles/Node.h>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>

namespace {

constexpr int kCount = 10000;

struct Fixture {
    Fixture() {
        pugi::xml_node root = document.append_child("Root");
        for (int index = 0; index < kCount; ++index) {
            const std::wstring name = L"Entry" + std::to_wstring(index);
            node.AddChild(name.c_str());
            node.AddLeaf(name.c_str(), L"1:2", true);
            root.append_child(("Entry" + std::to_string(index)).c_str());
        }
    }
    CNode node;
    pugi::xml_document document;
};

Fixture& Data() {
    static Fixture fixture;
    return fixture;
}

const wchar_t* const kLast = L"Entry9999";
const wchar_t* const kLastOtherCase = L"ENTRY9999";

void BM_FindChild_Tresk(benchmark::State& state) {
    const bool ignoreCase = state.range(0) != 0;
    const wchar_t* name = ignoreCase ? kLastOtherCase : kLast;
    for (auto _ : state) benchmark::DoNotOptimize(Data().node.FindChild(name, nullptr, ignoreCase));
}

void BM_FindLeaf_Tresk(benchmark::State& state) {
    const bool ignoreCase = state.range(0) != 0;
    const wchar_t* name = ignoreCase ? kLastOtherCase : kLast;
    for (auto _ : state) benchmark::DoNotOptimize(Data().node.FindLeaf(name, nullptr, ignoreCase));
}

void BM_FindChild_Pugixml(benchmark::State& state) {
    const pugi::xml_node root = Data().document.first_child();
    for (auto _ : state) benchmark::DoNotOptimize(root.child("Entry9999"));
}

BENCHMARK(BM_FindChild_Tresk)->ArgName("ignoreCase")->Arg(0)->Arg(1);
BENCHMARK(BM_FindLeaf_Tresk)->ArgName("ignoreCase")->Arg(0)->Arg(1);
BENCHMARK(BM_FindChild_Pugixml);

}  // namespace
