// Printer device contexts: what they report of the page, documents printed
// to PDF files and read back with poppler (words where the device pixels put
// them, at 72 points to 600 pixels), and the job steps' failures.
#include <tresk/platform/ui/gdi/Printing.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/Mapping.h>

#include "support/Poppler.h"
#include "support/ScratchFolder.h"

namespace {

using tresk::testing::FindPdfWord;
using tresk::testing::PdfWords;
using tresk::testing::ReadPdfInfo;
using tresk::testing::ScratchFolder;

// A PDF measures in points, 72 to the inch, so a pixel is 0.12 points and 600 pixels are 72
// points.
constexpr double kPointsPerPixel = 72.0 / 600.0;

// A 12-point font at 600 pixels an inch: characters 100 pixels high.
HFONT TwelvePointFont() { return CreateFontW(-100, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"Arial"); }

// A text and the top left corner of its cell, in device pixels from the top left of the page; the
// context is left in MM_TEXT.
struct PrintedText {
    int x;
    int y;
    const wchar_t* text;
};

// Prints one page for each list of texts, in a document of its own.
void PrintPages(HDC hdc, const std::vector<std::vector<PrintedText>>& pages) {
    CDC dc;
    // The CDC takes the context over and deletes it at the end of this function, so callers pass a
    // fresh one and must not use it afterwards.
    ASSERT_TRUE(dc.Attach(hdc));
    const HFONT font = TwelvePointFont();
    // Selected once before the document starts, the font holds for all its pages.
    const HGDIOBJ before = dc.SelectObject(font);
    EXPECT_GT(dc.StartDoc(L"Printing test"), 0);
    for (const auto& texts : pages) {
        EXPECT_GT(dc.StartPage(), 0);
        for (const PrintedText& text : texts) dc.TextOut(text.x, text.y, text.text);
        EXPECT_GT(dc.EndPage(), 0);
    }
    EXPECT_GT(dc.EndDoc(), 0);
    // The earlier font goes back first, because a font that is still selected can't be deleted.
    dc.SelectObject(before);
    DeleteObject(font);
    dc.DeleteDC();
}

TEST(PrinterContext, PdfPrinterReportsAnA4PageAt600PixelsAnInch) {
    ScratchFolder scratch;
    // The second argument names the printer and the third the file its documents go to.
    const HDC printer = CreateDCW(nullptr, L"PDF", scratch.Path("out.pdf"), nullptr);
    ASSERT_NE(printer, nullptr);
    // Qt's A4 page is 595 x 842 points: 4958.3 x 7016.7 pixels at 600 an
    // inch, rounded.
    EXPECT_EQ(GetDeviceCaps(printer, HORZRES), 4958);
    EXPECT_EQ(GetDeviceCaps(printer, VERTRES), 7017);
    // The physical page equals the printable area and the offsets are 0: this printer has no
    // margins it can't print on, so pixel (0, 0) is the corner of the sheet.
    EXPECT_EQ(GetDeviceCaps(printer, PHYSICALWIDTH), 4958);
    EXPECT_EQ(GetDeviceCaps(printer, PHYSICALHEIGHT), 7017);
    EXPECT_EQ(GetDeviceCaps(printer, PHYSICALOFFSETX), 0);
    EXPECT_EQ(GetDeviceCaps(printer, PHYSICALOFFSETY), 0);
    EXPECT_EQ(GetDeviceCaps(printer, LOGPIXELSX), 600);
    EXPECT_EQ(GetDeviceCaps(printer, LOGPIXELSY), 600);
    EXPECT_EQ(GetDeviceCaps(printer, TECHNOLOGY), DT_RASPRINTER);
    // By the GDI convention, -1 stands for a device with more than 8 bits a pixel, which has no
    // countable colour table.
    EXPECT_EQ(GetDeviceCaps(printer, NUMCOLORS), -1);
    EXPECT_EQ(GetDeviceCaps(printer, BITSPIXEL), 24);
    // The fixed mapping modes measure in the printer's pixels: 254 tenths of
    // a millimetre are an inch, 600 pixels.
    SetMapMode(printer, MM_LOMETRIC);
    // In the fixed modes y grows upward, so a point one inch down the page is negative in logical
    // units and comes out as +600.
    POINT inch{254, -254};
    LPtoDP(printer, &inch, 1);
    EXPECT_EQ(inch.x, 600);
    EXPECT_EQ(inch.y, 600);
    // Nothing is written until a document ends.
    EXPECT_TRUE(DeleteDC(printer));
    EXPECT_FALSE(std::filesystem::exists(scratch.Native("out.pdf")));
}

TEST(PrinterContext, ScreenContextsReportTheDisplay) {
    const HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
    EXPECT_GT(GetDeviceCaps(screen, HORZRES), 0);
    // A display has no sheet of paper, so the physical page size is 0.
    EXPECT_EQ(GetDeviceCaps(screen, PHYSICALWIDTH), 0);
    ReleaseDC(nullptr, screen);
    CDC display;
    ASSERT_TRUE(display.Attach(CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr)));
    // MFC-style code reads attributes through m_hAttribDC and draws through m_hDC; Attach must set
    // both to the same context.
    EXPECT_EQ(display.m_hAttribDC, display.m_hDC);
    EXPECT_EQ(display.GetDeviceCaps(TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_FALSE(display.IsPrinting());
    ReleaseDC(nullptr, display.Detach());
}

TEST(PrinterContext, PagesOfADocumentArePdfPagesWithTheirTextsInPlace) {
    ScratchFolder scratch;
    const std::string pdf = scratch.Native("two pages.pdf").string();
    PrintPages(CreateDCW(nullptr, L"PDF", scratch.Path("two pages.pdf"), nullptr),
               {{{600, 1200, L"First"}, {3000, 6000, L"Corner"}}, {{1200, 600, L"Second"}}});
    const auto info = ReadPdfInfo(pdf);
    EXPECT_EQ(info.pages, 2);
    EXPECT_NEAR(info.width, 595, 1);
    EXPECT_NEAR(info.height, 842, 1);
    const auto words = PdfWords(pdf);
    // Positions are in the pixels given to TextOut, and pages count from 1. The loop turns pixels
    // into points: "Corner" at (3000, 6000) must be found at (360, 720).
    struct Expected {
        const char* text;
        int page;
        int x;
        int y;
    };
    for (const Expected& expected : {Expected{"First", 1, 600, 1200}, Expected{"Corner", 1, 3000, 6000},
                                     Expected{"Second", 2, 1200, 600}}) {
        SCOPED_TRACE(expected.text);
        const auto word = FindPdfWord(words, expected.text);
        EXPECT_EQ(word.page, expected.page);
        EXPECT_NEAR(word.xMin, expected.x * kPointsPerPixel, 0.5);
        // The word's box starts at the top of its cell, 12 points high.
        EXPECT_NEAR(word.yMin, expected.y * kPointsPerPixel, 1.0);
        // The cell is taller than the 12-point characters, as it includes the font's leading: 12 ×
        // 1.15 = 13.8 points, give or take 1.5.
        EXPECT_NEAR(word.yMax - word.yMin, 12 * 1.15, 1.5);
    }
}

TEST(PrinterContext, DocumentOutputCanGoToAnotherFile) {
    ScratchFolder scratch;
    CDC dc;
    ASSERT_TRUE(dc.Attach(CreateDCW(nullptr, L"PDF", scratch.Path("own.pdf"), nullptr)));
    const CString other = scratch.Path("other.pdf");
    // The third field is the output file, which takes the place of the one named when the context
    // was created. The struct holds a bare pointer into the CString, which must therefore outlive
    // StartDoc.
    const DOCINFOW info{sizeof(DOCINFOW), L"Redirected", other.GetString(), nullptr, 0};
    EXPECT_GT(dc.StartDoc(&info), 0);
    EXPECT_GT(dc.StartPage(), 0);
    dc.TextOut(100, 100, L"Elsewhere");
    EXPECT_GT(dc.EndPage(), 0);
    EXPECT_GT(dc.EndDoc(), 0);
    dc.DeleteDC();
    // The context's own file must not appear, not even empty.
    EXPECT_FALSE(std::filesystem::exists(scratch.Native("own.pdf")));
    EXPECT_EQ(FindPdfWord(PdfWords(scratch.Native("other.pdf").string()), "Elsewhere").page, 1);
}

TEST(PrinterContext, AnAbortedOrUnwritableDocumentLeavesTheFileAsItWas) {
    ScratchFolder scratch;
    scratch.Write("kept.pdf", "old content");
    CDC dc;
    ASSERT_TRUE(dc.Attach(CreateDCW(nullptr, L"PDF", scratch.Path("kept.pdf"), nullptr)));
    EXPECT_GT(dc.StartDoc(L"Aborted"), 0);
    EXPECT_GT(dc.StartPage(), 0);
    dc.TextOut(100, 100, L"Never");
    // The abort comes in the middle of a page, without EndPage. The file that was there keeps its
    // contents, so output must not touch it before the document ends.
    EXPECT_GT(dc.AbortDoc(), 0);
    EXPECT_EQ(scratch.Read("kept.pdf"), "old content");
    // The context prints again after an abort; into a missing folder the
    // write fails and says so.
    const CString missing = scratch.Path("missing/out.pdf");
    const DOCINFOW info{sizeof(DOCINFOW), L"Nowhere", missing.GetString(), nullptr, 0};
    EXPECT_GT(dc.StartDoc(&info), 0);
    EXPECT_GT(dc.StartPage(), 0);
    EXPECT_GT(dc.EndPage(), 0);
    // StartDoc and the page steps succeed although the folder doesn't exist. The failure shows up
    // here, when the file is written, so callers have to check the result of EndDoc.
    EXPECT_EQ(dc.EndDoc(), SP_ERROR);
    dc.DeleteDC();
}

TEST(PrinterContext, JobStepsOutOfOrderOrOnOtherContextsFail) {
    ScratchFolder scratch;
    const HDC printer = CreateDCW(nullptr, L"PDF", scratch.Path("steps.pdf"), nullptr);
    // No document has been started, so each of the other job steps must fail.
    EXPECT_EQ(StartPage(printer), SP_ERROR);
    EXPECT_EQ(EndPage(printer), SP_ERROR);
    EXPECT_EQ(EndDoc(printer), SP_ERROR);
    EXPECT_EQ(AbortDoc(printer), SP_ERROR);
    // With a null output the document goes to the file named at CreateDCW, steps.pdf.
    const DOCINFOW info{sizeof(DOCINFOW), L"Steps", nullptr, nullptr, 0};
    EXPECT_GT(StartDocW(printer, &info), 0);
    // A second document can't start inside the first, and a page can't end before one has started.
    // The refused call must leave the open document usable, as the steps below go on with it.
    EXPECT_EQ(StartDocW(printer, &info), SP_ERROR);
    EXPECT_EQ(EndPage(printer), SP_ERROR);
    EXPECT_GT(StartPage(printer), 0);
    EXPECT_EQ(StartPage(printer), SP_ERROR);
    EXPECT_GT(EndPage(printer), 0);
    EXPECT_GT(EndDoc(printer), 0);
    // One page, so the refused StartPage and EndPage calls added none.
    EXPECT_EQ(ReadPdfInfo(scratch.Native("steps.pdf").string()).pages, 1);
    DeleteDC(printer);

    // A memory context is a valid context but not a printer, so it can't take a print job.
    const HDC memory = CreateCompatibleDC(nullptr);
    EXPECT_EQ(StartDocW(memory, &info), SP_ERROR);
    EXPECT_EQ(StartPage(memory), SP_ERROR);
    DeleteDC(memory);
    EXPECT_EQ(CreateDCW(nullptr, L"No such printer", nullptr, nullptr), nullptr);
    EXPECT_EQ(CreateDCW(nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST(PrinterContext, DefaultPrinterFollowsTheInstalledSource) {
    using tresk::ui::PrinterTarget;
    // The source is shared by the whole process. Setting one returns the one before, which is put
    // back at the end so that later tests see the usual default printer.
    const auto before = tresk::ui::SetDefaultPrinterSource([] { return PrinterTarget{L"PDF", L"/tmp/x.pdf"}; });
    const auto chosen = tresk::ui::DefaultPrinter();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->outputFile, L"/tmp/x.pdf");
    // The source is asked at each call: once it names no printer, DefaultPrinter returns nothing
    // and not the earlier answer.
    tresk::ui::SetDefaultPrinterSource([] { return std::nullopt; });
    EXPECT_FALSE(tresk::ui::DefaultPrinter());
    tresk::ui::SetDefaultPrinterSource(before);
}

}  // namespace
