// One-call printing: data whose mask cannot be read gives false with one
// "error" leaf and leaves no window behind; a two-page report printed into a
// PDF file with its texts where the mask puts them, and previewed page by
// page over a host window that is disabled until the preview closes.
#include <gtest/gtest.h>

#include <string>

#include <QImage>

#include "print/preview/PrintFrameWindow.h"
#include "support/Pictures.h"
#include "support/Poppler.h"
#include "support/PrinterAnswers.h"
#include "support/ScratchFolder.h"

#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/preview/MyPrintView.h>
#include <tresk/print/preview/PrintFrame.h>

#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/print/preview/PrintFromNodeString.h>
#include <tresk/treefiles/Leaf.h>
#include <tresk/treefiles/Node.h>

namespace {

int TopLevelWindows() {
    int count = 0;
    ::EnumWindows(
        [](HWND, LPARAM counter) {
            ++*reinterpret_cast<int*>(counter);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

struct FailureCase {
    const char* name;
    // The "PrintLayoutFile" leaf's value below the scratch folder; none
    // without the leaf.
    const char* mask;
    bool withData;
    const wchar_t* error;
};

class DoPrintFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(DoPrintFailure, AddsOneErrorLeafAndShowsNothing) {
    tresk::testing::ScratchFolder scratch;
    CNode data(L"Print");
    data.AddChild(L"Child")->AddLeaf(L"Name", L"Pump", false);
    if (GetParam().mask) data.AddLeaf(L"PrintLayoutFile", scratch.Path(GetParam().mask), false);
    CNode result(L"Result");
    const int windowsBefore = TopLevelWindows();

    EXPECT_FALSE(kovPrintFromNodeString::DoPrint(GetParam().withData ? &data : nullptr, true, nullptr, result));

    int leaves = 0;
    for (CLeaf* leaf = result.GetFirstLeaf(); leaf; leaf = result.GetNextLeaf()) ++leaves;
    EXPECT_EQ(leaves, 1);
    CLeaf* error = result.FindLeaf(L"error", nullptr, false);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->GetOnlyValue(L':'), CString(GetParam().error));
    EXPECT_EQ(TopLevelWindows(), windowsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoPrintFailure,
    ::testing::Values(FailureCase{"MissingMaskFile", "missing.prm", true, L"Print layout file not found."},
                      FailureCase{"NoMaskLeaf", nullptr, true, L"Print layout file not found."},
                      FailureCase{"NoData", nullptr, false, L"Failed to load data tree."}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// A text object one inch from the left and two down, 12 points high,
// showing the variable "Name"; the mask is drawn in pixels of a page 794
// wide (A4 at 96 dots per inch) and scaled to the paper.
const char* const kNameObject =
    "OBJ(0,x,Arial,12,96,96,496,192,192,222,400,30,0,0,2,0,0,0,0,0,0,Name,0,0,0,255,255,255,0,0,-1,-1,1,0)\r\n";

class DoPrintReport : public ::testing::Test {
protected:
    void SetUp() override {
        // Two form pages, each filled from its own child.
        m_scratch.Write("report.prm", std::string("VER(2.0)\r\nDOC(794,0)\r\nPAG(Eins,0)\r\nFRM(A,300,0)\r\n") +
                                          kNameObject + "PAG(Zwei,0)\r\nFRM(A,300,0)\r\n" + kNameObject +
                                          "PAG(%EOF,0)\r\n");
        m_data.AddLeaf(L"PrintLayoutFile", m_scratch.Path("report.prm"), false);
        m_data.AddChild(L"Child")->AddLeaf(L"Name", L"Pump", false);
        m_data.AddChild(L"Child")->AddLeaf(L"Name", L"Valve", false);
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(20, 20, 620, 520),
                                    nullptr, 0));
    }
    std::string Pdf(const char* name) const { return m_scratch.Native(name).string(); }

    tresk::testing::ScratchFolder m_scratch;
    CNode m_data{L"Print"};
    CNode m_result{L"Result"};
    CWnd m_host;
};

TEST_F(DoPrintReport, PrintsEveryPageWhereTheMaskPutsItsTexts) {
    tresk::testing::PrinterAnswers answers;
    answers.PrintTo(m_scratch.Native("report.pdf").wstring());
    ASSERT_TRUE(kovPrintFromNodeString::DoPrint(&m_data, false, &m_host, m_result));

    EXPECT_EQ(m_result.GetFirstLeaf(), nullptr);
    EXPECT_EQ(tresk::testing::ReadPdfInfo(Pdf("report.pdf")).pages, 2);
    const auto words = tresk::testing::PdfWords(Pdf("report.pdf"));
    const auto pump = tresk::testing::FindPdfWord(words, "Pump");
    const auto valve = tresk::testing::FindPdfWord(words, "Valve");
    EXPECT_EQ(pump.page, 1);
    EXPECT_EQ(valve.page, 2);
    for (const auto& word : {pump, valve}) {
        EXPECT_NEAR(word.xMin, 72.0, 3.0) << word.text;
        EXPECT_NEAR(word.yMin, 144.0, 5.0) << word.text;
        EXPECT_NEAR(word.yMax - word.yMin, 12.0, 3.0) << word.text;
    }
    EXPECT_EQ(TopLevelWindows(), 1);
    EXPECT_TRUE(m_host.IsWindowEnabled());
}

TEST_F(DoPrintReport, PreviewShowsEachPageUntilCloseGivesTheHostBack) {
    tresk::testing::PrinterAnswers answers(m_scratch.Native("default.pdf").wstring());
    ASSERT_TRUE(kovPrintFromNodeString::DoPrint(&m_data, true, &m_host, m_result));
    EXPECT_FALSE(m_host.IsWindowEnabled());
    const HWND frame = tresk::testing::OpenPrintFrameWindow();
    ASSERT_TRUE(frame);
    auto* view = dynamic_cast<CMyPrintView*>(static_cast<CPrintFrame*>(CWnd::FromHandlePermanent(frame))->m_pView);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->m_pEngine->GetPageCount(), 2);

    const HWND bar = ::GetDlgItem(frame, static_cast<int>(AFX_IDW_PREVIEW_BAR));
    const HWND next = ::GetDlgItem(bar, static_cast<int>(AFX_ID_PREVIEW_NEXT));
    EXPECT_TRUE(::IsWindowEnabled(next));
    tresk::testing::Click(next);
    EXPECT_FALSE(::IsWindowEnabled(next));
    const QImage picture = tresk::ui::GrabWindowImage(frame);
    tresk::testing::KeepPicture(picture, "report-preview-page-2");
    EXPECT_EQ(view->m_pEngine->m_nCurPage, 1);

    tresk::testing::Click(::GetDlgItem(bar, static_cast<int>(AFX_ID_PREVIEW_CLOSE)));
    EXPECT_FALSE(::IsWindow(frame));
    EXPECT_TRUE(m_host.IsWindowEnabled());
}

}  // namespace
