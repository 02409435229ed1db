// The print frame with a print view of the test's: where the frame stands,
// a direct print into a PDF file and the frame gone afterwards, a cancelled
// print dialog leaving no frame, the preview that disables the host window
// until its Close button or the frame's closing closes the frame (at once
// without a printer), and printing from the preview.
#include <gtest/gtest.h>

#include <QImage>

#include "print/preview/PrintFrameWindow.h"
#include "support/Pictures.h"
#include "support/Poppler.h"
#include "support/PrintTestView.h"
#include "support/PrinterAnswers.h"
#include "support/ScratchFolder.h"

#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/print/preview/PrintFrame.h>
#include <tresk/print/preview/PrintView.h>

using tresk::testing::PrinterAnswers;
using tresk::testing::PrintTestRecord;

namespace {

using TestPrintView = tresk::testing::PrintTestViewOf<CPrintView>;

// The record belongs to the fixture and not to the view, so a test can still read what happened
// after frame and view are gone. It is declared before the host window and therefore outlives it.
class PrintFrameTest : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running, so the tests can rely on a visible
    // host window.
    void SetUp() override {
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(40, 30, 640, 530),
                                    nullptr, 0));
    }
    // Starts printing in a new frame over `parent`; the frame is gone
    // afterwards unless it shows a preview.
    HWND StartPrinting(int preview, CWnd* parent, UINT pageCount) {
        // View and parent are set before printing starts. The frame pointer is not used after
        // StartPrinting, since the frame may be gone by then; the window is looked up afresh among
        // the open top-level windows, which gives null when no print frame is left.
        auto* frame = new CPrintFrame;
        frame->SetPrintView(new TestPrintView(m_record, pageCount));
        frame->SetParent(parent);
        frame->StartPrinting(preview);
        return tresk::testing::OpenPrintFrameWindow();
    }
    std::wstring Pdf() const { return m_scratch.Native("job.pdf").wstring(); }

    tresk::testing::ScratchFolder m_scratch;
    PrintTestRecord m_record;
    CWnd m_host;
};

TEST_F(PrintFrameTest, WithoutAHostTheFrameStandsAtItsOwnPlace) {
    PrinterAnswers answers;
    EXPECT_FALSE(StartPrinting(0, nullptr, 1));
    // With no parent to take a place from, the frame is 700 wide and 768 high. The rectangle comes
    // from the record, as the window no longer exists.
    EXPECT_EQ(m_record.frameRect, CRect(100, 0, 800, 768));
}

TEST_F(PrintFrameTest, CancelledPrintDialogLeavesNoFrame) {
    PrinterAnswers answers;
    EXPECT_FALSE(StartPrinting(0, &m_host, 1));
    // No print target was set in the answers, so the dialog counts as cancelled, and it must have
    // been shown exactly once.
    EXPECT_EQ(answers.dialogs, 1);
    CRect host;
    m_host.GetWindowRect(&host);
    // The frame covers the host exactly. The host's real window rectangle is asked for instead of
    // repeating the numbers from SetUp.
    EXPECT_EQ(m_record.frameRect, host);
    EXPECT_TRUE(m_record.printed.empty());
    EXPECT_TRUE(m_record.deleted);
    EXPECT_TRUE(m_host.IsWindowEnabled());
}

TEST_F(PrintFrameTest, DirectPrintWritesThePagesAndRemovesTheFrame) {
    PrinterAnswers answers;
    answers.PrintTo(Pdf());
    EXPECT_FALSE(StartPrinting(0, &m_host, 2));
    // Page numbers start at 1. The record shows the order in which the view was asked for pages,
    // while the PDF checks below show that both arrived and that the second text stands on the
    // second page.
    EXPECT_EQ(m_record.printed, (std::vector<UINT>{1, 2}));
    EXPECT_TRUE(m_record.deleted);
    const std::string pdf = m_scratch.Native("job.pdf").string();
    EXPECT_EQ(tresk::testing::ReadPdfInfo(pdf).pages, 2);
    EXPECT_EQ(tresk::testing::FindPdfWord(tresk::testing::PdfWords(pdf), "Page2").page, 2);
}

TEST_F(PrintFrameTest, PreviewDisablesTheHostUntilCloseClosesTheFrame) {
    PrinterAnswers answers(m_scratch.Native("default.pdf").wstring());
    const HWND frame = StartPrinting(1, &m_host, 2);
    ASSERT_TRUE(frame);
    EXPECT_FALSE(m_host.IsWindowEnabled());
    EXPECT_TRUE(::IsWindowVisible(frame));
    wchar_t title[64] = {};
    ::GetWindowTextW(frame, title, 64);
    EXPECT_STREQ(title, L"Druckvorschau");

    // The picture is taken before the record is checked, so page 1 has been drawn by then; the
    // second page must not have been asked for yet.
    const QImage picture = tresk::ui::GrabWindowImage(frame);
    tresk::testing::KeepPicture(picture, "print-frame-preview");
    EXPECT_EQ(m_record.printed, (std::vector<UINT>{1}));

    // The buttons are children of the preview bar, which is itself a child of the frame, so the
    // lookup takes two steps.
    const HWND bar = ::GetDlgItem(frame, static_cast<int>(AFX_IDW_PREVIEW_BAR));
    tresk::testing::Click(::GetDlgItem(bar, static_cast<int>(AFX_ID_PREVIEW_CLOSE)));
    EXPECT_FALSE(::IsWindow(frame));
    EXPECT_FALSE(tresk::testing::OpenPrintFrameWindow());
    EXPECT_TRUE(m_record.deleted);
    EXPECT_TRUE(m_host.IsWindowEnabled());
}

TEST_F(PrintFrameTest, ClosingThePreviewFrameClosesItWhole) {
    PrinterAnswers answers(m_scratch.Native("default.pdf").wstring());
    const HWND frame = StartPrinting(1, &m_host, 2);
    ASSERT_TRUE(frame);
    ::SendMessageW(frame, WM_CLOSE, 0, 0);
    // SendMessage returns only after the close message has been handled, so the results can be
    // checked without running a message loop.
    EXPECT_FALSE(::IsWindow(frame));
    EXPECT_TRUE(m_record.ended && m_record.deleted);
    EXPECT_TRUE(m_host.IsWindowEnabled());
}

TEST_F(PrintFrameTest, PreviewWithoutAPrinterGivesTheHostBackAtOnce) {
    PrinterAnswers answers;
    EXPECT_FALSE(StartPrinting(1, &m_host, 2));
    EXPECT_TRUE(m_record.deleted);
    EXPECT_TRUE(m_record.printed.empty());
    // A host left disabled here would have no preview whose closing could enable it again.
    EXPECT_TRUE(m_host.IsWindowEnabled());
}

TEST_F(PrintFrameTest, PrintFromThePreviewPrintsAndClosesTheFrame) {
    // The two files keep the targets apart: default.pdf belongs to the printer the preview starts
    // with, job.pdf to the one chosen in the print dialog.
    PrinterAnswers answers(m_scratch.Native("default.pdf").wstring());
    answers.PrintTo(Pdf());
    const HWND frame = StartPrinting(1, &m_host, 2);
    ASSERT_TRUE(frame);
    // Showing the preview can already have recorded page 1. Without clearing, the list could read
    // 1, 1, 2 instead of the pages of the print job alone.
    m_record.printed.clear();
    const HWND bar = ::GetDlgItem(frame, static_cast<int>(AFX_IDW_PREVIEW_BAR));
    tresk::testing::Click(::GetDlgItem(bar, static_cast<int>(AFX_ID_PREVIEW_PRINT)));
    EXPECT_EQ(m_record.printed, (std::vector<UINT>{1, 2}));
    EXPECT_EQ(tresk::testing::ReadPdfInfo(m_scratch.Native("job.pdf").string()).pages, 2);
    EXPECT_FALSE(::IsWindow(frame));
    EXPECT_TRUE(m_host.IsWindowEnabled());
}

}  // namespace
