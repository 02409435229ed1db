// A view's print job: the print dialog offers the view's pages, the chosen
// pages are printed into the PDF file chosen, each on a printing context,
// the job's steps are called around them, and a cancelled dialog prints
// nothing.
#include <gtest/gtest.h>

#include <string>

#include "support/PrintTestView.h"
#include "support/PrinterAnswers.h"
#include "support/Poppler.h"
#include "support/ScratchFolder.h"

using tresk::testing::FindPdfWord;
using tresk::testing::PdfWords;
using tresk::testing::PrinterAnswers;
using tresk::testing::PrintTestRecord;
using tresk::testing::PrintTestView;

namespace {

class ViewPrinting : public ::testing::Test {
protected:
    // A frame (deleted with its window) with the test view in its pane.
    PrintTestView* MakeView(UINT pageCount) {
        m_frame = new CFrameWnd;
        EXPECT_TRUE(m_frame->Create(nullptr, L"Report", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
        auto* view = new PrintTestView(m_record, pageCount);
        EXPECT_TRUE(view->Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 0, 0), m_frame, AFX_IDW_PANE_FIRST));
        return view;
    }
    void TearDown() override {
        if (m_frame) m_frame->DestroyWindow();
    }
    std::string Pdf() const { return m_scratch.Native("job.pdf").string(); }
    std::wstring WidePdf() const { return m_scratch.Native("job.pdf").wstring(); }

    tresk::testing::ScratchFolder m_scratch;
    PrintTestRecord m_record;
    CFrameWnd* m_frame = nullptr;
};

TEST_F(ViewPrinting, PrintsEveryPageOfTheJobWhereTheViewDrawsIt) {
    PrinterAnswers answers;
    answers.PrintTo(WidePdf());
    MakeView(2)->OnFilePrint();

    ASSERT_TRUE(answers.asked);
    EXPECT_EQ(answers.asked->minPage, 1);
    EXPECT_EQ(answers.asked->maxPage, 2);
    EXPECT_EQ(m_record.printed, (std::vector<UINT>{1, 2}));
    EXPECT_TRUE(m_record.began && m_record.ended && m_record.printingContext);
    EXPECT_EQ(tresk::testing::ReadPdfInfo(Pdf()).pages, 2);
    // An inch is 72 points: page n's word starts n inches in, two down.
    const auto words = PdfWords(Pdf());
    for (int page = 1; page <= 2; ++page) {
        const auto word = FindPdfWord(words, "Page" + std::to_string(page));
        EXPECT_EQ(word.page, page);
        EXPECT_NEAR(word.xMin, 72.0 * page, 3.0) << page;
        EXPECT_NEAR(word.yMin, 144.0, 4.0) << page;
    }
}

TEST_F(ViewPrinting, PrintsOnlyTheRangeTheUserChose) {
    PrinterAnswers answers;
    answers.PrintTo(WidePdf());
    answers.choice->pageRange = true;
    answers.choice->fromPage = 2;
    answers.choice->toPage = 9;
    MakeView(3)->OnFilePrint();

    EXPECT_EQ(m_record.printed, (std::vector<UINT>{2, 3}));
    EXPECT_EQ(tresk::testing::ReadPdfInfo(Pdf()).pages, 2);
    EXPECT_EQ(FindPdfWord(PdfWords(Pdf()), "Page2").page, 1);
}

TEST_F(ViewPrinting, PrintsOnePageWhenTheViewDoesNotKnowItsPages) {
    PrinterAnswers answers;
    answers.PrintTo(WidePdf());
    MakeView(0)->OnFilePrint();

    EXPECT_EQ(m_record.printed, (std::vector<UINT>{1}));
    EXPECT_EQ(tresk::testing::ReadPdfInfo(Pdf()).pages, 1);
}

TEST_F(ViewPrinting, CancelledDialogPrintsNothing) {
    PrinterAnswers answers;
    MakeView(2)->OnFilePrint();

    EXPECT_EQ(answers.dialogs, 1);
    EXPECT_TRUE(m_record.printed.empty());
    EXPECT_FALSE(m_record.began || m_record.ended);
    EXPECT_FALSE(m_scratch.Exists("job.pdf"));
}

TEST_F(ViewPrinting, FrameAndViewDeleteThemselvesWithTheirWindows) {
    MakeView(1);
    m_frame->DestroyWindow();
    m_frame = nullptr;
    EXPECT_TRUE(m_record.deleted);
}

}  // namespace
