// Pages printed to PDF through the print dialog's test chooser and the
// default printer: texts stand where the page puts them (read back with
// poppler), single pages in a job of their own or of the caller's, the
// default printer without a dialog, cancelled dialogs, and the current page
// put back only when there is one.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <tresk/platform/ui/gdi/Printing.h>
#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/fonts/DynamicFont.h>

#include "GeneratedPages.h"
#include "support/Poppler.h"
#include "support/PrinterSeams.h"

namespace {

using tresk::testing::FindPdfWord;
using tresk::testing::PdfWords;
using tresk::testing::ReadPdfInfo;
using tresk::testing::TextObject;

// Fails a test whose printing asks the user.
tresk::ui::PrintDialogChooser NobodyAsked() {
    return [](const tresk::ui::PrintDialogRequest&) {
        ADD_FAILURE() << "a print dialog was shown";
        return std::optional<tresk::ui::PrintDialogChoice>();
    };
}

class PagePrinting : public testing::Test {
protected:
    // Two pages in page units as large as the PDF printer's pixels (600 an
    // inch on A4), so that a page unit is 72/600 of a point.
    void SetUp() override {
        engine->m_sizePaper = CSize(4958, 7017);
        const auto first = TextObject(L"Alpha", CRect(600, 1200, 3000, 1500), 100);
        const auto centred = TextObject(L"Beta", CRect(0, 2400, 4958, 2700), 100);
        centred->align = 1;
        pages.Add(*engine, {first.get(), centred.get()});
        const auto second = TextObject(L"Gamma", CRect(1800, 600, 4000, 900), 100);
        pages.Add(*engine, {second.get()});
    }
    void TearDown() override {
        engine.reset();
        CDynamicFont::FreeTempFonts();
    }
    std::string Pdf(const char* name) const { return pages.Scratch().Native(name).string(); }
    std::wstring WidePdf(const char* name) const { return pages.Scratch().Path(name).GetString(); }

    tresk::testing::GeneratedPages pages;
    std::unique_ptr<CPrintEngine> engine{CPrintEngine::newInstance(nullptr)};
};

TEST_F(PagePrinting, TheDocumentPrintsWithItsTextsInPlace) {
    engine->SetCurPage(1);
    {
        tresk::testing::ScopedPrintDialogChooser chooser(tresk::testing::PrintToPdf(WidePdf("all.pdf")));
        engine->PrintAll(1);
    }
    ASSERT_EQ(ReadPdfInfo(Pdf("all.pdf")).pages, 2);
    const auto words = PdfWords(Pdf("all.pdf"));
    struct Expected {
        const char* text;
        int page;
        double left;  // points; -1 for a centred word
        double top;
    } const expected[] = {
        {"Alpha", 1, 72.0, 144.0},  // (600, 1200) units
        {"Beta", 1, -1, 288.0},     // centred on the page, 2400 units down
        {"Gamma", 2, 216.0, 72.0},  // (1800, 600) units
    };
    for (const Expected& e : expected) {
        const auto word = FindPdfWord(words, e.text);
        EXPECT_EQ(word.page, e.page) << e.text;
        if (e.left >= 0) {
            EXPECT_NEAR(word.xMin, e.left, 2.0) << e.text;
        } else {
            EXPECT_NEAR((word.xMin + word.xMax) / 2, 4958 * 72.0 / 600 / 2, 2.0) << e.text;
        }
        EXPECT_NEAR(word.yMin, e.top, 3.0) << e.text;
        EXPECT_GT(word.yMax - word.yMin, 10.0) << e.text << ": a 100-point face is 133 units high";
    }
    EXPECT_EQ(engine->m_nCurPage, 1);
    EXPECT_EQ(engine->m_page.objects.GetHead()->text, L"Gamma") << "the current page put back";
}

TEST_F(PagePrinting, WithoutADialogTheDefaultPrinterPrints) {
    tresk::testing::ScopedPrintDialogChooser chooser(NobodyAsked());
    {
        tresk::testing::ScopedDefaultPrinter printer(WidePdf("default.pdf"));
        engine->PrintAll(0);
    }
    EXPECT_EQ(ReadPdfInfo(Pdf("default.pdf")).pages, 2);
    tresk::testing::ScopedDefaultPrinter none(L"");
    engine->PrintAll(0);
}

TEST_F(PagePrinting, NoCurrentPageToPutBackAfterGeneration) {
    engine->m_nCurPage = -1;
    tresk::testing::ScopedPrintDialogChooser chooser(tresk::testing::PrintToPdf(WidePdf("all.pdf")));
    EXPECT_NO_THROW(engine->PrintAll(1));
    EXPECT_EQ(ReadPdfInfo(Pdf("all.pdf")).pages, 2);
    EXPECT_EQ(engine->m_nCurPage, 1) << "the last page printed stays current";
}

TEST_F(PagePrinting, SinglePagesPrintInTheirOwnJobOrTheCallers) {
    {
        tresk::testing::ScopedPrintDialogChooser chooser(tresk::testing::PrintToPdf(WidePdf("one.pdf")));
        engine->PrintPage(1, 1, nullptr);
    }
    EXPECT_EQ(ReadPdfInfo(Pdf("one.pdf")).pages, 1);
    EXPECT_EQ(FindPdfWord(PdfWords(Pdf("one.pdf")), "Gamma").page, 1);

    tresk::testing::ScopedPrintDialogChooser chooser(NobodyAsked());
    const std::wstring path = WidePdf("caller.pdf");
    const HDC printer = CreateDCW(nullptr, L"PDF", path.c_str(), nullptr);
    ASSERT_NE(printer, nullptr);
    DOCINFOW document{sizeof(DOCINFOW), L"Caller's job", nullptr, nullptr, 0};
    ASSERT_GT(StartDocW(printer, &document), 0);
    engine->PrintPage(1, 0, printer);
    engine->PrintPage(0, 0, printer);
    EXPECT_GT(EndDoc(printer), 0) << "the caller's context outlives the pages";
    DeleteDC(printer);
    const auto words = PdfWords(Pdf("caller.pdf"));
    EXPECT_EQ(FindPdfWord(words, "Gamma").page, 1);
    EXPECT_EQ(FindPdfWord(words, "Alpha").page, 2);
    EXPECT_EQ(engine->m_pDC, nullptr) << "the engine's context given back";
}

TEST_F(PagePrinting, ACancelledDialogPrintsNothing) {
    tresk::testing::ScopedPrintDialogChooser chooser(tresk::testing::CancelPrinting());
    engine->PrintAll(1);
    engine->PrintPage(0, 1, nullptr);
    for (const auto& entry : std::filesystem::directory_iterator(pages.Scratch().Native())) {
        EXPECT_NE(entry.path().extension(), ".pdf") << entry.path();
    }
}

}  // namespace
