// Control colours as a parent meets them: each kind of control asks with
// its own WM_CTLCOLOR... message when it paints, and what the parent answers
// shows on the screen; a parent that does not answer leaves the system's
// colours.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>

#include <string>

#include <tresk/platform/ui/controls/ComboBox.h>
#include <tresk/platform/ui/controls/ControlMessages.h>
#include <tresk/platform/ui/controls/ListBox.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/DrawingTools.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/MessageMap.h>
#include <tresk/platform/ui/window/WindowWidget.h>
#include <tresk/platform/ui/window/Wnd.h>

#include "support/ReferencePictures.h"

namespace {

// QRgb keeps red in the higher byte and COLORREF in the lowest, so the channels are taken apart
// and put together again; alpha is lost.
COLORREF ColorOf(QRgb pixel) { return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)); }

// Records what each control asked and answers for one of them.
class ColoringParent : public CWnd {
public:
    // While this is null no control matches, and each request goes to the default processing.
    HWND answered = nullptr;
    COLORREF background = 0;
    COLORREF text = 0;
    std::vector<std::pair<HWND, UINT>> asked;

protected:
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
        // Noted before deciding on an answer, so requests left to the default are counted too.
        asked.emplace_back(pWnd ? pWnd->m_hWnd : nullptr, nCtlColor);
        if (!pWnd || pWnd->m_hWnd != answered) return CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
        // The brush is made once, at the first answer, from the background set at that time. A
        // test must therefore set `background` before the first paint that is answered.
        if (!brush.GetSafeHandle()) brush.CreateSolidBrush(background);
        // These two colour the text and the cells behind it; the returned brush fills the rest of
        // the control.
        pDC->SetTextColor(text);
        pDC->SetBkColor(background);
        return brush;
    }
    DECLARE_MESSAGE_MAP()

private:
    // Kept as a member because the control still paints with the handle after the handler has
    // returned.
    CBrush brush;
};

BEGIN_MESSAGE_MAP(ColoringParent, CWnd)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

class ControlColorsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP, CRect(40, 40, 240, 140), nullptr, 0));
        parent.ShowWindow(SW_SHOW);
    }
    HWND Add(const wchar_t* className, const wchar_t* text, DWORD style, const CRect& rect) {
        // For a child window the menu argument carries the control ID. It is 500 for each control,
        // so tests tell controls apart by handle. The rectangle's corners are turned into a
        // position and a size, in the parent's client coordinates.
        return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top, rect.Width(),
                               rect.Height(), parent.m_hWnd, reinterpret_cast<HMENU>(UINT_PTR{500}), nullptr, nullptr);
    }
    // Taking the picture makes the controls paint, and painting is what makes them ask. Some tests
    // call this for that effect alone and drop the image.
    QImage Picture() const { return tresk::ui::GrabWindowImage(parent.m_hWnd); }
    // The kinds a control asked with, in order.
    std::vector<UINT> AskedBy(HWND control) const {
        std::vector<UINT> kinds;
        for (const auto& [window, kind] : parent.asked) {
            if (window == control) kinds.push_back(kind);
        }
        return kinds;
    }

    ColoringParent parent;
};

// One row of the table: how to create the control, whether to disable it afterwards, and the kind
// it must ask with.
struct KindCase {
    const char* name;
    const wchar_t* className;
    DWORD style;
    bool disabled;
    UINT kind;
};

class ControlColorKindTest : public ControlColorsTest, public testing::WithParamInterface<KindCase> {};

// The kind follows the state as well as the class: an edit asks as a static once it is read-only
// or disabled, and of the buttons only the push button asks as a button. Names become part of the
// test name, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Controls, ControlColorKindTest,
    testing::Values(KindCase{"WritableEdit", L"Edit", WS_BORDER, false, CTLCOLOR_EDIT},
                    KindCase{"ReadOnlyEdit", L"Edit", WS_BORDER | ES_READONLY, false, CTLCOLOR_STATIC},
                    KindCase{"DisabledEdit", L"Edit", WS_BORDER, true, CTLCOLOR_STATIC},
                    KindCase{"MultiLineEdit", L"Edit", WS_BORDER | ES_MULTILINE, false, CTLCOLOR_EDIT},
                    KindCase{"Static", L"Static", SS_LEFT, false, CTLCOLOR_STATIC},
                    KindCase{"PushButton", L"Button", BS_PUSHBUTTON, false, CTLCOLOR_BTN},
                    KindCase{"CheckBox", L"Button", BS_AUTOCHECKBOX, false, CTLCOLOR_STATIC},
                    KindCase{"GroupBox", L"Button", BS_GROUPBOX, false, CTLCOLOR_STATIC},
                    KindCase{"ListBox", L"ListBox", WS_BORDER, false, CTLCOLOR_LISTBOX}),
    [](const testing::TestParamInfo<KindCase>& param) { return std::string(param.param.name); });

TEST_P(ControlColorKindTest, AsksItsParentWithTheMessageOfItsKindWhenItPaints) {
    const KindCase& c = GetParam();
    const HWND control = Add(c.className, L"Text", c.style, CRect(10, 10, 150, 60));
    ASSERT_NE(control, nullptr);
    if (c.disabled) EnableWindow(control, FALSE);
    // Drops requests made before the control was in its final state, such as an edit asking while
    // still enabled.
    parent.asked.clear();
    Picture();
    const std::vector<UINT> kinds = AskedBy(control);
    // Without this check a control that never asked would pass, as the loop below would have
    // nothing to compare.
    ASSERT_FALSE(kinds.empty());
    for (const UINT kind : kinds) EXPECT_EQ(kind, c.kind);
}

TEST_F(ControlColorsTest, OwnerDrawnButtonsAndFramesDrawTheirOwnColours) {
    // The list is not cleared here, so a request at creation would fail the test just like one
    // during painting.
    const HWND owner = Add(L"Button", L"", BS_OWNERDRAW, CRect(10, 10, 60, 30));
    const HWND frame = Add(L"Static", L"", SS_BLACKFRAME, CRect(70, 10, 120, 30));
    Picture();
    EXPECT_TRUE(AskedBy(owner).empty());
    EXPECT_TRUE(AskedBy(frame).empty());
}

TEST_F(ControlColorsTest, TheParentsAnswerColoursAListBoxAndNoAnswerKeepsTheSystemsColours) {
    CListBox list;
    ASSERT_TRUE(list.SubclassWindow(Add(L"ListBox", L"", WS_BORDER, CRect(10, 10, 190, 90))));
    for (const wchar_t* text : {L"Kessel", L"Speicher", L"Pumpe"}) list.AddString(text);
    // A point below the three items, inside the frame.
    const CPoint empty(100, 84);
    const QImage plain = Picture();
    // Read from the screen instead of written down, because the system's colour depends on the
    // platform.
    const COLORREF systemBackground = ColorOf(plain.pixel(empty.x, empty.y));

    // All three are set before the next picture, since the first answer fixes the brush.
    parent.answered = list.m_hWnd;
    parent.background = RGB(200, 230, 255);
    parent.text = RGB(0, 120, 0);
    const QImage colored = Picture();
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
        colored, tresk::testing::ReferencePictures("platform/ui/window") / "coloured-list-box.png"));
    EXPECT_EQ(ColorOf(colored.pixel(empty.x, empty.y)), RGB(200, 230, 255));
    // The darkest pixel of the first item is its text, in the parent's green.
    QRgb darkest = qRgb(255, 255, 255);
    // Rows 12 to 25 and columns 14 to 119 lie within the first item, just inside the list's corner
    // at (10, 10).
    for (int y = 12; y < 26; ++y) {
        for (int x = 14; x < 120; ++x) {
            if (qGray(colored.pixel(x, y)) < qGray(darkest)) darkest = colored.pixel(x, y);
        }
    }
    // Pure text colour (0, 120, 0) gives 120 > 20. The bare background (200, 230, 255) would need
    // 230 > 420 and black text 0 > 20, so both fail; the factor leaves room for smoothed edges.
    EXPECT_GT(qGreen(darkest), 2 * qRed(darkest) + 20);
    EXPECT_GT(qGreen(darkest), 2 * qBlue(darkest) + 20);

    // The brush still exists, but no handle matches any more, so the handler takes the default
    // path again.
    parent.answered = nullptr;
    EXPECT_EQ(ColorOf(Picture().pixel(empty.x, empty.y)), systemBackground) << "the system's colours come back";
}

TEST_F(ControlColorsTest, AComboBoxsDroppedListAsksThroughTheBoxAndShowsTheAnswer) {
    CComboBox combo;
    // The height of 140 covers the dropped list as well as the closed box.
    ASSERT_TRUE(combo.SubclassWindow(Add(L"ComboBox", L"", CBS_DROPDOWNLIST, CRect(10, 10, 150, 150))));
    for (const wchar_t* text : {L"DN 15", L"DN 20"}) combo.AddString(text);
    parent.answered = combo.m_hWnd;
    parent.background = RGB(255, 235, 205);
    parent.text = RGB(0, 0, 150);
    // Filling the box may already have made it ask; clearing lets the check below count only the
    // drop.
    parent.asked.clear();
    combo.ShowDropDown(TRUE);
    // The request is noted under the box's own handle, although it is the list that needs the
    // colours.
    EXPECT_EQ(AskedBy(combo.m_hWnd), std::vector<UINT>{CTLCOLOR_LISTBOX}) << "asked once as the list shows";
    auto* widget = dynamic_cast<QComboBox*>(tresk::ui::WidgetOfWindow(combo.m_hWnd));
    ASSERT_NE(widget, nullptr);
    // Grabbed while the list is still open. The image holds the list's viewport alone, so its
    // coordinates start at the list's corner and not at the parent's.
    const QImage list = widget->view()->viewport()->grab().toImage();
    combo.ShowDropDown(FALSE);
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
        list, tresk::testing::ReferencePictures("platform/ui/window") / "coloured-dropped-list.png"));
    // A point near the lower right corner, clear of the short texts at the left, shows the plain
    // background.
    EXPECT_EQ(ColorOf(list.pixel(list.width() - 3, list.height() - 2)), RGB(255, 235, 205));
}

}  // namespace
