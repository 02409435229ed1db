// Roll-up pages in a host dialog: opening and closing by click and by
// message, what moves and what does not, the keys inside a page, the page's
// resources, the sounds, the template's size, and pictures of the pages
// folded, unfolded, several at once and with a pressed header.
#include <gtest/gtest.h>

#include <tresk/dialogs/rollup/DialogSounds.h>
#include <tresk/platform/system/ModuleState.h>
#include <tresk/platform/ui/gdi/Gdi.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/MessageQueue.h>

#include <string>
#include <vector>

#include "RollupDialogs.h"
#include "support/ReferencePictures.h"

namespace {

using namespace rolluptest;

// The tests drive a host dialog with two roll-up headers through mouse events, sent messages and
// direct calls, then compare rectangles, focus, sounds and pixels with the expected values. The
// fixture registers the templates, then creates and shows the dialog with both pages folded.
// Opening a page makes its header and the dialog taller and shifts the controls that follow;
// closing takes this back exactly. A separate parameterised suite feeds hand-built word arrays to
// the template reader and needs no dialog window.
constexpr QPoint kInHeader(12, 6);

class RollDlgButtonTest : public testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes googletest skip the test body, so the tests can use the
        // dialog's windows without checking again.
        ASSERT_TRUE(dialog.Create(kHostTemplate));
        dialog.ShowWindow(SW_SHOW);
    }
    static std::filesystem::path Picture(const char* name) {
        return tresk::testing::ReferencePictures("dialogs/rollup") / name;
    }
    // The height of the general page as its template makes it.
    int GeneralPageHeight() const {
        // These are the dialog units that PageTemplate and RollupTemplates give the general page,
        // so they have to change together. The host does the conversion to pixels, which fits the
        // page only while both dialogs have the same base units.
        CRect page(0, 0, 176, 40);
        dialog.MapDialogRect(&page);
        return page.Height();
    }

    // Has to stay before the dialog: the templates must be registered when SetUp creates it and
    // are released after it is destroyed.
    RollupTemplates templates;
    HostDialog dialog;
};

TEST_F(RollDlgButtonTest, OpeningGrowsTheHeaderAndMovesOnlyTheControlsAfterIt) {
    const CRect header = dialog.Place(kGeneralHeader);
    const CRect nextHeader = dialog.Place(kInsulationHeader);
    const CRect label = dialog.Place(kLabel);
    const CRect earlier = dialog.Place(kEarlierEdit);
    const CRect window = dialog.Window();

    Click(dialog.general.m_hWnd, kInHeader);
    ASSERT_TRUE(dialog.general.IsOpen());
    // The group box is 2 pixels taller than the page. With base units 16 pixels high, 40 dialog
    // units become 40 * 16 / 8 = 80 pixels, and the header grows by 82.
    const int grown = GeneralPageHeight() + 2;
    EXPECT_EQ(dialog.general.GetGroupBoxHeight(), grown);
    EXPECT_EQ(dialog.Place(kGeneralHeader), CRect(header.left, header.top, header.right, header.bottom + grown));
    CRect moved = nextHeader;
    moved.OffsetRect(0, grown);
    EXPECT_EQ(dialog.Place(kInsulationHeader), moved);
    moved = label;
    moved.OffsetRect(0, grown);
    EXPECT_EQ(dialog.Place(kLabel), moved);
    // The edit starts at unit 72, lower than both headers, yet stays put: the window order decides
    // what moves, not the position on screen.
    EXPECT_EQ(dialog.Place(kEarlierEdit), earlier);
    EXPECT_EQ(dialog.Window().Height(), window.Height() + grown);
    EXPECT_TRUE(dialog.general.GetDialog()->IsWindowVisible());
    // The page hangs inside the header, below its title band.
    CRect page;
    dialog.general.GetDialog()->GetWindowRect(&page);
    dialog.ScreenToClient(&page);
    // The page is inset by 4 pixels at each side and starts where the folded header ended. For a
    // page height of 80, grown is 82 and the visible page is 82 - 6 = 76 pixels high.
    EXPECT_EQ(page, CRect(header.left + 4, header.bottom, header.right - 4, header.bottom + grown - 6));

    Click(dialog.general.m_hWnd, kInHeader);
    EXPECT_FALSE(dialog.general.IsOpen());
    EXPECT_FALSE(dialog.general.GetDialog()->IsWindowVisible());
    EXPECT_EQ(dialog.Place(kGeneralHeader), header);
    EXPECT_EQ(dialog.Place(kInsulationHeader), nextHeader);
    EXPECT_EQ(dialog.Place(kLabel), label);
    // Both rectangles are in screen coordinates, so this checks the dialog's position as well as
    // its size.
    EXPECT_EQ(dialog.Window(), window);
}

TEST_F(RollDlgButtonTest, APressOutsideTheHeaderDoesNothing) {
    Click(dialog.general.m_hWnd, kInHeader);
    ASSERT_TRUE(dialog.general.IsOpen());
    // Inside the open frame, below the title band.
    Click(dialog.general.m_hWnd, QPoint(12, dialog.general.GetGroupBoxHeight()));
    // The click's y equals the group box height, which is less than the open header's full height
    // (folded height plus group box height), so the click still lands in the header window.
    EXPECT_TRUE(dialog.general.IsOpen());
}

TEST_F(RollDlgButtonTest, MessagesOpenAndCloseOnlyWhatIsNotSoAlready) {
    dialog.general.SendMessage(WM_ROLLUP_OPEN);
    ASSERT_TRUE(dialog.general.IsOpen());
    // A repeated open that was not ignored would add the page height a second time and show up as
    // a different rectangle.
    const CRect open = dialog.Place(kGeneralHeader);
    dialog.general.SendMessage(WM_ROLLUP_OPEN);
    EXPECT_EQ(dialog.Place(kGeneralHeader), open);
    dialog.general.SendMessage(WM_ROLLUP_CLOSE);
    EXPECT_FALSE(dialog.general.IsOpen());
    const CRect closed = dialog.Place(kGeneralHeader);
    dialog.general.SendMessage(WM_ROLLUP_CLOSE);
    EXPECT_EQ(dialog.Place(kGeneralHeader), closed);
}

TEST_F(RollDlgButtonTest, APageCannotBeExchangedWhileItIsOpen) {
    CRollDlg* first = dialog.general.GetDialog();
    // A null page is accepted while the header is folded, but it does not remove the page already
    // there.
    EXPECT_TRUE(dialog.general.SetDialog(nullptr));
    EXPECT_EQ(dialog.general.GetDialog(), first);
    ASSERT_EQ(dialog.general.OpenDialog(), 1);
    auto* other = new Page(kInsulationPage);
    EXPECT_FALSE(dialog.general.SetDialog(other));
    // A refused page still belongs to the caller, hence the delete. The accepted replacement
    // further down is left to the button.
    delete other;
    dialog.general.CloseDialog();
    auto* replacement = new Page(kInsulationPage);
    EXPECT_TRUE(dialog.general.SetDialog(replacement));
    EXPECT_EQ(replacement->m_pButton, &dialog.general);
}

// Uses a plain CDialog on the host template instead of the fixture, because HostDialog gives both
// of its headers a page.
TEST(RollDlgButton, WithoutAPageNothingOpens) {
    RollupTemplates templates;
    CDialog host(kHostTemplate);
    ASSERT_TRUE(host.Create(kHostTemplate));
    CRollDlgButton button;
    ASSERT_TRUE(button.SubclassDlgItem(kGeneralHeader, &host));
    CRect before;
    button.GetWindowRect(&before);
    EXPECT_EQ(button.OpenDialog(), 0);
    CRect after;
    button.GetWindowRect(&after);
    EXPECT_EQ(after, before);
    int units = 0;
    EXPECT_EQ(button.GetTemplateDimensions(&units, nullptr, nullptr, nullptr), 0);
}

TEST_F(RollDlgButtonTest, EnterInAPageMovesOnExceptInAMultiLineEdit) {
    dialog.general.OpenDialog();
    CRollDlg* page = dialog.general.GetDialog();
    EXPECT_EQ(CWnd::GetFocus(), page->GetDlgItem(kPageEdit));
    // The pairs are the edit with the focus and the edit expected to have it after Enter. The
    // notes edit has ES_MULTILINE and ES_WANTRETURN, so it keeps the key and the focus.
    for (const auto& [from, to] : {std::pair{kPageEdit, kPageNextEdit}, std::pair{kPageNotes, kPageNotes}}) {
        page->GetDlgItem(from)->SetFocus();
        MSG enter{page->GetDlgItem(from)->m_hWnd, WM_KEYDOWN, VK_RETURN, 1, 0, POINT{0, 0}};
        // Follows the order of a message loop: the key is offered for pre-translation first, and
        // only an unconsumed one is dispatched. Sending WM_KEYDOWN straight to the edit would
        // bypass that first step.
        if (!AfxPreTranslateMessage(&enter)) {
            TranslateMessage(&enter);
            DispatchMessageW(&enter);
        }
        EXPECT_EQ(CWnd::GetFocus(), page->GetDlgItem(to)) << from;
    }
}

TEST_F(RollDlgButtonTest, EscapeInAPageCancelsTheOwningDialog) {
    dialog.general.OpenDialog();
    CRollDlg* page = dialog.general.GetDialog();
    page->GetDlgItem(kPageEdit)->SetFocus();
    MSG escape{page->GetDlgItem(kPageEdit)->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 1, 0, POINT{0, 0}};
    if (!AfxPreTranslateMessage(&escape)) {
        TranslateMessage(&escape);
        DispatchMessageW(&escape);
    }
    // Lets a cancel that was posted rather than sent reach the host before it is counted.
    tresk::ui::PumpMessages();
    EXPECT_EQ(dialog.cancelled, 1);
    // HostDialog::OnCancel only counts, so the page window has to survive; if it were gone, Escape
    // would have closed the page itself.
    EXPECT_TRUE(::IsWindow(page->m_hWnd));
}

TEST_F(RollDlgButtonTest, APageWithItsOwnResourcesLeavesTheHostsCurrent) {
    const HINSTANCE host = AfxGetResourceHandle();
    auto* page = new Page(kInsulationPage);
    page->m_hResource = TRESK_THIS_MODULE();
    ASSERT_TRUE(dialog.insulation.SetDialog(page));
    ASSERT_EQ(dialog.insulation.OpenDialog(), 1);
    EXPECT_NE(page->m_hWnd, nullptr);
    // The handle is shared state. If opening left the page's module set, later resource loads by
    // the host would look in the wrong place.
    EXPECT_EQ(AfxGetResourceHandle(), host);
    EXPECT_EQ(page->GetDialog(), &dialog);
}

TEST_F(RollDlgButtonTest, HeadersWithSoundPlayOpeningAndClosing) {
    std::vector<std::wstring> played;
    const auto previous =
        tresk::dialogs::SetDialogSoundPlayer([&played](const wchar_t* name) { played.emplace_back(name); });
    dialog.general.OpenDialog();
    dialog.general.CloseDialog();
    dialog.general.SetSound(1);
    dialog.general.OpenDialog();
    dialog.general.CloseDialog();
    tresk::dialogs::SetDialogSoundPlayer(previous);
    // The first open and close are silent because sound is off until SetSound(1), so the two names
    // come from the second pair alone.
    EXPECT_EQ(played, (std::vector<std::wstring>{L"open.wav", L"close.wav"}));
}

// Templates in both layouts, and the layouts' limits.
struct TemplateCase {
    const char* name;
    std::vector<WORD> units;
    // The expected return value; when it is 0, cx and cy are not compared.
    int result;
    int cx;
    int cy;
};

// The extended layout: 0xFFFF in word 1 marks it, and help id, extended style and style take two
// words each, low word first. Counting from 0, the item count is word 8, and cx and cy are words
// 11 and 12.
std::vector<WORD> Extended(WORD cx, WORD cy) {
    return {1, 0xFFFF, 0, 0, 0, 0, 0x0000, 0x5000, 0, 10, 10, cx, cy, 0, 0, 0};
}
// The older layout without the marker: style and extended style, the item count in word 4, the
// position in 5 and 6, then cx and cy in words 7 and 8.
std::vector<WORD> Standard(WORD cx, WORD cy) { return {0x0000, 0x5000, 0, 0, 0, 10, 10, cx, cy, 0, 0, 0}; }

class TemplateDimensions : public testing::TestWithParam<TemplateCase> {};

TEST_P(TemplateDimensions, ReadTheLayoutTheTemplateHas) {
    const TemplateCase& test = GetParam();
    constexpr UINT kId = 3200;
    // Clears whatever is registered for the module, so that the case's template is the only one;
    // the call at the end does the same before the words it points to go away.
    tresk::resources::UnregisterModule(TRESK_THIS_MODULE());
    const DialogTemplateResource resource{kId, test.units.data(), test.units.size()};
    tresk::resources::RegisterDialogTemplates(TRESK_THIS_MODULE(), std::span(&resource, 1));
    // The page is never opened: its size comes from the template alone, before any window exists.
    CRollDlgButton button(new CRollDlg(kId, nullptr, nullptr));
    int units[2] = {-1, -1};
    int pixels[2] = {-1, -1};
    EXPECT_EQ(button.GetTemplateDimensions(&units[0], &units[1], &pixels[0], &pixels[1]), test.result);
    if (test.result) {
        const LONG base = GetDialogBaseUnits();
        EXPECT_EQ(units[0], test.cx);
        EXPECT_EQ(units[1], test.cy);
        EXPECT_EQ(pixels[0], test.cx * LOWORD(base) / 4);
        // Whole-number division comes first, then the factor, then truncation. With base units of
        // 8 by 16, a 150 by 40 template gives 150 * 8 / 4 = 300 wide, and 40 * 16 / 8 = 80, times
        // 0.89 = 71.2, so 71 high.
        EXPECT_EQ(pixels[1], static_cast<int>((test.cy * HIWORD(base) / 8) * 0.89));
    }
    tresk::resources::UnregisterModule(TRESK_THIS_MODULE());
}

// The extended reading holds for 150 by 40 but not for a width of 100 or a height of 10, so the
// limits lie between those values. CutShort ends after word 6, before either layout's size, and
// gives 0.
INSTANTIATE_TEST_SUITE_P(
    RollDlgButton, TemplateDimensions,
    testing::Values(TemplateCase{"Extended", Extended(150, 40), 1, 150, 40},
                    // Too narrow for the extended reading: words 7 and 8 are
                    // the style's high word and the item count.
                    TemplateCase{"ExtendedTooNarrow", Extended(100, 40), 1, 0x5000, 0},
                    TemplateCase{"ExtendedTooLow", Extended(150, 10), 1, 0x5000, 0},
                    TemplateCase{"Standard", Standard(120, 30), 1, 120, 30},
                    TemplateCase{"CutShort", {1, 0xFFFF, 0, 0, 0, 0, 0}, 0, 0, 0},
                    TemplateCase{"Empty", {}, 0, 0, 0}),
    [](const testing::TestParamInfo<TemplateCase>& param) { return std::string(param.param.name); });

TEST_F(RollDlgButtonTest, Pictures) {
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(tresk::ui::GrabWindowImage(dialog.m_hWnd),
                                                        Picture("rollup-folded.png")));
    // The press is held while the header is grabbed; the release at the same point then completes
    // the click that opens the page for the next picture.
    Press(dialog.general.m_hWnd, kInHeader);
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(tresk::ui::GrabWindowImage(dialog.general.m_hWnd),
                                                        Picture("rollup-header-pressed.png")));
    Release(dialog.general.m_hWnd, kInHeader);
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(tresk::ui::GrabWindowImage(dialog.m_hWnd),
                                                        Picture("rollup-unfolded.png")));
    Click(dialog.insulation.m_hWnd, kInHeader);
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(tresk::ui::GrabWindowImage(dialog.m_hWnd),
                                                        Picture("rollup-two-pages.png")));
    // The page is still open here, so the picture shows a disabled header in its unfolded state.
    dialog.insulation.EnableWindow(FALSE);
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(tresk::ui::GrabWindowImage(dialog.insulation.m_hWnd),
                                                        Picture("rollup-header-disabled.png")));
}

}  // namespace
