// The expanding dialog: growing with its pages, pinned and unpinned, kept
// inside the work area, centred, placed where the last one closed or at the
// cursor, its switches kept as configuration variables, and its picture with
// the switches on and off.
#include <gtest/gtest.h>

#include <QCursor>

#include <tresk/core/config/KovenaVarsMgr.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/Input.h>
#include <tresk/platform/ui/window/MessageQueue.h>

#include <memory>

#include "RollupDialogs.h"
#include "support/ReferencePictures.h"

namespace {

using namespace rolluptest;

// The point clicked in a page's header to open the page.
constexpr QPoint kInHeader(12, 6);

// The switches as the configuration variables hold them; gone afterwards.
class Switches {
public:
    // Stores the switches before a dialog is built. The destructor removes every saved variable
    // with the prefix, including those a dialog has changed meanwhile.
    Switches(int pin, int centre) {
        Vars()->set(L"EXDIALOG_PIN", pin, eVarSaveToFile);
        Vars()->set(L"EXDIALOG_CENTER", centre, eVarSaveToFile);
    }
    ~Switches() { Vars()->resetVars(L"EXDIALOG_", eVarSaveToFile); }
    Switches(const Switches&) = delete;
    Switches& operator=(const Switches&) = delete;
    static CKovenaVarsMgr* Vars() { return CKovenaVarsMgr::GetInstance(); }
};

// The default of -1 is neither on nor off, so a variable that was not stored fails both
// comparisons.
int Variable(const wchar_t* name) { return Switches::Vars()->getInt(name, eVarSaveToFile, -1); }

class ExpandingDialogTest : public testing::Test {
protected:
    // A dialog made and shown with the switches given.
    std::unique_ptr<HostDialog> Make(int pin, int centre, UINT id = kHostTemplate,
                                     CExpandingDialog::eOpenPos openPos = CExpandingDialog::eOpenByDialog) {
        // Lives only until Make returns, so the dialog has to take its switches over while it is
        // made and shown. What later clicks store is not cleaned up by this object; such tests
        // reset the variables themselves.
        const Switches switches(pin, centre);
        auto dialog = std::make_unique<HostDialog>(openPos, id);
        EXPECT_TRUE(dialog->Create(id));
        dialog->ShowWindow(SW_SHOW);
        return dialog;
    }
    // Opens a closed page once and closes it again before asking for its height. Called on closed
    // pages it leaves them closed, so the dialog's closed size can be measured afterwards.
    static int OpenHeight(CRollDlgButton& button) {
        if (!button.IsOpen()) button.OpenDialog(), button.CloseDialog();
        return button.GetGroupBoxHeight();
    }

    RollupTemplates templates;
};

TEST_F(ExpandingDialogTest, ThePinDecidesWhetherOtherPagesStayOpen) {
    for (const int pin : {1, 0}) {
        auto dialog = Make(pin, 0);
        const int general = OpenHeight(dialog->general);
        const int insulation = OpenHeight(dialog->insulation);
        const int closed = dialog->Window().Height();
        // The distance between the headers while both pages are closed; it must be the same once
        // they have moved.
        const int gap = dialog->Place(kInsulationHeader).top - dialog->Place(kGeneralHeader).bottom;
        Click(dialog->general.m_hWnd, kInHeader);
        Click(dialog->insulation.m_hWnd, kInHeader);
        EXPECT_TRUE(dialog->insulation.IsOpen());
        EXPECT_EQ(dialog->general.IsOpen(), pin) << pin;
        // Pinned, both pages add their height. Unpinned, opening the second closes the first, so
        // only the second counts.
        EXPECT_EQ(dialog->Window().Height(), closed + insulation + (pin ? general : 0)) << pin;
        // The second header sits below the first one, as that is now.
        EXPECT_EQ(dialog->Place(kInsulationHeader).top, dialog->Place(kGeneralHeader).bottom + gap) << pin;
    }
}

// The stored 0 is overruled: without the button the user could not pin the dialog.
TEST_F(ExpandingDialogTest, ADialogWithoutAPinButtonIsPinned) {
    auto dialog = Make(0, 0, kHostWithoutPinTemplate);
    EXPECT_EQ(dialog->m_bPinned, 1);
    dialog->general.OpenDialog();
    dialog->insulation.OpenDialog();
    EXPECT_TRUE(dialog->general.IsOpen());
}

TEST_F(ExpandingDialogTest, AGrownDialogStaysAboveTheWorkAreaBottom) {
    auto dialog = Make(1, 0);
    const int general = OpenHeight(dialog->general);
    const CRect closed = dialog->Window();
    // Leaves room below for only half of the page, so the dialog has to move up.
    dialog->m_rcWorkArea = RECT{0, 0, 2000, closed.bottom + general / 2};
    dialog->general.OpenDialog();
    // The bottom edge ends one pixel above the work area's, and the top follows from the new
    // height. With a closed dialog 200 high ending at 300 and a page of 100, the area ends at 350
    // and the dialog spans 49 to 349.
    EXPECT_EQ(dialog->Window(), CRect(closed.left, closed.bottom + general / 2 - 1 - (closed.Height() + general),
                                      closed.right, closed.bottom + general / 2 - 1));
}

TEST_F(ExpandingDialogTest, ADialogTallerThanTheWorkAreaClosesTheOtherPagesThoughPinned) {
    auto dialog = Make(1, 0);
    const int insulation = OpenHeight(dialog->insulation);
    dialog->general.OpenDialog();
    const CRect withGeneral = dialog->Window();
    // One pixel too short for both pages. If the dialog is 300 high with the first page and the
    // second adds 80, it needs 380 and the area has 379.
    dialog->m_rcWorkArea = RECT{0, 0, 2000, withGeneral.Height() + insulation - 1};
    dialog->insulation.OpenDialog();
    EXPECT_FALSE(dialog->general.IsOpen());
    EXPECT_TRUE(dialog->insulation.IsOpen());
    EXPECT_EQ(dialog->Window().Height(), withGeneral.Height() - dialog->general.GetGroupBoxHeight() + insulation);
}

TEST_F(ExpandingDialogTest, TheCentreSwitchCentresVerticallyOnly) {
    auto dialog = Make(1, 1);
    dialog->m_rcWorkArea = RECT{0, 100, 1000, 900};
    const CRect closed = dialog->Window();
    dialog->general.OpenDialog();
    const CRect open = dialog->Window();
    EXPECT_EQ(open.left, closed.left);
    // The area from 100 to 900 has its middle at 500. An open dialog 300 high therefore starts at
    // 350. Closing the page centres it again for the smaller height.
    EXPECT_EQ(open.top, 100 + 400 - open.Height() / 2);
    dialog->general.CloseDialog();
    EXPECT_EQ(dialog->Window().top, 100 + 400 - closed.Height() / 2);
}

TEST_F(ExpandingDialogTest, ClicksOnTheSwitchesAreKept) {
    auto dialog = Make(1, 0);
    Click(dialog->m_btnPin.m_hWnd, QPoint(4, 4));
    Click(dialog->m_btnCenter.m_hWnd, QPoint(4, 4));
    // Lets queued messages run before the states and variables are read.
    tresk::ui::PumpMessages();
    EXPECT_EQ(dialog->m_bPinned, 0);
    EXPECT_EQ(dialog->m_bCenter, 1);
    EXPECT_EQ(Variable(L"EXDIALOG_PIN"), 0);
    EXPECT_EQ(Variable(L"EXDIALOG_CENTER"), 1);
    // The clicks stored these after Make had cleaned up; left in place they would reach later
    // tests.
    Switches::Vars()->resetVars(L"EXDIALOG_", eVarSaveToFile);
}

TEST_F(ExpandingDialogTest, TheNextDialogOpensWhereTheLastOneClosed) {
    // The position is shared by all dialogs of the process, so it is set to a known value that an
    // earlier test cannot have influenced.
    tresk::dialogs::LastExpandingDialogPosition() = RECT{-1, -1, 0, 0};
    auto first = Make(1, 0, kHostTemplate, CExpandingDialog::eOpenAtLastPosition);
    first->SetWindowPos(nullptr, 70, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    const CRect closedAt = first->Window();
    // Destroying the dialog is what records its position, so this must come before the second one
    // is made.
    first.reset();
    EXPECT_EQ(CRect(tresk::dialogs::LastExpandingDialogPosition()), closedAt);
    auto second = Make(1, 0, kHostTemplate, CExpandingDialog::eOpenAtLastPosition);
    EXPECT_EQ(second->Window(), closedAt);
}

class CursorPlacement : public ExpandingDialogTest {
protected:
    void SetUp() override {
        // The window layer makes the application the cursor belongs to.
        ASSERT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
        // Setting may have no effect, so the position is read back, and the tests are skipped
        // where the cursor did not move.
        QCursor::setPos(900, 300);
        POINT cursor{};
        GetCursorPos(&cursor);
        if (cursor.x != 900) GTEST_SKIP() << "the platform does not move the cursor";
    }
    // Does not use Make, because the work area must be set between construction and Create, which
    // places the dialog.
    CRect OpenAtCursor(RECT workArea) {
        const Switches switches(1, 0);
        HostDialog dialog(CExpandingDialog::eOpenAtCursor);
        dialog.m_rcWorkArea = workArea;
        EXPECT_TRUE(dialog.Create(kHostTemplate));
        return dialog.Window();
    }
};

// The cursor at 900 lies right of the area's edge at 400. The dialog still opens with its corner
// at the cursor instead of being pushed back to 400.
TEST_F(CursorPlacement, TheWorkAreaWidensToTheCursor) {
    const CRect placed = OpenAtCursor(RECT{0, 0, 400, 2000});
    EXPECT_EQ(placed.TopLeft(), CPoint(900, 300));
}

TEST_F(CursorPlacement, AWorkAreaWithoutWidthEndsOnTheScreen) {
    // Both areas end at or left of 0, so neither leaves room on the screen. The dialog must still
    // end within the screen's width and not start below the cursor.
    for (const RECT area : {RECT{0, 0, 0, 0}, RECT{-300, 0, -10, 600}}) {
        const CRect placed = OpenAtCursor(area);
        EXPECT_LE(placed.right, GetSystemMetrics(SM_CXSCREEN));
        EXPECT_LE(placed.top, 300);
    }
}

TEST_F(ExpandingDialogTest, PicturesOfTheSwitches) {
    auto dialog = Make(0, 1);
    const auto picture = [&](const char* name) {
        return tresk::testing::MatchesReferencePicture(
            tresk::ui::GrabWindowImage(dialog->m_hWnd), tresk::testing::ReferencePictures("dialogs/rollup") / name);
    };
    EXPECT_TRUE(picture("expanding-unpinned-centred.png"));
    // Turns both switches over, from unpinned and centred to pinned and not centred, so two
    // pictures cover both states of each.
    Click(dialog->m_btnPin.m_hWnd, QPoint(4, 4));
    Click(dialog->m_btnCenter.m_hWnd, QPoint(4, 4));
    tresk::ui::PumpMessages();
    dialog->general.OpenDialog();
    EXPECT_TRUE(picture("expanding-pinned-open.png"));
    Switches::Vars()->resetVars(L"EXDIALOG_", eVarSaveToFile);
}

}  // namespace
