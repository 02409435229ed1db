// A report as a user prints it: a page header with a title in a frame, rows
// of plain, HTML and rich text with an image and an amount, and a footer
// with the page number and the running sum, over two pages. Printed into a
// PDF file whose words stand where the mask puts them, and previewed: the
// preview's second page shows the ink of the printed second page.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "print/preview/PrintFrameWindow.h"
#include "support/Pictures.h"
#include "support/Poppler.h"
#include "support/PrinterAnswers.h"
#include "support/ReferencePictures.h"
#include "support/ScratchFolder.h"

#include <tresk/platform/ui/frames/PreviewView.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/print/preview/PrintFrame.h>
#include <tresk/print/preview/PrintFromNodeString.h>
#include <tresk/treefiles/Node.h>

namespace {

using tresk::testing::PdfWord;

// One object of the mask, in pixels of a page 794 wide (an A4 page at 96
// dots per inch), kept where it stands in its frame.
struct MaskObject {
    int type;  // 0 text, 2 rectangle, 3 image
    const char* text;
    int size;
    int left, top, width, height;
    const char* variable;
    bool autoSize = false;
    bool frame = false;
    bool html = false;
};

std::string Record(const MaskObject& o) {
    const auto n = [](int value) { return std::to_string(value) + ","; };
    return "OBJ(" + n(o.type) + o.text + ",Arial," + n(o.size) + n(o.left) + n(o.left) + n(o.left + o.width) +
           n(o.top) + n(o.top) + n(o.top + o.height) + n(o.width) + n(o.height) + "0,0,2," + n(o.autoSize) +
           "0,0,0," + n(o.frame) + "0," + o.variable + ",0,0,0,255,255,255," + n(o.html) + "0,0,-1,1,0)\r\n";
}

std::string Frame(const char* name, int height, const std::vector<MaskObject>& objects) {
    std::string lines = std::string("FRM(") + name + "," + std::to_string(height) + ",0,0)\r\n";
    for (const MaskObject& object : objects) lines += Record(object);
    return lines;
}

// The report: a header 100 high, rows 40 high (their frame rectangle sets
// the height), a footer 60 high.
constexpr int kHeader = 100;
constexpr int kRow = 40;
constexpr int kFooter = 60;
const MaskObject kTitleFrame{2, "<*E*>", 1, 40, 28, 714, 48, "STATIC", false, true};
const MaskObject kRowFrame{2, "<*E*>", 1, 40, 0, 714, kRow, "STATIC", false, true};
const MaskObject kTitle{0, "Titel", 14, 56, 40, 500, 24, "Titel"};
const MaskObject kName{0, "Name", 10, 56, 12, 150, 16, "Name"};
const MaskObject kHtml{0, "Info", 10, 216, 12, 150, 16, "Info", true, false, true};
const MaskObject kRich{0, "Notiz", 10, 376, 12, 150, 16, "Notiz", true};
const MaskObject kImage{3, "logo.png", 0, 560, 8, 24, 24, "STATIC"};
const MaskObject kAmount{0, "Menge", 10, 640, 12, 60, 16, "Menge"};
const MaskObject kSumLabel{0, "Summe", 10, 560, 20, 70, 16, "STATIC"};
const MaskObject kSum{0, "%s", 10, 640, 20, 60, 16, "SUM(Menge;0)"};
const MaskObject kPageWord{0, "Seite %s", 10, 56, 20, 100, 16, "PAGE"};

std::string ReportMask() {
    return "VER(2.0)\r\nDOC(794,0)\r\nPAG(Bericht,1)\r\n" +
           Frame("Kopf", kHeader, {kTitleFrame, kTitle}) +
           Frame("Zeile", kRow, {kRowFrame, kName, kHtml, kRich, kImage, kAmount}) +
           Frame("ZeileEnde", 0, {}) + Frame("Fuss", kFooter, {kPageWord, kSumLabel, kSum}) + "PAG(%EOF,0)\r\n";
}

// The PDF printer's page: A4 (210 x 297 mm) in page units of 1/1322 inch;
// the mask is scaled to its width.
const double kPaperWidth = std::round(210 / 25.4 * 1322);
const double kPaperHeight = std::round(297 / 25.4 * 1322);
const double kScale = kPaperWidth / 794;
// Mask pixels to points, with the scaled coordinates cut to whole units.
double Points(int pixels) { return std::trunc(pixels * kScale) * 72 / 1322; }

// Rows that fit between header and footer.
const int kRowsOnFirstPage = static_cast<int>(
    (kPaperHeight - std::trunc(kHeader * kScale) - std::trunc(kFooter * kScale)) / std::trunc(kRow * kScale));
constexpr int kRows = 30;

std::string Numbered(const char* pattern, int number) {
    char text[200];
    std::snprintf(text, sizeof text, pattern, number);
    return text;
}

CString Wide(const std::string& text) { return CString(text.c_str()); }

class ReportPrinting : public ::testing::Test {
protected:
    void SetUp() override {
        m_scratch.Write("report.prm", ReportMask());
        QImage logo(32, 32, QImage::Format_RGB32);
        logo.fill(QColor(40, 80, 160));
        ASSERT_TRUE(logo.save(QString::fromStdString(m_scratch.Native("logo.png").string()), "PNG"));

        m_data.AddLeaf(L"PrintLayoutFile", m_scratch.Path("report.prm"), false);
        CNode* report = m_data.AddChild(L"Child");
        report->AddLeaf(L"Titel", L"Heizkreise Nordflügel", false);
        for (int row = 1; row <= kRows; ++row) {
            CNode* child = report->AddChild(L"Zeile");
            child->AddLeaf(L"Name", Wide(Numbered("Kreis%02d", row)), false);
            child->AddLeaf(L"Info", Wide(Numbered("<b>H%02d</b> warm", row)), false);
            child->AddLeaf(L"Notiz",
                           Wide(Numbered("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 R%02d \\b kalt\\b0}", row)),
                           false);
            child->AddLeaf(L"Menge", Wide(Numbered("%d", row)), false);
        }
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 820, 1200),
                                    nullptr, 0));
    }

    std::string PrintToPdf() {
        tresk::testing::PrinterAnswers answers;
        answers.PrintTo(m_scratch.Native("report.pdf").wstring());
        EXPECT_TRUE(kovPrintFromNodeString::DoPrint(&m_data, false, &m_host, m_result));
        EXPECT_EQ(m_result.GetFirstLeaf(), nullptr);
        return m_scratch.Native("report.pdf").string();
    }

    tresk::testing::ScratchFolder m_scratch;
    CNode m_data{L"Print"};
    CNode m_result{L"Result"};
    CWnd m_host;
};

// The word with the text on the page nearest to the point (in points); a
// word of page 0 when there is none.
PdfWord WordNear(const std::vector<PdfWord>& words, int page, const std::string& text, double x, double y) {
    PdfWord nearest{0, text, 0, 0, 0, 0};
    double best = 0;
    for (const PdfWord& word : words) {
        const double distance = std::hypot(word.xMin - x, word.yMin - y);
        if (word.page == page && word.text == text && (nearest.page == 0 || distance < best)) {
            nearest = word;
            best = distance;
        }
    }
    return nearest;
}

TEST_F(ReportPrinting, PrintedWordsStandWhereTheMaskPutsThem) {
    const std::string pdf = PrintToPdf();
    ASSERT_EQ(tresk::testing::ReadPdfInfo(pdf).pages, 2);
    ASSERT_LT(kRowsOnFirstPage, kRows);
    const std::vector<PdfWord> words = tresk::testing::PdfWords(pdf);

    struct Expected {
        int page;
        std::string text;
        int left, top;  // mask pixels on the page
        int size;
    };
    std::vector<Expected> expected;
    int total = 0;
    for (int page = 1; page <= 2; ++page) {
        expected.push_back({page, "Heizkreise", kTitle.left, kTitle.top, kTitle.size});
        const int first = page == 1 ? 1 : kRowsOnFirstPage + 1;
        const int last = page == 1 ? kRowsOnFirstPage : kRows;
        for (int row = first; row <= last; ++row) {
            const int top = kHeader + (row - first) * kRow;
            expected.push_back({page, Numbered("Kreis%02d", row), kName.left, top + kName.top, kName.size});
            expected.push_back({page, Numbered("H%02d", row), kHtml.left, top + kHtml.top, kHtml.size});
            expected.push_back({page, Numbered("R%02d", row), kRich.left, top + kRich.top, kRich.size});
            expected.push_back({page, Numbered("%d", row), kAmount.left, top + kAmount.top, kAmount.size});
            total += row;
        }
        const int footer = static_cast<int>(kPaperHeight / kScale) - kFooter;
        expected.push_back({page, "Seite", kPageWord.left, footer + kPageWord.top, 10});
        expected.push_back({page, "Summe", kSumLabel.left, footer + kSumLabel.top, 10});
        expected.push_back({page, Numbered("%d", total), kSum.left, footer + kSum.top, 10});
    }
    for (const Expected& e : expected) {
        const PdfWord word = WordNear(words, e.page, e.text, Points(e.left), Points(e.top));
        const std::string what = word.text + " on page " + std::to_string(e.page);
        ASSERT_EQ(word.page, e.page) << what << " is missing";
        EXPECT_NEAR(word.xMin, Points(e.left), 1.5) << what;
        EXPECT_NEAR(word.yMin, Points(e.top), 2.0) << what;
        EXPECT_NEAR(word.yMax - word.yMin, e.size, e.size * 0.3) << what;
    }
    // The page word follows "Seite" on its line.
    for (int page = 1; page <= 2; ++page) {
        const auto seite = std::find_if(words.begin(), words.end(), [page](const PdfWord& word) {
            return word.page == page && word.text == "Seite";
        });
        ASSERT_NE(seite, words.end());
        ASSERT_NE(seite + 1, words.end());
        EXPECT_EQ(seite[1].text, std::to_string(page));
        EXPECT_NEAR(seite[1].yMin, seite->yMin, 0.5);
    }
}

// The page of the preview's picture: the white rectangle on its grey.
QRect PageIn(const QImage& picture) {
    QRect page;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) == qRgb(255, 255, 255)) page |= QRect(x, y, 1, 1);
        }
    }
    return page;
}

TEST_F(ReportPrinting, PreviewOfThePageShowsWhatIsPrinted) {
    const std::string pdf = PrintToPdf();
    const std::string png = m_scratch.Native("printed").string();
    // Both pages at 100 dots per inch, as "printed-1.png" and "printed-2.png".
    tresk::testing::ProgramOutput({"pdftoppm", "-r", "100", "-f", "1", "-l", "2", "-png", pdf, png});
    const QImage printed(QString::fromStdString(png + "-2.png"));
    const QImage printedFirst(QString::fromStdString(png + "-1.png"));
    ASSERT_FALSE(printed.isNull());
    ASSERT_FALSE(printedFirst.isNull());
    tresk::testing::KeepPicture(printed, "report-printed-page-2");
    // Every word of the page's text can be seen: there is ink in its box.
    const auto dots = [](double points) { return static_cast<int>(std::lround(points * 100 / 72)); };
    for (const PdfWord& word : tresk::testing::PdfWords(pdf)) {
        if (word.page != 2) continue;
        const QRect box(QPoint(dots(word.xMin), dots(word.yMin)), QPoint(dots(word.xMax), dots(word.yMax)));
        EXPECT_FALSE(tresk::testing::InkIn(printed, box).isEmpty()) << word.text << " cannot be seen";
    }

    tresk::testing::PrinterAnswers answers(m_scratch.Native("default.pdf").wstring());
    ASSERT_TRUE(kovPrintFromNodeString::DoPrint(&m_data, true, &m_host, m_result));
    const HWND frame = tresk::testing::OpenPrintFrameWindow();
    ASSERT_TRUE(frame);
    const HWND bar = ::GetDlgItem(frame, static_cast<int>(AFX_IDW_PREVIEW_BAR));
    tresk::testing::Click(::GetDlgItem(bar, static_cast<int>(AFX_ID_PREVIEW_NEXT)));
    const HWND view = ::GetDlgItem(frame, static_cast<int>(AFX_IDW_PANE_FIRST));
    ASSERT_TRUE(dynamic_cast<CPreviewView*>(CWnd::FromHandlePermanent(view)));
    const QImage shown = tresk::ui::GrabWindowImage(view);
    tresk::testing::Click(::GetDlgItem(bar, static_cast<int>(AFX_ID_PREVIEW_CLOSE)));

    const QRect page = PageIn(shown);
    ASSERT_GT(page.height(), 600);
    const QImage previewed = shown.copy(page);
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
        previewed, tresk::testing::ReferencePictures("print/preview") / "row-report-preview-page-2.png"));

    // The ink of both, scaled to the same size, covers the same part of the
    // page, within a fiftieth of its width and height.
    const auto ink = [size = previewed.size()](const QImage& picture) {
        const QImage scaled = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return tresk::testing::InkIn(scaled, scaled.rect());
    };
    const QRect previewBox = ink(previewed);
    const QRect printedBox = ink(printed);
    const double across = previewed.width() * 0.02;
    const double down = previewed.height() * 0.02;
    EXPECT_NEAR(previewBox.left(), printedBox.left(), across);
    EXPECT_NEAR(previewBox.right(), printedBox.right(), across);
    EXPECT_NEAR(previewBox.top(), printedBox.top(), down);
    EXPECT_NEAR(previewBox.bottom(), printedBox.bottom(), down);
    // Compared cell by cell, a hundredth of the page wide and high, by the
    // mean grey of each cell: the cells that differ by more than a fifth of
    // the grey scale. A shift by a pixel or letters smoothed differently stay
    // below it (the preview's worst cell differs by about 33 of 255); a text
    // missing from the page does not (the printed page without its rich
    // text's twelve words has some 45 such cells, the first page thousands).
    const auto differingCells = [](const QImage& a, const QImage& b) {
        const QSize cells(100, 141);
        const QImage ca = a.scaled(cells, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage cb = b.scaled(cells, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int differing = 0;
        for (int y = 0; y < cells.height(); ++y) {
            for (int x = 0; x < cells.width(); ++x) {
                differing += std::abs(qGray(ca.pixel(x, y)) - qGray(cb.pixel(x, y))) > 51 ? 1 : 0;
            }
        }
        return differing;
    };
    QImage withoutRichText = printed.convertToFormat(QImage::Format_RGB32);
    for (const PdfWord& word : tresk::testing::PdfWords(pdf)) {
        if (word.page != 2 || (word.text != "kalt" && word.text.rfind('R', 0) != 0)) continue;
        const QRect box(QPoint(dots(word.xMin), dots(word.yMin)), QPoint(dots(word.xMax), dots(word.yMax)));
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) withoutRichText.setPixel(x, y, qRgb(255, 255, 255));
        }
    }
    EXPECT_LE(differingCells(previewed, printed), 3);
    EXPECT_GT(differingCells(withoutRichText, printed), 20);
    EXPECT_GT(differingCells(printedFirst, printed), 1000);
}

}  // namespace
