// The print preview in a frame: the toolbar above the pages, its buttons
// stepping through the job and enabled by page, the pages drawn by the print
// view on a printing context, closing it (by its button or by closing the
// frame) giving the frame its view back, a preview without a printer closing
// at once, and the preview's picture.
#include <gtest/gtest.h>

#include <QImage>

#include <string>

#include "support/PrintTestView.h"
#include "support/PrinterAnswers.h"
#include "support/Pictures.h"
#include "support/ScratchFolder.h"

#include <tresk/platform/ui/frames/ControlBar.h>
#include <tresk/platform/ui/frames/PreviewView.h>
#include <tresk/platform/ui/gdi/WindowImage.h>

using tresk::testing::Click;
using tresk::testing::PrinterAnswers;
using tresk::testing::PrintTestRecord;
using tresk::testing::PrintTestView;

namespace {

// Puts a visible frame with a recording test view in its pane, starts the preview from that view
// and checks which windows stand where. MakeView must come first, since the helpers work on
// m_frame. They look windows up by id at the moment of the call because the preview takes the
// pane's id over: Item(AFX_IDW_PANE_FIRST) finds the preview while it is open and the test view
// once it has closed. What the view was asked to print is read from m_record.
class PreviewViewTest : public ::testing::Test {
protected:
    PrintTestView* MakeView(UINT pageCount) {
        m_frame = new CFrameWnd;
        EXPECT_TRUE(m_frame->Create(nullptr, L"Report", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        auto* view = new PrintTestView(m_record, pageCount);
        EXPECT_TRUE(view->Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 0, 0), m_frame, AFX_IDW_PANE_FIRST));
        m_frame->SetActiveView(view);
        m_frame->RecalcLayout();
        return view;
    }
    // Destroying the frame takes its child windows along, and the frame object deletes itself with
    // its window, so a delete here would free it twice.
    void TearDown() override {
        if (m_frame) m_frame->DestroyWindow();
    }
    HWND Item(UINT id) const { return ::GetDlgItem(m_frame->m_hWnd, static_cast<int>(id)); }
    // GetDlgItem finds direct children only, so the buttons are looked up in the toolbar and not
    // in the frame.
    HWND Button(UINT id) const { return ::GetDlgItem(Item(AFX_IDW_PREVIEW_BAR), static_cast<int>(id)); }
    // Null when the pane holds another kind of view, so a test can also use it to tell whether the
    // preview is open.
    CPreviewView* Preview() const { return dynamic_cast<CPreviewView*>(CWnd::FromHandlePermanent(Item(AFX_IDW_PANE_FIRST))); }
    // Screen coordinates become client coordinates of the frame, so a toolbar touching its upper
    // edge has top 0.
    CRect RectInFrame(HWND hWnd) const {
        CRect rect;
        ::GetWindowRect(hWnd, &rect);
        m_frame->ScreenToClient(&rect);
        return rect;
    }
    bool StartPreview(PrintTestView* view) {
        // The state is made on the heap because the preview stays open after this call has
        // returned.
        return view->DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, view, RUNTIME_CLASS(CPreviewView), new CPrintPreviewState);
    }

    tresk::testing::ScratchFolder m_scratch;
    // Declared after m_scratch because its initializer asks that folder for a path, and members
    // are initialized in order of declaration.
    PrinterAnswers m_printer{m_scratch.Native("default.pdf").wstring()};
    PrintTestRecord m_record;
    CFrameWnd* m_frame = nullptr;
};

TEST_F(PreviewViewTest, ToolbarStepsThroughThePagesAndCloseGivesTheViewBack) {
    PrintTestView* view = MakeView(3);
    ASSERT_TRUE(StartPreview(view));

    const HWND bar = Item(AFX_IDW_PREVIEW_BAR);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(Preview());
    EXPECT_EQ(RectInFrame(bar).top, 0);
    EXPECT_EQ(RectInFrame(Preview()->m_hWnd).top, RectInFrame(bar).bottom);
    // The print view is only hidden while the preview is open; its window must survive to come
    // back later.
    EXPECT_FALSE(view->IsWindowVisible());
    EXPECT_EQ(m_frame->GetActiveView(), Preview());

    struct Step {
        UINT button;
        UINT page;
        bool previous;
        bool next;
    };
    // Button 0 presses nothing and checks the state on opening. Of three pages, the first has no
    // previous and the last no next; the step back to page 2 shows that Next is enabled again.
    const Step steps[] = {
        {0, 1, false, true},
        {AFX_ID_PREVIEW_NEXT, 2, true, true},
        {AFX_ID_PREVIEW_NEXT, 3, true, false},
        {AFX_ID_PREVIEW_PREV, 2, true, true},
    };
    for (const Step& step : steps) {
        if (step.button) Click(Button(step.button));
        EXPECT_EQ(Preview()->GetCurrentPage(), step.page);
        EXPECT_EQ(::IsWindowEnabled(Button(AFX_ID_PREVIEW_PREV)) != FALSE, step.previous) << step.page;
        EXPECT_EQ(::IsWindowEnabled(Button(AFX_ID_PREVIEW_NEXT)) != FALSE, step.next) << step.page;
    }
    // Painting draws the page shown through the print view.
    m_record.printed.clear();
    (void)tresk::ui::GrabWindowImage(m_frame->m_hWnd);
    // The steps ended on page 2, and the record was cleared before painting, so pages drawn on the
    // way do not count.
    EXPECT_EQ(m_record.printed, (std::vector<UINT>{2}));
    EXPECT_TRUE(m_record.began && m_record.printingContext);

    Click(Button(AFX_ID_PREVIEW_CLOSE));
    EXPECT_FALSE(Item(AFX_IDW_PREVIEW_BAR));
    EXPECT_EQ(Item(AFX_IDW_PANE_FIRST), view->m_hWnd);
    EXPECT_TRUE(view->IsWindowVisible());
    EXPECT_TRUE(m_record.ended);
    EXPECT_EQ(m_frame->GetActiveView(), view);
}

TEST_F(PreviewViewTest, ClosingTheFrameClosesThePreviewFirst) {
    PrintTestView* view = MakeView(2);
    ASSERT_TRUE(StartPreview(view));
    // SendMessage returns once the close is handled. The message is used up by closing the
    // preview, so the frame must still exist afterwards.
    m_frame->SendMessage(WM_CLOSE);
    ASSERT_TRUE(::IsWindow(m_frame->m_hWnd));
    EXPECT_EQ(Item(AFX_IDW_PANE_FIRST), view->m_hWnd);
    EXPECT_TRUE(m_record.ended);
}

TEST_F(PreviewViewTest, WithoutAPrinterThePreviewClosesAtOnce) {
    // An empty optional stands for having no default printer. Starting still reports success,
    // although toolbar and preview are gone when the call returns.
    tresk::ui::SetDefaultPrinterSource([] { return std::optional<tresk::ui::PrinterTarget>(); });
    PrintTestView* view = MakeView(2);
    EXPECT_TRUE(StartPreview(view));
    EXPECT_FALSE(Item(AFX_IDW_PREVIEW_BAR));
    EXPECT_EQ(Item(AFX_IDW_PANE_FIRST), view->m_hWnd);
    EXPECT_TRUE(m_record.printed.empty());
}

TEST_F(PreviewViewTest, ShowsTwoPagesOnGreyWithTheToolbar) {
    PrintTestView* view = MakeView(2);
    ASSERT_TRUE(StartPreview(view));
    Click(Button(AFX_ID_PREVIEW_NUMPAGE));
    EXPECT_EQ(Preview()->GetShownPages(), 2u);
    wchar_t text[32] = {};
    ::GetWindowTextW(Button(AFX_ID_PREVIEW_NUMPAGE), text, 32);
    // The button's text names what the next click does: with two pages shown it offers one.
    EXPECT_STREQ(text, L"&One Page");

    m_record.printed.clear();
    const QImage picture = tresk::ui::GrabWindowImage(m_frame->m_hWnd);
    tresk::testing::KeepPicture(picture, "preview-two-pages");
    EXPECT_EQ(m_record.printed, (std::vector<UINT>{1, 2}));
    // Grey around the pages, white pages with the view's ink inside them.
    const CRect previewRect = RectInFrame(Preview()->m_hWnd);
    EXPECT_EQ(picture.pixelColor(previewRect.left + 3, previewRect.bottom - 3), QColor(128, 128, 128));
    const int middle = (previewRect.top + previewRect.bottom) / 2;
    // The pages lie side by side, so a quarter and three quarters of the width fall inside the
    // left and the right page: 200 and 600 for a width of 800.
    const int quarter = previewRect.left + previewRect.Width() / 4;
    const int threeQuarters = previewRect.left + 3 * previewRect.Width() / 4;
    EXPECT_EQ(picture.pixelColor(quarter, middle), QColor(255, 255, 255));
    EXPECT_EQ(picture.pixelColor(threeQuarters, middle), QColor(255, 255, 255));
    EXPECT_FALSE(tresk::testing::InkIn(picture, QRect(previewRect.left, previewRect.top, previewRect.Width() / 2,
                                                      previewRect.Height()))
                     .isEmpty());
}

}  // namespace
