// A form mask of 300 lines printed for 1,000 children: its page read into
// frames once per child. The engine keeps the lines of a mask that has been
// stored a while (by path, size and modification time), so a print job reads
// and decodes the file once; beside it the same mask just written, which is
// read afresh for every child as a file that may still change.
#include <sys/stat.h>
#include <utime.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <tresk/print/engine/PrintEngine.h>

#include "support/ScratchFolder.h"

namespace {

constexpr int kChildren = 1000;
constexpr int kObjects = 295;

std::string FormMask() {
    std::string mask = "VER(2.0)\r\nDOC(1322,0)\r\nPAG(Formular,0)\r\nFRM(Seite,1800,0)\r\n";
    for (int i = 0; i < kObjects; ++i) {
        const std::string top = std::to_string(i * 6);
        mask += "OBJ(0,Feld " + std::to_string(i) + ",Arial,10,100,100,600," + top + "," + top +
                ",640,500,40,0,0,0,0,0,0,0,0,0,Wert" + std::to_string(i) +
                ",0,0,0,255,255,255,0,0,-1,-1,1,0)\r\n";
    }
    return mask + "PAG(%EOF,0)\r\n";
}

void PrintChildren(benchmark::State& state, bool settled) {
    const tresk::testing::ScratchFolder scratch;
    scratch.Write("form.prm", FormMask());
    if (settled) {
        const utimbuf times{1600000000, 1600000000};
        ::utime(scratch.Native("form.prm").c_str(), &times);
    }
    std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
    engine->m_strMaskPath = scratch.Path("form.prm");
    engine->m_sizePaper = CSize(1322, 1870);
    for (auto _ : state) {
        for (int child = 0; child < kChildren; ++child) {
            engine->ReadFormFile(0, nullptr);
            if (engine->m_aFrames.GetSize() != 1 || engine->m_aFrames[0].objects.GetCount() != kObjects) {
                state.SkipWithError("mask page not read");
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * kChildren);
}

void BM_MaskPrint_Tresk(benchmark::State& state) { PrintChildren(state, true); }
void BM_MaskPrint_ReadAfresh(benchmark::State& state) { PrintChildren(state, false); }

BENCHMARK(BM_MaskPrint_Tresk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaskPrint_ReadAfresh)->Unit(benchmark::kMillisecond);

}  // namespace
