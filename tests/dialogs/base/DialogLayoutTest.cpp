// The layout functions of CDialogExt on a dialog whose controls are placed
// in pixels, so that every rectangle can be worked out by hand: edges placed
// and aligned, sizes shared, buttons fitted to their texts, rows of buttons,
// the dialog sized to its content, and lists of controls enabled, shown and
// made read-only.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <tresk/controls/buttons/DesktopButton.h>
#include <tresk/dialogs/base/DialogExt.h>
#include <tresk/dialogs/utilities/WndUtil.h>
#include <tresk/platform/ui/controls/Button.h>
#include <tresk/platform/ui/controls/Edit.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/MessageQueue.h>

#include "support/DialogTemplates.h"
#include "support/ReferencePictures.h"

namespace {

constexpr UINT kLayoutDialog = 5400;
constexpr int kCheck = 1001;
constexpr int kRightCheck = 1002;
constexpr int kRadio = 1003;
constexpr int kPush = 1004;
constexpr int kFlatImage = 1005;
constexpr int kFlatPlain = 1006;
constexpr int kEdit = 1007;
constexpr int kTwoLines = 1008;
constexpr int kEdgeCheck = 1009;

class LayoutDialog : public CDialogExt {
public:
    LayoutDialog() : CDialogExt(kLayoutDialog, nullptr) {}

    using CDialogExt::AdjustControlPos;
    using CDialogExt::AdjustControlWidths;
    using CDialogExt::AdjustDialogSize;
    using CDialogExt::AlignControls;
    using CDialogExt::ArrangeButtonRow;
    using CDialogExt::EnableResizing;
    using CDialogExt::m_pResizing;
    using CDialogExt::MakeSameHeight;
    using CDialogExt::MakeSameSize;
    using CDialogExt::SetControlHeight;
};

class DialogLayout : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dialog.Create(kLayoutDialog));
        m_dialog.SetWindowPos(nullptr, 0, 0, 420, 260, SWP_NOMOVE | SWP_NOZORDER);
        Add<CButton>(L"Isoliert", BS_AUTOCHECKBOX, CRect(30, 10, 100, 30), kCheck);
        Add<CButton>(L"Rechts", BS_AUTOCHECKBOX | BS_LEFTTEXT, CRect(200, 10, 300, 30), kRightCheck)
            .ModifyStyleEx(0, WS_EX_RIGHT);
        Add<CButton>(L"Vorlauf", BS_AUTORADIOBUTTON, CRect(30, 40, 60, 60), kRadio);
        Add<CButton>(L"Übernehmen", BS_PUSHBUTTON, CRect(30, 70, 60, 94), kPush);
        Add<CDesktopButton>(L"Drucken", BS_PUSHBUTTON, CRect(30, 100, 60, 124), kFlatImage).SetBitmapId(1, nullptr, 0);
        Add<CDesktopButton>(L"Schließen", BS_PUSHBUTTON, CRect(200, 100, 230, 124), kFlatPlain);
        auto edit = std::make_unique<CEdit>();
        ASSERT_TRUE(edit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(200, 40, 300, 60), &m_dialog, kEdit));
        m_controls.push_back(std::move(edit));
        Add<CButton>(L"Zeile eins\nzwei", BS_AUTOCHECKBOX | BS_MULTILINE, CRect(200, 70, 220, 94), kTwoLines);
        Add<CButton>(L"OK", BS_DEFPUSHBUTTON, CRect(250, 200, 330, 226), IDOK);
        Add<CButton>(L"Abbrechen", BS_PUSHBUTTON, CRect(20, 150, 90, 170), IDCANCEL);
    }

    template <typename Control>
    Control& Add(const wchar_t* text, DWORD style, const CRect& rect, int id) {
        auto control = std::make_unique<Control>();
        EXPECT_TRUE(control->Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, rect, &m_dialog, id));
        control->SetFont(m_dialog.GetFont());
        Control& added = *control;
        m_controls.push_back(std::move(control));
        return added;
    }
    int TextWidth(const wchar_t* text) {
        CClientDC dc(&m_dialog);
        return WndUtil::GetTextExtend(&dc, m_dialog.GetFont(), CString(text)).cx;
    }
    CRect Rect(int id) const { return m_dialog.GetDlgItemRect(id); }

    tresk::testing::RegisteredTemplates m_templates{{kLayoutDialog, tresk::testing::PopupTemplate(L"Anordnung", 200, 120)}};
    LayoutDialog m_dialog;
    std::vector<std::unique_ptr<CWnd>> m_controls;
};

TEST_F(DialogLayout, ButtonsAndBoxesAreFittedToTheirTexts) {
    // The allowance for a screen of 96 pixels per inch.
    ASSERT_EQ(CClientDC(nullptr).GetDeviceCaps(LOGPIXELSX), 96);
    // A missing negative id is skipped.
    m_dialog.AdjustControlWidths(kCheck, -7, kRightCheck, kRadio, kPush, kFlatImage, kFlatPlain, kEdit, kTwoLines, 0);
    EXPECT_EQ(Rect(kCheck), CRect(30, 10, 30 + TextWidth(L"Isoliert") + 18 + 2, 30));
    // Right-aligned text keeps the right edge.
    EXPECT_EQ(Rect(kRightCheck), CRect(300 - (TextWidth(L"Rechts") + 18 + 2), 10, 300, 30));
    EXPECT_EQ(Rect(kRadio), CRect(30, 40, 30 + TextWidth(L"Vorlauf") + 18 + 2, 60));
    EXPECT_EQ(Rect(kPush), CRect(30, 70, 30 + TextWidth(L"Übernehmen") + 18 + 4 + 2, 94));
    EXPECT_EQ(Rect(kFlatImage), CRect(30, 100, 30 + TextWidth(L"Drucken") + 24 + 4 + 2, 124));
    EXPECT_EQ(Rect(kFlatPlain), CRect(200, 100, 200 + TextWidth(L"Schließen") + 4 + 4 + 2, 124));
    // Only the first line counts; an edit field is no button.
    EXPECT_EQ(Rect(kTwoLines), CRect(200, 70, 200 + TextWidth(L"Zeile eins") + 18 + 2, 94));
    EXPECT_EQ(Rect(kEdit), CRect(200, 40, 300, 60));
}

TEST_F(DialogLayout, EdgesArePlacedAlignedAndShared) {
    CRect client;
    m_dialog.GetClientRect(&client);
    // Stretched to 10 pixels from both sides; top and bottom stay.
    m_dialog.AdjustControlPos(kEdit, CRect(10, -1, 10, -1));
    EXPECT_EQ(Rect(kEdit), CRect(10, 40, client.right - 10, 60));
    m_dialog.AdjustControlPos(kCheck, CRect(-1, 5, -1, -1));
    EXPECT_EQ(Rect(kCheck), CRect(30, 5, 100, 30));

    m_dialog.AlignControls(kPush, kRadio, CWindowResizing::eAlignBottom);
    EXPECT_EQ(Rect(kRadio), CRect(30, 40, 60, 94));
    m_dialog.AlignControls(kRightCheck, kRadio, CWindowResizing::eAlignRight);
    EXPECT_EQ(Rect(kRadio), CRect(30, 40, 300, 94));
    // A combination of edges is none of the four.
    m_dialog.AlignControls(kCheck, kRadio, static_cast<CWindowResizing::EAligning>(3));
    EXPECT_EQ(Rect(kRadio), CRect(30, 40, 300, 94));

    m_dialog.MakeSameSize(IDOK, IDCANCEL, true, false);
    EXPECT_EQ(Rect(IDCANCEL), CRect(20, 150, 100, 170));
    m_dialog.MakeSameHeight(IDOK, IDCANCEL);
    EXPECT_EQ(Rect(IDCANCEL), CRect(20, 150, 100, 176));

    m_dialog.SetControlHeight(kPush, 40, CWindowResizing::eAlignTop);
    EXPECT_EQ(Rect(kPush), CRect(30, 54, 60, 94));
    m_dialog.SetControlHeight(kPush, 10, CWindowResizing::eAlignBottom);
    EXPECT_EQ(Rect(kPush), CRect(30, 54, 60, 64));
    m_dialog.SetControlHeight(kPush, 30, CWindowResizing::eAlignLeft);
    EXPECT_EQ(Rect(kPush), CRect(30, 54, 60, 64));

    // A missing control changes nothing.
    m_dialog.AlignControls(4711, kPush, CWindowResizing::eAlignLeft);
    m_dialog.MakeSameSize(kPush, 4711, true, true);
    m_dialog.SetControlHeight(4711, 30, CWindowResizing::eAlignTop);
    EXPECT_EQ(Rect(kPush), CRect(30, 54, 60, 64));
}

TEST_F(DialogLayout, ButtonRowsStartAtTheFirstButton) {
    m_dialog.ArrangeButtonRow(-2, -2, 6, false, true, IDOK, IDCANCEL, 0);
    EXPECT_EQ(Rect(IDOK), CRect(250, 200, 330, 226));
    EXPECT_EQ(Rect(IDCANCEL), CRect(336, 200, 416, 226));
    // A column of own sizes; a missing id is skipped and a check box keeps
    // its size whatever is asked.
    m_dialog.ArrangeButtonRow(50, -1, 4, false, false, kPush, 4711, kCheck, kFlatPlain, 0);
    EXPECT_EQ(Rect(kPush), CRect(30, 70, 80, 94));
    EXPECT_EQ(Rect(kCheck), CRect(30, 98, 100, 118));
    EXPECT_EQ(Rect(kFlatPlain), CRect(30, 122, 80, 146));
    // A missing id above 65535 arranges nothing at all.
    m_dialog.ArrangeButtonRow(-2, -2, 6, false, true, IDCANCEL, 70000, IDOK, 0);
    EXPECT_EQ(Rect(IDCANCEL), CRect(336, 200, 416, 226));
    EXPECT_EQ(Rect(IDOK), CRect(250, 200, 330, 226));
}

TEST_F(DialogLayout, ResizingStartsFromTheNewLayout) {
    Add<CButton>(L"Am Rand", BS_AUTOCHECKBOX, CRect(5, 180, 40, 196), kEdgeCheck);
    m_dialog.EnableResizing();
    m_dialog.m_pResizing->CapturePositions();
    for (const int id : {IDOK, kCheck, kEdgeCheck}) m_dialog.m_pResizing->SetAligning(static_cast<UINT>(id), CWindowResizing::eAlignRight);
    m_dialog.AlignControls(IDCANCEL, IDOK, CWindowResizing::eAlignLeft);
    m_dialog.AdjustControlWidths(kCheck, kEdgeCheck, 0);
    const CRect check = Rect(kCheck);
    const CRect edge = Rect(kEdgeCheck);
    ASSERT_EQ(Rect(IDOK), CRect(20, 200, 330, 226));

    CRect window;
    m_dialog.GetWindowRect(&window);
    m_dialog.SetWindowPos(nullptr, 0, 0, window.Width() + 40, window.Height(), SWP_NOMOVE | SWP_NOZORDER);
    // Moved with the right side from where the functions put them; the box
    // by the client's left edge is the resizer's no longer.
    EXPECT_EQ(Rect(IDOK), CRect(60, 200, 370, 226));
    EXPECT_EQ(Rect(kCheck), CRect(check.left + 40, check.top, check.right + 40, check.bottom));
    EXPECT_EQ(Rect(kEdgeCheck), edge);
}

TEST_F(DialogLayout, DialogIsSizedToAControl) {
    CRect window;
    CRect client;
    m_dialog.GetWindowRect(&window);
    m_dialog.GetClientRect(&client);
    m_dialog.AdjustDialogSize(IDOK, -1, 8);
    CRect sized;
    m_dialog.GetWindowRect(&sized);
    // The window takes the client's width, so a framed dialog narrows by
    // its frame.
    EXPECT_EQ(sized, CRect(window.left, window.top, window.left + client.Width(), window.top + 226 + 8));
    m_dialog.AdjustDialogSize(4711, 10, 10);
    CRect unchanged;
    m_dialog.GetWindowRect(&unchanged);
    EXPECT_EQ(unchanged, sized);
}

TEST_F(DialogLayout, ListsOfControlsAreEnabledShownAndMadeReadOnly) {
    m_dialog.EnableWindows(false, kCheck, kPush, 0);
    EXPECT_FALSE(m_dialog.GetDlgItem(kCheck)->IsWindowEnabled());
    // A missing id is skipped; a missing one above 65535 ends the list.
    m_dialog.EnableWindows(true, 1999, kCheck, 0);
    EXPECT_TRUE(m_dialog.GetDlgItem(kCheck)->IsWindowEnabled());
    m_dialog.EnableWindows(true, 70000, kPush, 0);
    EXPECT_FALSE(m_dialog.GetDlgItem(kPush)->IsWindowEnabled());
    m_dialog.EnableDlgItem(kPush, true);
    EXPECT_TRUE(m_dialog.GetDlgItem(kPush)->IsWindowEnabled());

    m_dialog.ShowWindows(SW_HIDE, kRadio, 1999, kEdit, 0);
    EXPECT_FALSE(m_dialog.GetDlgItem(kRadio)->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(m_dialog.GetDlgItem(kEdit)->GetStyle() & WS_VISIBLE);
    m_dialog.ShowWindows(SW_SHOW, static_cast<int>(0x80000000u), kEdit, 0);
    EXPECT_FALSE(m_dialog.GetDlgItem(kEdit)->GetStyle() & WS_VISIBLE);
    m_dialog.ShowDlgItem(kEdit, SW_SHOW);
    EXPECT_TRUE(m_dialog.GetDlgItem(kEdit)->GetStyle() & WS_VISIBLE);

    m_dialog.SetReadOnly(kEdit, true);
    EXPECT_TRUE(m_dialog.GetDlgItem(kEdit)->GetStyle() & ES_READONLY);
    m_dialog.SetReadOnly(kEdit, false);
    EXPECT_FALSE(m_dialog.GetDlgItem(kEdit)->GetStyle() & ES_READONLY);
    m_dialog.SetReadOnly(4711, true);
}

TEST_F(DialogLayout, LaidOutDialogLooksRight) {
    // Boxes fitted and stacked on the left, the edit stretched to the right
    // edge, and a row of buttons of one height along the bottom.
    m_dialog.GetDlgItem(kFlatImage)->ShowWindow(SW_HIDE);
    m_dialog.AdjustControlWidths(kCheck, kRightCheck, kRadio, kPush, kFlatPlain, kTwoLines, 0);
    m_dialog.ArrangeButtonRow(-1, -1, 4, false, false, kCheck, kRadio, kTwoLines, 0);
    m_dialog.AdjustControlPos(kEdit, CRect(150, -1, 10, -1));
    m_dialog.AdjustControlPos(IDCANCEL, CRect(-1, -1, -1, 10));
    m_dialog.SetControlHeight(IDCANCEL, 24, CWindowResizing::eAlignTop);
    m_dialog.ArrangeButtonRow(-1, -2, 6, false, true, IDCANCEL, IDOK, kPush, 0);
    m_dialog.ShowWindow(SW_SHOW);
    tresk::ui::PumpMessages();
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(tresk::ui::GrabWindowImage(m_dialog.m_hWnd),
                                                        tresk::testing::ReferencePictures("dialogs/base") /
                                                            "laid-out-dialog.png"));
}

}  // namespace
