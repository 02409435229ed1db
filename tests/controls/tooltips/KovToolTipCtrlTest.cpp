// The tooltip control as a user meets it: tools on a window, the mouse moved
// over them through the window layer's input, the rich tooltip raised after
// the initial delay on the virtual clock, the host's notify handler, area
// tools, removing tools and the colours the tooltips take.
#include <tresk/controls/tooltips/ControlTooltipContentMaker.h>
#include <tresk/controls/tooltips/KovToolTipCtrl.h>
#include <tresk/controls/tooltips/KovTooltipWnd.h>
#include <tresk/controls/tooltips/ToolTipCtrlSub.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <tresk/platform/ui/controls/Static.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/Input.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/Timers.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowWidget.h>
#include <tresk/platform/ui/window/Wnd.h>

#include "support/ReferencePictures.h"

namespace {

// Hovers over two child windows and an area of a host window, then checks which tooltip the
// control raises and when. The fixture owns the virtual clock, the host, its children and the
// control. A tool has to be added before the mouse move, the move arms the control, and advancing
// the clock past the initial delay raises the tooltip. Notices that a closing tooltip leaves in
// the message queue take effect only after Dispatch. The last two tests need no fixture and check
// plain records and the simpler control class.
constexpr UINT kNotifyMessage = WM_USER + 300;

// A dialog-like window whose notify handler answers as the test says.
class HostWindow : public CWnd {
public:
    // The control passes the address of its tooltip record in wParam, and the handler fills that
    // record in place. The return value then decides: with 0 no tooltip appears, with 1 the texts
    // written here are shown. The request is counted even when it is refused.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kNotifyMessage) {
            ++asked;
            auto* info = reinterpret_cast<KOVTOOLTIPINFOEX*>(wParam);
            info->strTitle = title;
            info->strText = text;
            return answer;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    CString title = L"Title";
    CString text = L"Text";
    LRESULT answer = 1;
    int asked = 0;
};

class ToolTipCtrlTest : public testing::Test {
protected:
    void SetUp() override {
        // The cursor is parked outside the host, which starts at (100, 100), so no tool lies under
        // it before a test moves it.
        QCursor::setPos(0, 0);
        ASSERT_TRUE(host.CreateEx(0, nullptr, L"", WS_POPUP, CRect(100, 100, 500, 400), nullptr, 0));
        host.ShowWindow(SW_SHOW);
        for (int i = 0; i < 2; ++i) {
            auto& child = children[i];
            // The two tools are 100 by 40 and lie side by side: x 20 to 120 for the first, 140 to
            // 240 for the second. The area tool used further down starts at x 300 and so overlaps
            // neither.
            ASSERT_TRUE(child.Create(L"STATIC", L"tool", WS_CHILD | WS_VISIBLE, CRect(20 + 120 * i, 20, 120 + 120 * i, 60),
                                     &host, 10 + i));
        }
        ASSERT_TRUE(control.Create(&host, 0));
        // Tests that advance the clock by 400 pass this delay with room to spare; the first test
        // also stops at exactly 300.
        control.SetDelayTime(TTDT_INITIAL, 300);
    }
    void Dispatch() {
        // Empties the queue without waiting for more, so a test goes on as soon as nothing is
        // pending.
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    // Moves the mouse to (x, y) of the window's client area.
    void Hover(CWnd& window, int x, int y) {
        // The real cursor and the event must agree on the position, because the tooltip's place is
        // checked against GetCursorPos while the widget gets its point from the event. The event
        // is sent, not posted, so its handlers have run when Hover returns.
        POINT screen{x, y};
        window.ClientToScreen(&screen);
        QCursor::setPos(screen.x, screen.y);
        QWidget* widget = tresk::ui::WidgetOfWindow(window.m_hWnd);
        QMouseEvent event(QEvent::MouseMove, QPointF(x, y), QPointF(screen.x, screen.y), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    bool TooltipShown() const {
        // Both the object and its window are required, since the object can outlive a window that
        // has been closed.
        return control.GetCurrentTooltip() && control.GetCurrentTooltip()->GetSafeHwnd() != nullptr;
    }
    KOVTOOLTIPINFOEX Described(bool notify) {
        KOVTOOLTIPINFOEX info;
        // Without a notify window a null pointer is passed, and the record then carries no notify
        // message even though one is given here.
        kovToolTipCtrl::initialiseStandardKovToolTipInfoEx(&info, &host, notify ? &host : nullptr, kNotifyMessage,
                                                           false, false);
        info.strTitle = L"Title";
        info.strText = L"Text";
        return info;
    }

    // Declared first and so destroyed last: the control goes before the children and the host it
    // refers to, and the clock outlasts them.
    tresk::ui::VirtualClock clock;
    HostWindow host;
    CWnd children[2];
    kovToolTipCtrl control;
};

TEST_F(ToolTipCtrlTest, APlainTextGivesThePlainTipAndALineFeedTheRichTooltip) {
    ASSERT_TRUE(control.AddWindowTool(&children[0], L"plain tip"));
    ASSERT_TRUE(control.AddWindowTool(&children[1], L"Rich tooltip\nwith two lines"));
    // The line feed in the text makes the choice. Without one the text becomes the widget's own
    // tip; with one the widget's tip stays empty and the control raises its own window.
    EXPECT_EQ(tresk::ui::WidgetOfWindow(children[0].m_hWnd)->toolTip(), QString("plain tip"));
    EXPECT_TRUE(tresk::ui::WidgetOfWindow(children[1].m_hWnd)->toolTip().isEmpty());

    Hover(children[0], 50, 20);
    clock.Advance(400);
    // Past the delay there is still no rich tooltip, because the plain tip is left to the widget.
    EXPECT_EQ(control.GetCurrentTooltip(), nullptr);

    Hover(children[1], 30, 10);
    EXPECT_FALSE(TooltipShown());  // armed, waiting for the initial delay
    clock.Advance(300);
    ASSERT_TRUE(TooltipShown());
    clock.Advance(200);
    // Below and to the right of the cursor by a third of its width and two
    // thirds of its height.
    POINT cursor;
    GetCursorPos(&cursor);
    CRect window;
    control.GetCurrentTooltip()->GetWindowRect(&window);
    // In whole numbers the offset is 32 / 3 = 10 to the right and 64 / 3 = 21 down, for a cursor
    // of 32 by 32.
    EXPECT_EQ(window.TopLeft(), CPoint(cursor.x + 32 / 3, cursor.y + 2 * 32 / 3));
    Dispatch();
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
        tresk::ui::GrabWindowImage(control.GetCurrentTooltip()->m_hWnd),
        tresk::testing::ReferencePictures("controls/tooltips") / "raised_by_control.png"));
}

TEST_F(ToolTipCtrlTest, TheNotifyHandlerDecidesAndSameTextsDoNotRaiseAgain) {
    KOVTOOLTIPINFOEX info = Described(true);
    ASSERT_TRUE(control.AddWindowToolEx(&children[0], info));
    control.SetControlHasMultipleTooltips(true);

    host.answer = 0;
    Hover(children[0], 10, 10);
    clock.Advance(400);
    // A refusal still costs one request, which the total at the end includes.
    EXPECT_EQ(host.asked, 1);
    EXPECT_EQ(control.GetCurrentTooltip(), nullptr);

    host.answer = 1;
    Hover(children[0], 12, 10);
    clock.Advance(400);
    ASSERT_TRUE(TooltipShown());
    CKovTooltipWnd* first = control.GetCurrentTooltip();

    Hover(children[0], 14, 10);  // the same texts again
    // The clock stands still here: the check is that the move itself neither replaces nor drops
    // the tooltip.
    EXPECT_EQ(control.GetCurrentTooltip(), first);

    host.text = L"Other text";  // with multiple tooltips, new texts raise a new one
    Hover(children[0], 16, 10);
    clock.Advance(400);
    EXPECT_TRUE(TooltipShown());
    EXPECT_NE(control.GetCurrentTooltip(), nullptr);
    // One request for each of the four moves: refused, raised, same texts, other texts. The
    // control has to ask even when the texts turn out unchanged, as it cannot compare them
    // otherwise.
    EXPECT_EQ(host.asked, 4);
}

TEST_F(ToolTipCtrlTest, AfterTheTooltipClosedTheSameToolRaisesItAgain) {
    ASSERT_TRUE(control.AddWindowTool(&children[0], L"Title\ntext"));
    Hover(children[0], 10, 10);
    clock.Advance(400);
    ASSERT_TRUE(TooltipShown());
    // Hide only begins the closing. The clock has to run for the window to go, and the queue has
    // to be emptied before the control lets go of its pointer.
    control.GetCurrentTooltip()->Hide();
    clock.Advance(100);
    Dispatch();  // the closing notice frees the tooltip
    EXPECT_EQ(control.GetCurrentTooltip(), nullptr);
    // With -1 no tool is current, so the next move over the same window counts as entering it
    // anew.
    EXPECT_EQ(control.GetCurrentTool(), -1);

    Hover(children[0], 11, 10);
    clock.Advance(400);
    EXPECT_TRUE(TooltipShown());
}

TEST_F(ToolTipCtrlTest, AreaToolsShowWhenTheCursorIsInTheirRectangle) {
    // The rectangle is in the host's client coordinates, the same ones Hover takes, so (310, 110)
    // falls inside it.
    RECT area{300, 100, 380, 160};
    ASSERT_TRUE(control.AddRectTool(&area, L"Area\ntip"));
    Hover(host, 310, 110);
    clock.Advance(400);
    EXPECT_TRUE(TooltipShown());

    RECT moved{0, 200, 50, 250};
    // An area tool is found by its text; an unknown text changes nothing and gives false.
    EXPECT_FALSE(control.SetRect(L"no such text", &moved));
    EXPECT_TRUE(control.SetRect(L"Area\ntip", &moved));
}

TEST_F(ToolTipCtrlTest, RemovingAWindowToolRemovesItFromTheControlAndTheList) {
    ASSERT_TRUE(control.AddWindowTool(&children[0], L"Title\ntext"));
    ASSERT_EQ(control.GetToolCount(), 1);
    control.SubWindowTool(&children[0]);
    EXPECT_EQ(control.GetToolCount(), 0);
    Hover(children[0], 10, 10);
    clock.Advance(400);
    EXPECT_EQ(control.GetCurrentTooltip(), nullptr);
    // Once removed, the window is unknown to the control, so a new text for it is refused.
    EXPECT_FALSE(control.SetWindowToolText(&children[0], L"x", nullptr));
}

TEST_F(ToolTipCtrlTest, TooltipsTakeTheColoursGiven) {
    control.SetTooltipColors(sTooltipColors{RGB(200, 230, 255), RGB(0, 0, 128), RGB(128, 0, 0), RGB(0, 64, 0),
                                            RGB(255, 255, 255)});
    ASSERT_TRUE(control.AddWindowTool(&children[0], L"Coloured\ntooltip"));
    Hover(children[0], 10, 10);
    clock.Advance(400);
    ASSERT_TRUE(TooltipShown());
    Dispatch();
    const QImage picture = tresk::ui::GrabWindowImage(control.GetCurrentTooltip()->m_hWnd);
    // The sampled point, 4 pixels in from the right edge at half height, shows bare background,
    // which is the first of the five colours.
    EXPECT_EQ(QColor(picture.pixel(picture.width() - 4, picture.height() / 2)), QColor(200, 230, 255));
}

TEST(ToolTipRecords, StandardDescriptionsAndContentMakers) {
    KOVTOOLTIPINFOEX info;
    kovToolTipCtrl::initialiseStandardKovToolTipInfoEx(&info, nullptr, nullptr, 5, true, true);
    // A null parent leaves the record as it was constructed.
    EXPECT_EQ(info.nFlags, KOVTOOLTIPINFO().nFlags);  // nothing without a parent
    CWnd parent;
    kovToolTipCtrl::initialiseStandardKovToolTipInfoEx(&info, &parent, nullptr, 5, true, true);
    // With both switches true the flags gain 0x2000 and 0x40000 over the 0x1040 that remains when
    // both are false.
    EXPECT_EQ(info.nFlags, 0x3040u | 0x40000u);
    EXPECT_EQ(info.nContentType, KOVTT_CONTENT_IMAGE);
    EXPECT_EQ(info.nExpandDelay, 1u);
    EXPECT_EQ(info.nNotifyMsg, 0u);
    kovToolTipCtrl::initialiseStandardKovToolTipInfoEx(&info, &parent, nullptr, 5, false, false);
    // The same record is used again, so this also shows that the flags are assigned afresh and
    // earlier bits do not linger.
    EXPECT_EQ(info.nFlags, 0x1040u);

    const ControlTooltipContentMaker single(7, [] { return CString(L"one"); });
    EXPECT_EQ(single.controlId, 7);
    EXPECT_EQ(single.controlIds, std::vector<int>{7});
    EXPECT_FALSE(single.secondMaker);
    const ControlTooltipContentMaker many(std::vector<int>{3, 4, 5}, [] { return CString(L"a"); },
                                          [] { return CString(L"b"); });
    // When a list of ids is given, its first entry also serves as the single id.
    EXPECT_EQ(many.controlId, 3);
    EXPECT_EQ(many.controlIds.size(), 3u);
    EXPECT_EQ(many.secondMaker(), CString(L"b"));
}

TEST(ToolTipCtrlSub, RegistersAndRemovesWindowAndAreaTools) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    CWnd child;
    ASSERT_TRUE(child.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &parent, 5));
    CToolTipCtrlSub control;
    ASSERT_TRUE(control.Create(&parent));
    EXPECT_TRUE(control.AddWindowTool(&child, L"window tip"));
    RECT area{60, 0, 100, 20};
    EXPECT_TRUE(control.AddRectTool(&parent, L"area tip", &area, 9));
    EXPECT_EQ(control.GetToolCount(), 2);
    CString text;
    control.GetText(text, &parent, 9);
    // An area tool is addressed by its window together with its id, here the parent and 9.
    EXPECT_EQ(text, CString(L"area tip"));
    control.SubWindowTool(&child);
    EXPECT_EQ(control.GetToolCount(), 1);
}

}  // namespace
