// Generating a report of 10,000 rows of 20 text objects, three of them sized
// to their text, below a page header and above a page footer, in 100 groups
// with a repeated group header (WriteTempFile into page files), beside
// QTextLayout laying out the same texts in the same boxes, breaking the same
// pages and drawing them into a QPdfWriter document. The counters give the
// pages a second and the peak memory of one run in a child process.
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/fonts/DynamicFont.h>

#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/PeakMemory.h"
#include "support/ScratchFolder.h"

namespace {

// Generates the same report in two ways and measures time, page rate and peak memory. ReportMask
// describes the layout and Report holds the values for the engine, while PdfReport takes its texts
// straight from Cell and breaks pages itself. Both generators return a page count, and Measure
// calls either one through a function pointer and reports an error if no pages came out. The
// scratch folder and the tree are built on first use and then shared.
constexpr int kGroups = 100;
constexpr int kRowsPerGroup = 100;
constexpr int kColumns = 20;
constexpr int kColumnWidth = 60;
constexpr int kColumnStep = 64;
constexpr int kPageWidth = 1322;
// DOC(1322,0) without a device: 1322 × 1322 × 99 / 70.
constexpr int kPageHeight = 1869;
constexpr int kHeaderHeight = 120;
constexpr int kFooterHeight = 80;
constexpr int kGroupHeight = 24;
constexpr int kLineHeightFixed = 18;
// The columns sized to their text.
bool SizedToText(int column) { return column % 7 == 3; }

const wchar_t* const kLongText = L"Rohr DN 25 aus Stahl mit D\u00E4mmung nach Norm";

// row counts through the whole report, not within a group: row 50 of group 1, both counted from 0,
// is 100 + 50 = 150, and its column 4 reads "W3004". Columns 3, 10 and 17 take the long text
// instead.
std::wstring Cell(int row, int column) {
    if (SizedToText(column)) return kLongText;
    return L"W" + std::to_wstring(row * kColumns + column);
}

// An OBJ record of a text object, its fields appended one by one.
std::string Obj(const std::string& text, const std::string& variable, int left, int width, int height, int autoSize) {
    std::string record = "OBJ(0,";
    // Some entries hold several fields with their commas already inside; with the type and the
    // tail added below, the record comes to 34 fields. A column at left 192 with width 60 gives
    // "192,192,252" for the left edge, start point and end point.
    for (const std::string& field : {text, std::string("Arial"), std::string("10"), std::to_string(left),
                                     std::to_string(left), std::to_string(left + width), std::string("0,0,0"),
                                     std::to_string(width), std::to_string(height), std::string("0,0,0"),
                                     std::to_string(autoSize), std::string("0,0,0,0,0"), variable}) {
        record += field;
        record += ',';
    }
    record += "0,0,0,255,255,255,0,0,-1,-1,1,0)\r\n";
    return record;
}

std::string FrameRecord(const char* name, int height, int repeatHeader) {
    std::string record = "FRM(";
    record += name;
    record += ',';
    record += std::to_string(height);
    record += ',';
    record += std::to_string(repeatHeader);
    record += ")\r\n";
    return record;
}

// The variable names "Gruppe" and "V0" to "V19" have to match the names that Report gives its
// values.
std::string ReportMask() {
    std::string mask = "VER(2.0)\r\nDOC(1322,0)\r\nPAG(Bericht,1)\r\n";
    mask += FrameRecord("Kopf", kHeaderHeight, 0);
    mask += Obj("Rohrliste", "STATIC", 0, 600, 30, 0);
    mask += Obj("Seite %s", "PAGE", 1000, 200, 30, 0);
    mask += FrameRecord("Gruppe", kGroupHeight, 1);
    mask += Obj("%s", "Gruppe", 0, 600, kGroupHeight, 0);
    mask += FrameRecord("Zeile", kLineHeightFixed, 0);
    for (int column = 0; column < kColumns; ++column) {
        std::string variable = "V";
        variable += std::to_string(column);
        mask += Obj("%s", variable, column * kColumnStep, kColumnWidth, kLineHeightFixed, SizedToText(column) ? 1 : 0);
    }
    mask += FrameRecord("ZeileEnde", 0, 0);
    mask += FrameRecord("GruppeEnde", 0, 0);
    mask += FrameRecord("Fuss", kFooterHeight, 0);
    mask += Obj("Seite %s", "PAGE", 0, 600, 30, 0);
    mask += "PAG(%EOF,0)\r\n";
    return mask;
}

const tresk::testing::ScratchFolder& Scratch() {
    static const tresk::testing::ScratchFolder scratch;
    return scratch;
}

// One section of 100 groups of 100 rows.
// The engine reads the tree and never changes it.
CDataTree& Report() {
    static CDataTree tree = [] {
        CDataTree root;
        // The nesting is root, section, group, row. Each group and row is filled completely before
        // the next one is added, so no pointer from AddChild is used after a later sibling exists.
        CDataTree* section = root.AddChild();
        for (int group = 0; group < kGroups; ++group) {
            CDataTree* grouped = section->AddChild();
            grouped->AddValue(L"Gruppe", (L"Strang " + std::to_wstring(group + 1)).c_str());
            for (int row = 0; row < kRowsPerGroup; ++row) {
                CDataTree* line = grouped->AddChild();
                for (int column = 0; column < kColumns; ++column) {
                    line->AddValue((L"V" + std::to_wstring(column)).c_str(),
                                   Cell(group * kRowsPerGroup + row, column).c_str());
                }
            }
        }
        return root;
    }();
    return tree;
}

int GenerateWithTresk() {
    Scratch().Write("report.prm", ReportMask());
    const std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
    engine->SetMaskFilePath(Scratch().Path("report.prm"));
    engine->SetDataPtr(&Report());
    engine->WriteTempFile(-1);
    return engine->GetPageCount();
}

// The same rows laid out by QTextLayout in the same boxes, stacked on pages
// of the same size below the header and the repeated group header, and drawn
// into a PDF document.
class PdfReport {
public:
    PdfReport() : m_writer(QString::fromStdString(Scratch().Native("report.pdf").string())) {
        m_font.setPixelSize(13);
        // At 72 dots an inch a painter unit is one point, so the box sizes apply unchanged on a
        // page sized in points.
        m_writer.setResolution(72);
        m_writer.setPageSize(QPageSize(QSizeF(kPageWidth, kPageHeight), QPageSize::Point));
        m_writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    }

    // Lays out each group header and row first and hands it to Place, which starts a new page when
    // needed. StartPage draws the footer of the page it leaves, so the last page needs its own
    // Footer call. m_painter points at a local and is usable only during this call.
    int Generate() {
        QPainter painter(&m_writer);
        m_painter = &painter;
        StartPage(false);
        for (int group = 0; group < kGroups; ++group) {
            m_group = QString::fromStdWString(L"Strang " + std::to_wstring(group + 1));
            std::vector<std::unique_ptr<QTextLayout>> header;
            header.push_back(Layout(m_group, 600));
            Place(std::move(header), kGroupHeight);
            for (int row = 0; row < kRowsPerGroup; ++row) {
                std::vector<std::unique_ptr<QTextLayout>> cells;
                int height = 0;
                for (int column = 0; column < kColumns; ++column) {
                    cells.push_back(Layout(QString::fromStdWString(Cell(group * kRowsPerGroup + row, column)),
                                           kColumnWidth));
                    // Only the sized columns can make a row taller than 18. Their height is cut to
                    // whole units, so 45.9 counts as 45.
                    const int cellHeight = SizedToText(column)
                                               ? static_cast<int>(cells.back()->boundingRect().height())
                                               : kLineHeightFixed;
                    height = std::max(height, cellHeight);
                }
                Place(std::move(cells), height);
            }
        }
        Footer();
        m_painter->end();
        return m_pages;
    }

private:
    // Stacks the lines from y = 0 and draws nothing, so a row's height is known before its page is
    // chosen.
    std::unique_ptr<QTextLayout> Layout(const QString& text, int width) {
        auto layout = std::make_unique<QTextLayout>(text, m_font);
        layout->beginLayout();
        double y = 0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout->endLayout();
        return layout;
    }

    void Draw(const QString& text, int x, int y, int width) { Layout(text, width)->draw(m_painter, QPointF(x, y)); }

    void Footer() { Draw(QStringLiteral("Seite %1").arg(m_pages), 0, kPageHeight - kFooterHeight, 600); }

    void StartPage(bool repeatGroup) {
        // The first page exists once painting starts, so only later calls add one. The footer goes
        // first because it belongs to the old page and prints m_pages before it is raised: leaving
        // page 1 draws "Seite 1" and then opens page 2.
        if (m_pages > 0) {
            Footer();
            m_writer.newPage();
        }
        ++m_pages;
        Draw(QStringLiteral("Rohrliste"), 0, 0, 600);
        Draw(QStringLiteral("Seite %1").arg(m_pages), 1000, 0, 200);
        m_y = kHeaderHeight;
        if (repeatGroup) {
            Draw(m_group, 0, m_y, 600);
            m_y += kGroupHeight;
        }
    }

    void Place(std::vector<std::unique_ptr<QTextLayout>> cells, int height) {
        // The limit is 1869 - 80 = 1789. A row of 18 at 1771 still fits exactly; at 1772 it moves
        // to a new page. More than one cell means a table row, which needs the group header
        // repeated; a single cell is that header itself, about to be drawn.
        if (m_y + height > kPageHeight - kFooterHeight) StartPage(cells.size() > 1);
        for (std::size_t column = 0; column < cells.size(); ++column) {
            cells[column]->draw(m_painter, QPointF(static_cast<double>(column) * kColumnStep, m_y));
        }
        m_y += height;
    }

    QPdfWriter m_writer;
    QFont m_font{QStringLiteral("Liberation Sans")};
    QPainter* m_painter = nullptr;
    QString m_group;
    int m_pages = 0;
    int m_y = 0;
};

int GenerateWithQTextLayoutPdf() {
    {
        // The window layer starts the application Qt's text needs.
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
    }
    // PdfReport never reads this tree; building it puts the same tree into this side's peak memory
    // as into the engine's.
    Report();
    PdfReport report;
    return report.Generate();
}

// The initialiser runs before main, and its name has to equal the one BM_WriteTempFile_Tresk
// passes to Measure. Scratch and Report build their objects on the first call, so they work even
// this early.
[[maybe_unused]] const bool gTreskPeak =
    tresk::testing::MeasurePeakIfAsked("writetempfile-tresk", [] { return GenerateWithTresk() > 0; });
[[maybe_unused]] const bool gPdfPeak =
    tresk::testing::MeasurePeakIfAsked("writetempfile-qtextlayoutpdf", [] { return GenerateWithQTextLayoutPdf() > 0; });

void Measure(benchmark::State& state, int (*generate)(), const char* side) {
    Report();
    int pages = 0;
    for (auto _ : state) {
        pages = generate();
        if (pages <= 0) state.SkipWithError("no pages");
    }
    state.counters["pages"] = pages;
    // A rate counter is divided by the elapsed time, so it needs the pages of all iterations: 400
    // pages in each of 10 iterations over 2 seconds give 2,000 a second.
    state.counters["pages_per_s"] =
        benchmark::Counter(static_cast<double>(pages) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_MiB"] = tresk::testing::PeakMebibytesOfRun(side);
    state.SetItemsProcessed(state.iterations() * kGroups * kRowsPerGroup);
}

void BM_WriteTempFile_Tresk(benchmark::State& state) { Measure(state, GenerateWithTresk, "writetempfile-tresk"); }
void BM_WriteTempFile_QTextLayoutPdf(benchmark::State& state) {
    Measure(state, GenerateWithQTextLayoutPdf, "writetempfile-qtextlayoutpdf");
}

BENCHMARK(BM_WriteTempFile_Tresk)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteTempFile_QTextLayoutPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
