// Window positions kept in the registry: the stored texts, the rectangle a
// window and a dialog get back, and the title-bar check, on offscreen
// windows and scratch hives.
#include <tresk/core/registry/PersistenWnd.h>

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <memory>

#include <tresk/core/registry/RegistryUtils.h>
#include <tresk/platform/ui/dialogs/Dialog.h>
#include <tresk/platform/ui/dialogs/DialogTemplate.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/Wnd.h>

#include "support/ScratchRegistry.h"

namespace {

// Moves windows, stores their rectangles as text in the user's scratch hive and restores them from
// it. The text has a short form with top and left and a full form with all four edges, and
// restoring reports which one it found: 1, 3, or 0 for neither. Store and Stored go round the
// tested functions to plant and read the text directly. One shown frame serves as the plain window
// and as the parent of the dialogs, so its rectangle is the base of the expected numbers.
constexpr const wchar_t* kKey = L"Software\\Firm\\App\\Windows";

CRect WindowRect(const CWnd& wnd) {
    CRect rect;
    wnd.GetWindowRect(&rect);
    return rect;
}

// The query's result is ignored, so a missing value reads as an empty text. The tests use this to
// show that nothing was stored.
CString Stored(const wchar_t* value) {
    CString text;
    RegistryUtils::QueryStringValue(HKEY_CURRENT_USER, kKey, value, text);
    return text;
}

// ASSERT_TRUE returns without a value, so this helper has to be void. A failure ends the helper
// but not the test that called it.
void Store(const wchar_t* value, const wchar_t* text) {
    ASSERT_TRUE(RegistryUtils::SetStringValue(HKEY_CURRENT_USER, kKey, value, text));
}

// A dialog from a template in memory, made modeless with `parent`, at (0, 0).
std::unique_ptr<CDialog> MakeDialog(bool sizable, CWnd* parent) {
    tresk::ui::DialogTemplate form;
    form.extended = true;
    // WS_THICKFRAME is the one difference between the two kinds of dialog, and it decides whether
    // restoring may change the size.
    form.style = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | (sizable ? WS_THICKFRAME : 0);
    // Template sizes are in dialog units, which scale with the font, so the tests measure the
    // pixels after creation.
    form.cx = 150;
    form.cy = 80;
    form.title = L"Position";
    form.pointSize = 8;
    form.typeface = L"MS Shell Dlg";
    tresk::ui::DialogItemTemplate label;
    label.style = WS_CHILD | WS_VISIBLE;
    label.id = 100;
    label.x = 8;
    label.y = 8;
    label.cx = 120;
    label.cy = 10;
    label.className = tresk::ui::TemplateName{L"", 0x82, true};
    label.title = tresk::ui::TemplateName{L"Wieder an seinem Platz", 0, false};
    form.items = {label};
    const std::vector<WORD> units = tresk::ui::WriteDialogTemplate(form);
    auto dialog = std::make_unique<CDialog>();
    if (!dialog->CreateIndirect(reinterpret_cast<const DLGTEMPLATE*>(units.data()), parent)) return nullptr;
    const CRect rect = WindowRect(*dialog);
    // A known start lets a test tell a dialog that stayed from one that was moved.
    dialog->MoveWindow(0, 0, rect.Width(), rect.Height());
    return dialog;
}

class PersistenWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // RECT lists left, top, right, bottom: 300 wide and 200 high, with its centre at (170,
        // 110).
        ASSERT_TRUE(frame.CreateEx(0, nullptr, L"Frame", WS_OVERLAPPEDWINDOW, RECT{20, 10, 320, 210}, nullptr, 0));
        // Windows are centred on their parent only while it is shown.
        frame.ShowWindow(SW_SHOW);
    }
    void TearDown() override { frame.DestroyWindow(); }

    tresk::testing::ScratchRegistry registry;
    CWnd frame;
};

TEST_F(PersistenWndTest, PositionFirstThenTheFullFormOnceStored) {
    ASSERT_TRUE(StoreWndPosition(&frame, HKEY_CURRENT_USER, kKey, L"Frame"));
    EXPECT_EQ(Stored(L"Frame"), L"top=10, left=20");
    ASSERT_TRUE(persistenWnd::StoreWndPosition(&frame, HKEY_CURRENT_USER, kKey, L"Frame", 2));
    EXPECT_EQ(Stored(L"Frame"), L"top=10, bottom=210, left=20, right=320");
    frame.MoveWindow(30, 40, 100, 50);
    // The plain call keeps the full form because the stored text already had it: 30 + 100 gives
    // right 130 and 40 + 50 gives bottom 90.
    ASSERT_TRUE(StoreWndPosition(&frame, HKEY_CURRENT_USER, kKey, L"Frame"));
    EXPECT_EQ(Stored(L"Frame"), L"top=40, bottom=90, left=30, right=130");

    EXPECT_FALSE(StoreWndPosition(nullptr, HKEY_CURRENT_USER, kKey, L"Frame"));
    EXPECT_FALSE(StoreWndPosition(&frame, HKEY_CURRENT_USER, kKey, L""));
    // A form of 4 is refused and must write nothing, which the empty read confirms.
    EXPECT_FALSE(persistenWnd::StoreWndPosition(&frame, HKEY_CURRENT_USER, kKey, L"Other", 4));
    EXPECT_EQ(Stored(L"Other"), L"");
}

TEST_F(PersistenWndTest, RestoredRectanglesAndTheirForms) {
    struct Case {
        const wchar_t* text;
        bool moved;
        int form;
        CRect rect;
    };
    // Each round starts from (5, 5, 305, 205). The short form keeps the size, so left 60 and top
    // 50 give right 360 and bottom 250. An empty height or a place off the screen leaves the
    // window alone, yet form is still 3: it tells what the text held, not what was done with it.
    const Case cases[] = {
        {L"top=10, bottom=310, left=20, right=420", true, 3, CRect(20, 10, 420, 310)},
        {L"top=50, left=60", true, 1, CRect(60, 50, 360, 250)},
        {L"top=5", false, 0, CRect(5, 5, 305, 205)},
        {L"top=100, bottom=100, left=20, right=420", false, 3, CRect(5, 5, 305, 205)},
        {L"top=5000, bottom=5300, left=5000, right=5400", false, 3, CRect(5, 5, 305, 205)},
    };
    for (const Case& expected : cases) {
        frame.MoveWindow(5, 5, 300, 200);
        Store(L"Frame", expected.text);
        // No restore gives -1, so a form left unwritten would show.
        int form = -1;
        EXPECT_EQ(persistenWnd::RestoreWndPosition(&frame, HKEY_CURRENT_USER, kKey, L"Frame", false, form),
                  expected.moved)
            << CStringA(expected.text).GetString();
        EXPECT_EQ(form, expected.form);
        EXPECT_EQ(WindowRect(frame), expected.rect) << CStringA(expected.text).GetString();
    }
}

TEST_F(PersistenWndTest, FixedSizeDialogsKeepTheirSize) {
    const std::unique_ptr<CDialog> fixed = MakeDialog(false, &frame);
    const std::unique_ptr<CDialog> sizable = MakeDialog(true, &frame);
    ASSERT_TRUE(fixed && sizable);
    const CRect fixedSize = WindowRect(*fixed);
    // The stored size is 400 by 300. The fixed dialog takes only left and top from it, the sizable
    // one all four edges.
    Store(L"Dialog", L"top=10, bottom=310, left=20, right=420");
    int form = 0;
    ASSERT_TRUE(persistenWnd::RestoreWndPosition(fixed.get(), HKEY_CURRENT_USER, kKey, L"Dialog", false, form));
    EXPECT_EQ(form, 3);
    EXPECT_EQ(WindowRect(*fixed), CRect(20, 10, 20 + fixedSize.Width(), 10 + fixedSize.Height()));
    ASSERT_TRUE(RestoreWndPosition(sizable.get(), HKEY_CURRENT_USER, kKey, L"Dialog", false));
    EXPECT_EQ(WindowRect(*sizable), CRect(20, 10, 420, 310));

    // What the user sees: the dialog's client area drawn at its restored size.
    const QImage picture = tresk::ui::GrabWindowImage(sizable->m_hWnd);
    // The picture is saved for a look by eye only when the variable is set; no check depends on
    // it.
    if (const char* folder = std::getenv("TRESK_TEST_PICTURES")) picture.save(QString(folder) + "/restored.png");
    CRect client;
    sizable->GetClientRect(&client);
    // The borders take a little of the 400 pixels, so the bound is lower than the window's width.
    EXPECT_GT(client.Width(), 380);
    EXPECT_EQ(picture.size(), QSize(client.Width(), client.Height()));
    // The dialogs go before TearDown destroys their parent.
    fixed->DestroyWindow();
    sizable->DestroyWindow();
}

TEST_F(PersistenWndTest, DialogWithoutValueIsCentredOnlyBelowAnEnabledParent) {
    const std::unique_ptr<CDialog> dialog = MakeDialog(false, &frame);
    ASSERT_TRUE(dialog);
    // A disabled parent is no reason to centre, so the dialog must stay at (0, 0).
    frame.EnableWindow(FALSE);
    int form = -1;
    EXPECT_FALSE(persistenWnd::RestoreWndPosition(dialog.get(), HKEY_CURRENT_USER, kKey, L"Missing", false, form));
    EXPECT_EQ(form, 0);
    EXPECT_EQ(WindowRect(*dialog).TopLeft(), CPoint(0, 0));

    frame.EnableWindow(TRUE);
    // The result is false although the dialog moves, because it tells whether a stored position
    // was used.
    EXPECT_FALSE(RestoreWndPosition(dialog.get(), HKEY_CURRENT_USER, kKey, L"Missing", false));
    const CRect rect = WindowRect(*dialog);
    const CRect parent = WindowRect(frame);
    EXPECT_EQ(rect.left + rect.Width() / 2, parent.left + parent.Width() / 2);
    EXPECT_EQ(rect.top + rect.Height() / 2, parent.top + parent.Height() / 2);
    dialog->DestroyWindow();
}

TEST_F(PersistenWndTest, KeptInTheParentWhenItWouldLieOutside) {
    const std::unique_ptr<CDialog> dialog = MakeDialog(true, &frame);
    ASSERT_TRUE(dialog);
    // The frame spans 20 to 320 across and 10 to 210 down, so this rectangle lies wholly outside.
    // The last argument of the restore asks to keep the dialog in its parent: the size of 200 by
    // 100 stays, but the centre moves to the frame's.
    Store(L"Dialog", L"top=400, bottom=500, left=500, right=700");
    ASSERT_TRUE(RestoreWndPosition(dialog.get(), HKEY_CURRENT_USER, kKey, L"Dialog", true));
    const CRect rect = WindowRect(*dialog);
    EXPECT_EQ(rect.Size(), CSize(200, 100));
    EXPECT_EQ(rect.left + 100, 20 + 150);
    EXPECT_EQ(rect.top + 50, 10 + 100);
    // Inside the parent it goes where it was.
    Store(L"Dialog", L"top=20, bottom=120, left=30, right=230");
    ASSERT_TRUE(RestoreWndPosition(dialog.get(), HKEY_CURRENT_USER, kKey, L"Dialog", true));
    EXPECT_EQ(WindowRect(*dialog), CRect(30, 20, 230, 120));
    dialog->DestroyWindow();
}

TEST_F(PersistenWndTest, TitleBarMustLieOnAScreen) {
    // A part of the title bar is enough, so a window reaching in from the upper left corner
    // passes. The others fail for lying wholly above the screen, far to the right of it, or having
    // no width.
    EXPECT_TRUE(persistenWnd::IsTitleBarVisible(nullptr, CRect(0, 0, 100, 100)));
    EXPECT_TRUE(persistenWnd::IsTitleBarVisible(nullptr, CRect(-50, -10, 50, 100)));
    EXPECT_FALSE(persistenWnd::IsTitleBarVisible(nullptr, CRect(0, -100, 100, -10)));
    EXPECT_FALSE(persistenWnd::IsTitleBarVisible(nullptr, CRect(5000, 0, 5100, 100)));
    EXPECT_FALSE(persistenWnd::IsTitleBarVisible(nullptr, CRect(10, 10, 10, 100)));
}

}  // namespace
