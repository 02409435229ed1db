// Report pages rendered and written, each beside a named peer on the same
// pages: 100 pages printed to a 600-dpi PDF and rendered to 96-dpi PNG files
// by the engine, beside poppler's pdftocairo turning the engine's PDF into
// PNG files; one page painted 50 times from one recording, beside recording
// it for every paint; 1,000 pages written as text by the engine, beside
// poppler's pdftotext -layout on the PDF of the same pages.
#include <benchmark/benchmark.h>

#include <QImage>

#include <memory>
#include <string>

#include <tresk/platform/ui/gdi/EnhMetaFile.h>
#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/fonts/DynamicFont.h>

#include "support/Canvas.h"
#include "support/Poppler.h"
#include "support/PrinterSeams.h"
#include "support/ScopedEnvironment.h"
#include "support/ScratchFolder.h"

namespace {

// The PDF printer's A4 page at 600 pixels an inch, in page units.
constexpr CSize kPage(4958, 7017);
// The same page at 96 pixels an inch.
constexpr CSize kScreenPage(793, 1123);
constexpr int kRows = 30;

PRINTOBJ* NewObject(int type, CRect rect, const wchar_t* text) {
    auto* object = new PRINTOBJ;
    object->type = type;
    object->rect = rect;
    object->text = text;
    object->face = L"Arial";
    object->size = 60;
    object->backColor = RGB(255, 255, 255);
    return object;
}

// A report page: a framed heading, then rows of three columns of texts with
// a line below each row.
void WriteReportPage(CPrintEngine& engine, int pageNumber) {
    engine.OpenTempPageFile();
    FILE* file = CPrintEngine::GetTempPageFile();
    const auto write = [&](PRINTOBJ* object) {
        engine.WriteObjectRecord(file, *object, 0, 0);
        delete object;
    };
    PRINTOBJ* heading = NewObject(PRINTOBJ_TEXT, CRect(300, 300, 4658, 500), L"Parts list, page ");
    heading->text += CString(std::to_wstring(pageNumber).c_str());
    heading->frame = 1;
    heading->frameWidth = 4;
    heading->size = 100;
    write(heading);
    for (int row = 0; row < kRows; ++row) {
        const int top = 700 + row * 200;
        write(NewObject(PRINTOBJ_TEXT, CRect(300, top, 1500, top + 180), L"DN 25 steel pipe"));
        PRINTOBJ* amount = NewObject(PRINTOBJ_TEXT, CRect(1600, top, 3000, top + 180), L"12.50 m");
        amount->align = 2;
        write(amount);
        write(NewObject(PRINTOBJ_TEXT, CRect(3100, top, 4658, top + 180), L"Room 1.04, riser B"));
        PRINTOBJ* line = NewObject(PRINTOBJ_LINE, CRect(), L"");
        line->ptStart = CPoint(300, top + 190);
        line->ptEnd = CPoint(4658, top + 190);
        line->size = 2;
        write(line);
    }
    CPrintEngine::CloseTempPageFile();
    ++engine.m_nPageCount;
}

// An engine with report pages in the private folder of a scratch TMPDIR.
class Report {
public:
    explicit Report(int pages) {
        m_engine->m_sizePaper = kPage;
        for (int page = 1; page <= pages; ++page) WriteReportPage(*m_engine, page);
    }
    ~Report() { CDynamicFont::FreeTempFonts(); }

    CPrintEngine& Engine() { return *m_engine; }
    const tresk::testing::ScratchFolder& Scratch() const { return m_scratch; }
    std::string Native(const char* name) const { return m_scratch.Native(name).string(); }

    // The document printed to a PDF file on the default printer.
    void PrintTo(const char* name) {
        tresk::testing::ScopedDefaultPrinter printer(m_scratch.Path(name).GetString());
        m_engine->PrintAll(0);
    }

private:
    tresk::testing::ScratchFolder m_scratch;
    tresk::testing::ScopedEnvironment m_tmpdir{"TMPDIR", m_scratch.Native().string()};
    std::unique_ptr<CPrintEngine> m_engine{CPrintEngine::newInstance(nullptr)};
};

void BM_ReportToPdf_Tresk(benchmark::State& state) {
    Report report(100);
    for (auto _ : state) report.PrintTo("report.pdf");
}
BENCHMARK(BM_ReportToPdf_Tresk)->Unit(benchmark::kMillisecond);

void BM_ReportToPng_Tresk(benchmark::State& state) {
    Report report(100);
    CPrintEngine& engine = report.Engine();
    for (auto _ : state) {
        for (int page = 0; page < engine.m_nPageCount; ++page) {
            engine.SetCurPage(page);
            tresk::testing::Canvas canvas(kScreenPage.cx, kScreenPage.cy);
            engine.DoRenderPage(&canvas.DC(), 0, 0, &kScreenPage);
            canvas.Picture().save(QString::fromStdString(report.Native("page.png")), "PNG");
        }
    }
}
BENCHMARK(BM_ReportToPng_Tresk)->Unit(benchmark::kMillisecond);

void BM_ReportToPng_Pdftocairo(benchmark::State& state) {
    Report report(100);
    report.PrintTo("report.pdf");
    for (auto _ : state) {
        tresk::testing::ProgramOutput({"pdftocairo", "-png", "-r", "96", report.Native("report.pdf"),
                                       report.Native("page")});
    }
}
BENCHMARK(BM_ReportToPng_Pdftocairo)->Unit(benchmark::kMillisecond);

constexpr int kPaints = 50;

void BM_PreviewPaints_RecordOnce(benchmark::State& state) {
    Report report(1);
    CPrintEngine& engine = report.Engine();
    engine.SetCurPage(0);
    tresk::testing::Canvas canvas(kScreenPage.cx, kScreenPage.cy);
    const CRect into(0, 0, kScreenPage.cx, kScreenPage.cy);
    for (auto _ : state) {
        const HDC recording = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
        SetPixel(recording, 0, 0, RGB(255, 255, 255));
        SetPixel(recording, kPage.cx, kPage.cy, RGB(255, 255, 255));
        {
            CDC recorder;
            recorder.Attach(recording);
            engine.DrawObjects(recorder, 0);
            recorder.Detach();
        }
        const HENHMETAFILE metafile = CloseEnhMetaFile(recording);
        for (int paint = 0; paint < kPaints; ++paint) PlayEnhMetaFile(canvas.DC().GetSafeHdc(), metafile, &into);
        DeleteEnhMetaFile(metafile);
    }
}
BENCHMARK(BM_PreviewPaints_RecordOnce)->Unit(benchmark::kMillisecond);

void BM_PreviewPaints_RecordPerPaint(benchmark::State& state) {
    Report report(1);
    CPrintEngine& engine = report.Engine();
    engine.SetCurPage(0);
    tresk::testing::Canvas canvas(kScreenPage.cx, kScreenPage.cy);
    for (auto _ : state) {
        for (int paint = 0; paint < kPaints; ++paint) engine.DoRenderPage(&canvas.DC(), 0, 0, &kScreenPage);
    }
}
BENCHMARK(BM_PreviewPaints_RecordPerPaint)->Unit(benchmark::kMillisecond);

constexpr int kTextPages = 1000;

void BM_TextOutput_Tresk(benchmark::State& state) {
    Report report(0);
    CPrintEngine& engine = report.Engine();
    const CString path = report.Scratch().Path("report.txt");
    for (auto _ : state) {
        state.PauseTiming();
        engine.m_nPageCount = 0;
        for (int page = 1; page <= kTextPages; ++page) WriteReportPage(engine, page);
        state.ResumeTiming();
        engine.OutputToTextFile(path, 0);
    }
}
BENCHMARK(BM_TextOutput_Tresk)->Unit(benchmark::kMillisecond);

void BM_TextOutput_PdftotextLayout(benchmark::State& state) {
    Report report(kTextPages);
    report.PrintTo("report.pdf");
    for (auto _ : state) {
        tresk::testing::ProgramOutput({"pdftotext", "-layout", report.Native("report.pdf"), report.Native("report.txt")});
    }
}
BENCHMARK(BM_TextOutput_PdftotextLayout)->Unit(benchmark::kMillisecond);

}  // namespace
