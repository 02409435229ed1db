// Property sheets as a host runs them: two pages from the host's templates
// under tabs, pages made when first shown, changing pages with a click and
// with Ctrl+Tab, a page that refuses to be left, OK and Apply applying the
// pages that were made, Apply enabled by typing, Cancel and Escape, Tab
// through the sheet, and the sheet's pictures.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTabBar>

#include <functional>

#include <tresk/core/registry/PersistenWnd.h>
#include <tresk/core/registry/RegistryUtils.h>
#include <tresk/platform/ui/controls/TabCtrl.h>
#include <tresk/platform/ui/dialogs/DataExchange.h>
#include <tresk/platform/ui/dialogs/PropertyPage.h>
#include <tresk/platform/ui/dialogs/PropertySheet.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/Timers.h>
#include <tresk/platform/ui/window/WindowWidget.h>

#include "support/DialogTemplates.h"
#include "support/KeyPresses.h"
#include "support/ReferencePictures.h"
#include "support/ScratchRegistry.h"

namespace {

using tresk::testing::kButtonAtom;
using tresk::testing::kEditAtom;
using tresk::testing::kStaticAtom;
using tresk::ui::ControlItem;

constexpr UINT kGeneralPage = 4101;
constexpr UINT kInsulationPage = 4102;
// The control ids differ between the pages, so each page's field can be named without doubt.
constexpr int kName = 1001;
constexpr int kInsulated = 1002;
constexpr int kThickness = 1003;

tresk::ui::DialogTemplate GeneralTemplate() {
    auto page = tresk::testing::PopupTemplate(L"Allgemein", 200, 70);
    page.items = {
        ControlItem(kStaticAtom, L"Bezeichnung:", IDC_STATIC, 0, 7, 9, 50, 8),
        ControlItem(kEditAtom, L"", kName, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 60, 7, 133, 14),
        ControlItem(kButtonAtom, L"Ged\u00E4mmt", kInsulated, WS_TABSTOP | BS_AUTOCHECKBOX, 60, 28, 80, 10),
    };
    return page;
}

// Smaller than the first page: the sheet takes the larger size.
tresk::ui::DialogTemplate InsulationTemplate() {
    // Narrower than the general page but 90 units high against its 70, so neither page has the
    // larger value in both directions.
    auto page = tresk::testing::PopupTemplate(L"D\u00E4mmung", 160, 90);
    page.items = {
        ControlItem(kStaticAtom, L"Dicke in mm:", IDC_STATIC, 0, 7, 9, 50, 8),
        ControlItem(kEditAtom, L"", kThickness, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 60, 7, 60, 14),
    };
    return page;
}

// A page that counts what its sheet asks of it and marks itself modified
// when the user edits its field.
class RecordingPage : public CPropertyPage {
public:
    // The field is the id of the one edit that the page exchanges, watches for changes and checks
    // when it is left.
    RecordingPage(UINT id, int field) : CPropertyPage(id), m_field(field) {}

    BOOL OnInitDialog() override {
        ++initialised;
        const BOOL result = CPropertyPage::OnInitDialog();
        // Set only after the base class has filled the edit. Filling it can send EN_CHANGE as
        // well, which would otherwise mark the page as modified before the user has typed
        // anything.
        m_ready = true;
        return result;
    }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, m_field, text); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        // The low word is the control's id, the high word the notification. The message goes on to
        // the base class in either case.
        if (m_ready && LOWORD(wParam) == m_field && HIWORD(wParam) == EN_CHANGE) SetModified();
        return CPropertyPage::OnCommand(wParam, lParam);
    }
    BOOL OnKillActive() override {
        // Counted before the check, so refused attempts are included.
        ++left;
        CString typed;
        // Reads the control and not `text`, which still has the old value: the base call further
        // down is what carries the input into the member.
        GetDlgItemText(m_field, typed);
        if (requireText && typed.IsEmpty()) return FALSE;
        return CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override {
        ++applied;
        return CPropertyPage::OnApply();
    }
    void OnReset() override { ++reset; }

    CString text;
    bool requireText = false;
    int initialised = 0;
    int left = 0;
    int applied = 0;
    int reset = 0;

private:
    int m_field;
    bool m_ready = false;
};

// A timer procedure gets no context, so Run leaves the test's actions here for ActInSheet.
std::function<void(HWND sheet)> userActions;

// Stops the repeating timer first, so the actions run once, with the sheet as the active window.
void ActInSheet(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    userActions(GetActiveWindow());
}

class PropertySheetTest : public ::testing::Test {
protected:
    // The order of adding sets the indexes: the general page is 0, the insulation page 1. The
    // sheet keeps pointers to the pages.
    PropertySheetTest() {
        m_sheet.AddPage(&m_general);
        m_sheet.AddPage(&m_insulation);
    }
    // Runs the sheet while the user does what `actions` says.
    INT_PTR Run(std::function<void(HWND)> actions) {
        // The timer must be set before DoModal, which returns only when the sheet is closed. The
        // actions therefore run inside its loop and have to close the sheet themselves.
        userActions = std::move(actions);
        SetTimer(nullptr, 0, 10, &ActInSheet);
        return m_sheet.DoModal();
    }
    static QTabBar* TabsOf(HWND sheet) {
        // The Windows tab control is a widget around a real QTabBar, which is what the tests click
        // and ask.
        return tresk::ui::WidgetOfWindow(GetDlgItem(sheet, AFX_IDC_TAB_CONTROL))->findChild<QTabBar*>();
    }
    static void ClickTab(HWND sheet, int index) {
        QTabBar* tabs = TabsOf(sheet);
        // The middle of the tab, in the tab bar's own coordinates; the event also needs the same
        // point on the screen.
        const QPoint point = tabs->tabRect(index).center();
        QMouseEvent press(QEvent::MouseButtonPress, point, tabs->mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(tabs, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, point, tabs->mapToGlobal(point), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(tabs, &release);
    }
    static bool ApplyEnabled(HWND sheet) { return IsWindowEnabled(GetDlgItem(sheet, ID_APPLY_NOW)); }

    // The order of the members counts. They are destroyed in reverse, so the sheet goes before the
    // pages it points to, and the pages before their templates.
    tresk::ui::VirtualClock m_clock;
    tresk::testing::RegisteredTemplates m_templates{{kGeneralPage, GeneralTemplate()},
                                                    {kInsulationPage, InsulationTemplate()}};
    RecordingPage m_general{kGeneralPage, kName};
    RecordingPage m_insulation{kInsulationPage, kThickness};
    CPropertySheet m_sheet{L"Rohrleitung bearbeiten"};
};

TEST_F(PropertySheetTest, ShowsTheTabsAndMakesAPageWhenFirstShown) {
    m_general.text = L"Vorlauf";
    m_insulation.text = L"20";
    const auto pictures = tresk::testing::ReferencePictures("platform/ui/dialogs");
    const INT_PTR result = Run([&](HWND sheet) {
        CString caption;
        CWnd::FromHandle(sheet)->GetWindowText(caption);
        EXPECT_EQ(caption, L"Rohrleitung bearbeiten");
        EXPECT_EQ(TabsOf(sheet)->tabText(1), QString::fromStdWString(L"D\u00E4mmung"));
        // A page without a window has not been made yet; adding it to the sheet does not create
        // it.
        EXPECT_EQ(m_insulation.m_hWnd, nullptr);
        EXPECT_FALSE(ApplyEnabled(sheet));
        EXPECT_TRUE(tresk::testing::MatchesReferencePicture(tresk::ui::GrabWindowImage(sheet),
                                                            pictures / "property-sheet-first-page.png"));
        ClickTab(sheet, 1);
        EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
        EXPECT_FALSE(m_general.IsWindowVisible());
        CString thickness;
        m_insulation.GetDlgItemText(kThickness, thickness);
        // The text was set on the member before the sheet ran, and reached the control when the
        // click made the page.
        EXPECT_EQ(thickness, L"20");
        EXPECT_TRUE(tresk::testing::MatchesReferencePicture(tresk::ui::GrabWindowImage(sheet),
                                                            pictures / "property-sheet-second-page.png"));
        m_sheet.PressButton(PSBTN_CANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    // Leaving the first page for the second counts once. Cancel does not ask the page whether it
    // may be left, or this would be 2.
    EXPECT_EQ(m_general.left, 1);
    EXPECT_EQ(m_general.reset, 1);
    // Both pages had been shown, so both are told of the cancelling.
    EXPECT_EQ(m_insulation.reset, 1);
    EXPECT_EQ(m_general.m_hWnd, nullptr);
}

TEST_F(PropertySheetTest, OkAppliesOnlyThePagesThatWereMade) {
    const INT_PTR result = Run([](HWND) {
        ASSERT_TRUE(tresk::testing::PressKey(Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
        // Return is typed in the edit and presses the default button, OK. The result IDOK below
        // depends on it.
        ASSERT_TRUE(tresk::testing::PressKey(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_general.text, L"a");
    EXPECT_EQ(m_general.applied, 1);
    // The second page was never shown, so it was neither made nor applied.
    EXPECT_EQ(m_insulation.initialised, 0);
    EXPECT_EQ(m_insulation.applied, 0);
}

TEST_F(PropertySheetTest, APageThatRefusesToBeLeftKeepsItsTabAndTheSheet) {
    m_general.requireText = true;
    const INT_PTR result = Run([&](HWND sheet) {
        ClickTab(sheet, 1);
        // The page's edit is empty, so it refuses. The sheet's index and the tab bar must both be
        // back at 0; a tab bar that had moved on would show the wrong page as chosen.
        EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
        EXPECT_EQ(TabsOf(sheet)->currentIndex(), 0);
        // OK also asks the active page first, so the refusal keeps the sheet open.
        m_sheet.PressButton(PSBTN_OK);
        EXPECT_TRUE(IsWindow(sheet));
        m_general.SetDlgItemText(kName, L"R\u00FCcklauf");
        ASSERT_TRUE(tresk::testing::PressKey(Qt::Key_Tab, Qt::ControlModifier));
        EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
        m_sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_general.text, L"R\u00FCcklauf");
    EXPECT_EQ(m_general.applied, 1);
    // Ctrl+Tab made the second page, so OK now applies both of them.
    EXPECT_EQ(m_insulation.applied, 1);
}

TEST_F(PropertySheetTest, TypingEnablesApplyWhichAppliesWithoutClosing) {
    const INT_PTR result = Run([&](HWND sheet) {
        // Nothing has been modified yet, so Apply is disabled and pressing it from code is refused
        // too.
        EXPECT_FALSE(m_sheet.PressButton(PSBTN_APPLYNOW));
        ASSERT_TRUE(tresk::testing::PressKey(Qt::Key_7, Qt::NoModifier, QStringLiteral("7")));
        EXPECT_TRUE(ApplyEnabled(sheet));
        EXPECT_TRUE(m_sheet.PressButton(PSBTN_APPLYNOW));
        // Checked while the sheet is still open: Apply alone has carried the input into the
        // member, and the button is disabled again until the next change.
        EXPECT_EQ(m_general.text, L"7");
        EXPECT_EQ(m_general.applied, 1);
        EXPECT_FALSE(ApplyEnabled(sheet));
        EXPECT_TRUE(IsWindow(sheet));
        ASSERT_TRUE(tresk::testing::PressKey(Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")));
    });
    // Escape still counts as Cancel although Apply was used before, and the page is reset once.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(m_general.reset, 1);
}

TEST_F(PropertySheetTest, TabWalksThePageAndTheButtons) {
    std::vector<int> focused;
    Run([&](HWND) {
        // Each step records the focus before it presses Tab, so the first entry is where the sheet
        // starts. The fifth Tab leads from the tabs back to the name field, which is not recorded.
        for (int step = 0; step < 5; ++step) {
            focused.push_back(GetDlgCtrlID(GetFocus()));
            ASSERT_TRUE(tresk::testing::PressKey(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")));
        }
        // Qt reports Shift+Tab as a key of its own, Key_Backtab.
        ASSERT_TRUE(tresk::testing::PressKey(Qt::Key_Backtab, Qt::ShiftModifier));
        focused.push_back(GetDlgCtrlID(GetFocus()));
        m_sheet.PressButton(PSBTN_CANCEL);
    });
    // Apply is disabled and left out; after Cancel the tabs come again, and
    // Shift+Tab from the page's first field goes back to them.
    EXPECT_EQ(focused, (std::vector<int>{kName, kInsulated, IDOK, IDCANCEL, AFX_IDC_TAB_CONTROL, AFX_IDC_TAB_CONTROL}));
}

TEST_F(PropertySheetTest, ARestoredPlaceMovesTheSheetButKeepsItsSize) {
    tresk::testing::ScratchRegistry registry;
    // The stored rectangle is only 20 by 20, far from the sheet's real size, so taking over its
    // size would show at once.
    ASSERT_TRUE(RegistryUtils::SetStringValue(HKEY_CURRENT_USER, L"Software\\Tresk\\Sheet", L"Pos",
                                              L"top=40, bottom=60, left=30, right=50"));
    CRect before;
    CRect after;
    bool restored = false;
    Run([&](HWND sheet) {
        GetWindowRect(sheet, &before);
        int found = 0;
        restored = persistenWnd::RestoreWndPosition(&m_sheet, HKEY_CURRENT_USER, L"Software\\Tresk\\Sheet", L"Pos",
                                                    false, found);
        GetWindowRect(sheet, &after);
        m_sheet.PressButton(PSBTN_CANCEL);
    });
    // A sheet has no sizing frame: only the stored corner counts.
    EXPECT_TRUE(restored);
    // The corner is left 30 and top 40, although the stored text names top first.
    EXPECT_EQ(after.TopLeft(), CPoint(30, 40));
    EXPECT_EQ(after.Size(), before.Size());
}

// No timer is set here, so DoModal has to return by itself; a sheet that opened would wait for
// input that never comes.
TEST(PropertySheet, WithoutPagesOrTemplatesThereIsNoSheet) {
    CPropertySheet empty(L"Leer");
    EXPECT_EQ(empty.DoModal(), -1);
    // No template is registered under 4999, so the page cannot be made and the sheet fails like
    // the empty one.
    RecordingPage missing(4999, kName);
    CPropertySheet sheet(L"Fehlt");
    sheet.AddPage(&missing);
    EXPECT_EQ(sheet.DoModal(), -1);
}

}  // namespace
