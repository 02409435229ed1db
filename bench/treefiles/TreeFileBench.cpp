// Reading and writing a tree file of about 50 MB in UTF-8 (wide and deep
// parts, leaves with several fields) against pugixml loading and saving the
// same tree as an XML document with one element per node and one attribute
// per leaf. Each side counts the bytes of its own file. Freeing what was read
// is timed apart. Our writer replaces a file durably (written beside it,
// flushed, renamed), so pugixml's file is saved, flushed and renamed too.
// The writes mostly wait for the flush: their Time is the wall time, their
// CPU the process's CPU time, which is the work of writing without the wait.
#include <tresk/treefiles/Node.h>
#include <tresk/treefiles/TreeItems.h>

#include <benchmark/benchmark.h>
#include <pugixml.hpp>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <tresk/core/files/FilePath.h>
#include <tresk/platform/base/CodePage.h>

#include "support/ScratchFolder.h"

namespace {

constexpr int kSections = 1700;
constexpr int kItemsPerSection = 60;
constexpr int kLeavesPerItem = 8;
constexpr int kChainDepth = 40;
constexpr int kLeavesPerLink = 3;

std::wstring LeafName(int index) { return L"value" + std::to_wstring(index); }

std::wstring LeafValue(int section, int item, int index) {
    return std::to_wstring(section * 1000 + item) + L":" + std::to_wstring(index) + L".25:Heizk\x00F6rper " +
           std::to_wstring(item) + L":mm:" + std::to_wstring(index * 7 % 13);
}

void AddLeaves(CNode& node, pugi::xml_node element, int section, int item, int count) {
    for (int index = 0; index < count; ++index) {
        const std::wstring name = LeafName(index);
        const std::wstring value = LeafValue(section, item, index);
        node.AddLeaf(name.c_str(), value.c_str(), true);
        element.append_attribute(tresk::codepage::ToUtf8(name).c_str()) = tresk::codepage::ToUtf8(value).c_str();
    }
}

// The same tree in both forms, written once to a private scratch folder.
struct Fixture {
    Fixture() {
        treePath = folder + "/tree.txt";
        xmlPath = folder + "/tree.xml";
        pugi::xml_node rootElement = document.append_child("Root");
        tree.SetName(L"Root");
        for (int section = 0; section < kSections; ++section) {
            CNode* sectionNode = tree.AddChild(L"Section");
            pugi::xml_node sectionElement = rootElement.append_child("Section");
            AddLeaves(*sectionNode, sectionElement, section, 0, 2);
            for (int item = 0; item < kItemsPerSection; ++item) {
                AddLeaves(*sectionNode->AddChild(L"Item"), sectionElement.append_child("Item"), section, item,
                          kLeavesPerItem);
            }
            CNode* link = sectionNode;
            pugi::xml_node linkElement = sectionElement;
            for (int depth = 0; depth < kChainDepth; ++depth) {
                link = link->AddChild(L"Level");
                linkElement = linkElement.append_child("Level");
                AddLeaves(*link, linkElement, section, depth, kLeavesPerLink);
            }
        }
        tree.WriteToFile(CString(treePath.c_str()), false, true, true, 0, L':');
        document.save_file(xmlPath.c_str());
        treeBytes = static_cast<std::int64_t>(std::filesystem::file_size(treePath));
        xmlBytes = static_cast<std::int64_t>(std::filesystem::file_size(xmlPath));
    }
    tresk::testing::ScratchFolder scratch;
    std::string folder = scratch.Native().string();
    std::string treePath;
    std::string xmlPath;
    CNode tree;
    pugi::xml_document document;
    std::int64_t treeBytes = 0;
    std::int64_t xmlBytes = 0;
};

Fixture& Data() {
    static Fixture fixture;
    return fixture;
}

void BM_ReadTreeFile_Tresk(benchmark::State& state) {
    const CFilePath path(CString(Data().treePath.c_str()));
    for (auto _ : state) {
        std::unique_ptr<CNode> root(TreeItems::ReadFromFile(path, true));
        if (!root) state.SkipWithError("the tree file did not read");
        benchmark::DoNotOptimize(root.get());
        state.PauseTiming();
        root.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * Data().treeBytes);
}

void BM_ReadTreeFile_Pugixml(benchmark::State& state) {
    for (auto _ : state) {
        auto document = std::make_unique<pugi::xml_document>();
        if (!document->load_file(Data().xmlPath.c_str())) state.SkipWithError("the XML file did not load");
        benchmark::DoNotOptimize(document->first_child());
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * Data().xmlBytes);
}

void BM_WriteTreeFile_Tresk(benchmark::State& state) {
    const CString path((Data().folder + "/written.txt").c_str());
    for (auto _ : state) {
        if (!Data().tree.WriteToFile(path, false, true, true, 0, L':')) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * Data().treeBytes);
}

void BM_WriteTreeFile_Pugixml(benchmark::State& state) {
    const std::string path = Data().folder + "/written.xml";
    const std::string temporary = path + ".new";
    for (auto _ : state) {
        if (!Data().document.save_file(temporary.c_str())) state.SkipWithError("save failed");
        const int file = ::open(temporary.c_str(), O_WRONLY);
        if (file < 0 || ::fsync(file) != 0 || ::close(file) != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
            state.SkipWithError("flush failed");
        }
    }
    state.SetBytesProcessed(state.iterations() * Data().xmlBytes);
}

void BM_FreeTree_Tresk(benchmark::State& state) {
    const CFilePath path(CString(Data().treePath.c_str()));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<CNode> root(TreeItems::ReadFromFile(path, true));
        state.ResumeTiming();
        root.reset();
    }
}

void BM_FreeTree_Pugixml(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<pugi::xml_document>();
        document->load_file(Data().xmlPath.c_str());
        state.ResumeTiming();
        document.reset();
    }
}

BENCHMARK(BM_ReadTreeFile_Tresk)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_ReadTreeFile_Pugixml)->Unit(benchmark::kMillisecond)->MinTime(3);
BENCHMARK(BM_WriteTreeFile_Tresk)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_WriteTreeFile_Pugixml)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime()->MeasureProcessCPUTime();
// Each freeing needs an untimed read first, so their number is fixed.
BENCHMARK(BM_FreeTree_Tresk)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FreeTree_Pugixml)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
