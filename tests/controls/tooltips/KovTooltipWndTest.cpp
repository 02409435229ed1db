// The rich tooltip as a user sees it: drawn offscreen for each kind of
// content and compared with reference pictures; fading, expanding and
// closing driven through the window layer's timers on a virtual clock, and
// key presses through its input.
#include <tresk/controls/tooltips/KovTooltipWnd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include <climits>
#include <cstdio>
#include <memory>

#include <tresk/platform/ui/controls/Static.h>
#include <tresk/platform/ui/controls/ToolTipCtrl.h>
#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/Hooks.h>
#include <tresk/platform/ui/window/MessageQueue.h>
#include <tresk/platform/ui/window/Timers.h>
#include <tresk/platform/ui/window/WindowFunctions.h>
#include <tresk/platform/ui/window/WindowMessages.h>
#include <tresk/platform/ui/window/WindowWidget.h>
#include <tresk/platform/ui/window/Wnd.h>

#include "support/RecordingLauncher.h"
#include "support/ReferencePictures.h"
#include "support/ScratchFolder.h"

namespace {

// A window that notes the closing notices of its tooltips.
class Owner : public CWnd {
public:
    // A closing tooltip tells its owner with this message and both parameters zero; other uses of
    // the message are not counted. The notice arrives through the queue, so tests call Dispatch
    // before they read the count.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == TTM_DELTOOLW && wParam == 0 && lParam == 0) ++notices;
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int notices = 0;
};

// Paints cells of 10 by 10 from the corner of the rectangle. The sum of the offsets picks the
// colour: (10, 0) gives 1 and blue, (10, 10) gives 2 and yellow. Sizes that are not multiples of
// 10 would spill over the edge; the 80 by 40 used here gives 8 by 4 whole cells.
void DrawChecker(CDC* dc, CRect* rect, int width, int height) {
    for (int y = 0; y < height; y += 10) {
        for (int x = 0; x < width; x += 10) {
            const CRect cell(rect->left + x, rect->top + y, rect->left + x + 10, rect->top + y + 10);
            dc->FillSolidRect(&cell, ((x + y) / 10) % 2 ? RGB(40, 90, 200) : RGB(250, 200, 40));
        }
    }
}

class TooltipTest : public testing::Test {
protected:
    void SetUp() override {
        QCursor::setPos(0, 0);
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_POPUP, CRect(100, 100, 500, 400), nullptr, 0));
        parent.ShowWindow(SW_SHOW);
    }
    // The plain assignment to nFlags drops the record's default flags, so a tooltip has just the
    // behaviour a test adds with |=. The anchor near the upper left corner of the screen fixes
    // where the tooltip and its tail go.
    KOVTOOLTIPINFO Info(const wchar_t* title, const wchar_t* text) {
        KOVTOOLTIPINFO info;
        info.strTitle = title;
        info.strText = text;
        info.ptAnchor = CPoint(20, 20);
        info.pOwner = &parent;
        info.nFlags = KOVTT_TOPMOST;
        return info;
    }
    void Dispatch() {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    }
    QImage Picture(const CKovTooltipWnd& tooltip) { return tresk::ui::GrabWindowImage(tooltip.m_hWnd); }
    static std::filesystem::path Reference(const char* name) {
        return tresk::testing::ReferencePictures("controls/tooltips") / (std::string(name) + ".png");
    }

    // The tooltips are locals of the tests and are destroyed before the fixture's members, so the
    // clock and the owner outlive them.
    tresk::ui::VirtualClock clock;
    Owner parent;
};

TEST_F(TooltipTest, DrawsEachKindOfContent) {
    tresk::testing::ScratchFolder folder;
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(QColor(30, 160, 60));
    const std::string imagePath = (folder.Native() / "content.png").string();
    ASSERT_TRUE(picture.save(QString::fromStdString(imagePath)));

    struct Case {
        const char* name;
        KOVTOOLTIPINFO info;
    };
    KOVTOOLTIPINFO textOnly = Info(L"", L"A short text that the tooltip shows at once.");
    // The bar splits the text: the part before it shows at once, the part after it once the
    // tooltip is expanded.
    KOVTOOLTIPINFO titled = Info(L"Pipe sizing", L"Shown at once|Shown when expanded");
    titled.nContentType = KOVTT_CONTENT_IMAGE;
    titled.strURL = CString(imagePath.c_str());
    KOVTOOLTIPINFO drawn = Info(L"Drawn", L"Drawn by the host|and more");
    drawn.nContentType = KOVTT_CONTENT_DRAWN;
    drawn.nContentWidth = 80;
    drawn.nContentHeight = 40;
    drawn.pDrawCallback = DrawChecker;
    drawn.nFlags |= KOVTT_GRADIENT | KOVTT_TAIL;
    KOVTOOLTIPINFO badKind = Info(L"Odd kind", L"Kind 9 shows no content|extended");
    // A kind without a drawing of its own, with one size far too large and the other negative,
    // must still give a tooltip of ordinary size that shows its text.
    badKind.nContentType = 9;
    badKind.nContentWidth = INT_MAX;
    badKind.nContentHeight = -5;
    KOVTOOLTIPINFO framed = Info(L"Framed", L"A three-dimensional frame");
    framed.nFlags |= KOVTT_FRAME_3D;
    const Case cases[] = {{"text_only", textOnly}, {"title_and_image", titled}, {"drawn_with_tail", drawn},
                          {"unknown_kind", badKind}, {"frame_3d", framed}};
    for (const Case& c : cases) {
        // A new tooltip for each case, destroyed at the end of the round, so no window or timer
        // carries over to the next picture.
        CKovTooltipWnd tooltip;
        ASSERT_TRUE(tooltip.Create(c.info, &parent)) << c.name;
        clock.Advance(200);  // faded in
        EXPECT_EQ(tooltip.GetOpacity(), 255);
        // Expanding comes before the picture so that the text after the bar is in it; Dispatch
        // then handles the messages this leaves in the queue.
        tooltip.Expand();
        Dispatch();
        EXPECT_TRUE(tresk::testing::MatchesReferencePicture(Picture(tooltip), Reference(c.name))) << c.name;
    }
}

TEST_F(TooltipTest, ShowsAnHtmlPageWhenExpanded) {
    tresk::testing::ScratchFolder folder;
    const std::filesystem::path page = folder.Native() / "page.html";
    {
        std::FILE* file = std::fopen(page.c_str(), "w");
        std::fputs("<html><body><h3>Heading</h3><p>A <b>bold</b> word.</p></body></html>", file);
        // The file has to be closed before the tooltip loads it, or the text could still sit in
        // the stream's buffer.
        std::fclose(file);
    }
    KOVTOOLTIPINFO info = Info(L"HTML", L"Text");
    info.nContentType = KOVTT_CONTENT_HTML;
    info.nContentWidth = 160;
    info.nContentHeight = 80;
    info.strURL = CString(page.c_str());
    CKovTooltipWnd tooltip;
    ASSERT_TRUE(tooltip.Create(info, &parent));
    clock.Advance(200);
    // The page belongs to the expanded state, so without this call the picture would lack it.
    tooltip.Expand();
    tooltip.UpdateWindow();
    Dispatch();
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(Picture(tooltip), Reference("html")));
}

TEST_F(TooltipTest, FadesInStepByStepAndOutIntoTheClosingNotice) {
    KOVTOOLTIPINFO info = Info(L"", L"Fading");
    info.nFlags |= KOVTT_FADE_IN | KOVTT_FADE_OUT;
    auto tooltip = std::make_unique<CKovTooltipWnd>();
    ASSERT_TRUE(tooltip->Create(info, &parent));
    QWidget* widget = tresk::ui::WidgetOfWindow(tooltip->m_hWnd);
    // Fading in starts at 5 and adds 50 a step: 55 after the first, and 5 + 5 * 50 = 255 after the
    // fifth, which the next 100 ms cover.
    EXPECT_EQ(tooltip->GetOpacity(), 5);
    clock.Advance(20);
    EXPECT_EQ(tooltip->GetOpacity(), 55);
    // Qt takes opacity as a fraction from 0 to 1, so 55 becomes about 0.216; the margin allows for
    // rounding on the way.
    EXPECT_NEAR(widget->windowOpacity(), 55 / 255.0, 0.01);
    clock.Advance(100);
    EXPECT_EQ(tooltip->GetOpacity(), 255);
    tooltip->Hide();
    clock.Advance(25);
    // Fading out takes the same steps downwards, 255 - 50 = 205, and the window is destroyed at
    // the end of them.
    EXPECT_EQ(tooltip->GetOpacity(), 205);
    clock.Advance(200);
    EXPECT_EQ(tooltip->m_hWnd, nullptr);
    // The window is already gone, but its notice still waits in the queue. Exactly one must come
    // out, since the owner may free the tooltip on it.
    Dispatch();
    EXPECT_EQ(parent.notices, 1);
}

TEST_F(TooltipTest, ASelfDeletingTooltipGoesWithItsWindow) {
    KOVTOOLTIPINFO info = Info(L"", L"Gone");
    info.nFlags |= KOVTT_AUTODELETE | KOVTT_CLOSE_LBUTTONDOWN;
    CKovTooltipWnd* tooltip = CKovTooltipWnd::Launch(info, &parent);
    ASSERT_NE(tooltip->m_hWnd, nullptr);
    // The handle is kept because the object deletes itself along with its window; after the press
    // the tooltip pointer must not be used again.
    const HWND window = tooltip->m_hWnd;
    clock.Advance(200);
    QWidget* widget = tresk::ui::WidgetOfWindow(window);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(8, 8), widget->mapToGlobal(QPointF(8, 8)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    // Two rounds are needed: the first handles what the press queued, the clock then runs the
    // closing, and the second delivers the notice to the owner.
    Dispatch();
    clock.Advance(100);
    Dispatch();
    EXPECT_FALSE(IsWindow(window));  // the sanitizers see the object freed once
    EXPECT_EQ(parent.notices, 1);
}

TEST_F(TooltipTest, ALinkOpensOnAReleaseInsideItOnlyForWebMailAndFileAddresses) {
    const struct {
        const wchar_t* url;
        bool opened;
    } cases[] = {
        {L"https://example.org/help?a=1&b=2", true},
        {L"mailto:help@example.org", true},
        {L"/usr/bin/xterm", false},
        {L"javascript:alert(1)", false},
    };
    for (const auto& c : cases) {
        // A fresh recorder for each address, so the number of requests is 0 or 1 and earlier cases
        // do not count.
        tresk::testing::RecordingLauncher launcher;
        KOVTOOLTIPINFO info = Info(L"", L"Click me");
        info.nContentType = KOVTT_CONTENT_LINK;
        info.strURL = c.url;
        info.nFlags |= KOVTT_CLOSE_LBUTTONUP;
        CKovTooltipWnd tooltip;
        ASSERT_TRUE(tooltip.Create(info, &parent));
        clock.Advance(200);
        QWidget* widget = tresk::ui::WidgetOfWindow(tooltip.m_hWnd);
        // A release alone is enough to follow the link; no press is sent before it.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(8, 8), widget->mapToGlobal(QPointF(8, 8)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
        ASSERT_EQ(launcher.Requests().size(), c.opened ? 1u : 0u) << c.url;
        if (c.opened) {
            EXPECT_EQ(launcher.Requests()[0].program, L"xdg-open");
            // The address is handed over whole as a single argument, so the & in its query does
            // not split it.
            EXPECT_EQ(launcher.Requests()[0].arguments, std::vector<std::wstring>{c.url});
        }
        // The link hides the tooltip whether or not it opened; flag 0x1 posts no close.
        EXPECT_EQ(tooltip.GetOpacity(), 255);
        // Without KOVTT_FADE_OUT a single timer step takes the window away.
        clock.Advance(25);
        EXPECT_EQ(tooltip.m_hWnd, nullptr) << c.url;
    }
}

TEST_F(TooltipTest, AMouseMoveBeyondTheToleranceClosesItOnceFullyShown) {
    // This must come before Create, because later cursor positions are measured from where the
    // cursor stood when the tooltip opened.
    QCursor::setPos(300, 300);
    KOVTOOLTIPINFO info = Info(L"", L"Moves");
    info.nFlags |= KOVTT_CLOSE_MOUSEMOVE | KOVTT_FADE_IN;
    CKovTooltipWnd tooltip;
    ASSERT_TRUE(tooltip.Create(info, &parent));
    tooltip.SetMouseMoveTolerance(3);
    clock.Advance(40);
    // A move far away while it still fades in keeps it.
    QWidget* widget = tresk::ui::WidgetOfWindow(tooltip.m_hWnd);
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 2), widget->mapToGlobal(QPointF(40, 2)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    // After 40 ms two steps have run, giving 5 + 2 * 50 = 105, so the tooltip is not yet fully
    // shown and ignores the move.
    EXPECT_LT(tooltip.GetOpacity(), 255);
    clock.Advance(100);
    EXPECT_EQ(tooltip.GetOpacity(), 255);
    // The offsets are 2 and 3, and the tolerance of 3 is still within bounds. At x 304 below, the
    // offset of 4 exceeds it.
    QCursor::setPos(302, 297);  // within the tolerance of where it opened
    clock.Advance(100);
    EXPECT_NE(tooltip.m_hWnd, nullptr);
    QCursor::setPos(304, 300);
    // The first advance lets the tooltip notice the distance, the second gives the closing its
    // step.
    clock.Advance(100);
    clock.Advance(25);
    EXPECT_EQ(tooltip.m_hWnd, nullptr);
}

TEST_F(TooltipTest, AHugeTextIsHeldToTheWorkArea) {
    CString huge;
    for (int i = 0; i < 4000; ++i) huge += L"word ";
    CKovTooltipWnd tooltip;
    // Both halves are 20,000 characters long, so the limit is tested for the expanded part as well
    // as for the part shown at once.
    ASSERT_TRUE(tooltip.Create(Info(L"Huge", huge + L"|" + huge), &parent));
    tooltip.Expand();
    CRect window;
    tooltip.GetWindowRect(&window);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(window.Height(), screen.height());
    // The width is held to half of the work area, with 20 pixels allowed on top for what surrounds
    // the text.
    EXPECT_LE(window.Width(), screen.width() / 2 + 20);
}

TEST_F(TooltipTest, ItIsDraggedByItsHeaderRow) {
    CKovTooltipWnd tooltip;
    ASSERT_TRUE(tooltip.Create(Info(L"Drag me", L"by the title"), &parent));
    clock.Advance(200);
    CRect before;
    tooltip.GetWindowRect(&before);
    QWidget* widget = tresk::ui::WidgetOfWindow(tooltip.m_hWnd);
    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        // The points are relative to the window and are mapped to the screen at each call, so an
        // event sent after the window has moved uses its new place.
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, QPointF(10, 12), Qt::LeftButton);
    send(QEvent::MouseMove, QPointF(30, 17), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPointF(30, 17), Qt::NoButton);
    CRect after;
    tooltip.GetWindowRect(&after);
    // The move from (10, 12) to (30, 17) is 20 across and 5 down, and the window must follow by
    // the same amount without changing size.
    EXPECT_EQ(after.TopLeft(), before.TopLeft() + CPoint(20, 5));
    EXPECT_EQ(after.Size(), before.Size());
}

TEST_F(TooltipTest, TheWindowIsCutToItsRoundedBodyAndTail) {
    KOVTOOLTIPINFO info = Info(L"Shape", L"Rounded with a tail");
    info.nFlags |= KOVTT_ROUND_CORNERS | KOVTT_TAIL;
    CKovTooltipWnd tooltip;
    ASSERT_TRUE(tooltip.Create(info, &parent));
    // The clock has not been advanced, so the shape must already be set when Create returns.
    const QRegion shape = tresk::ui::WidgetOfWindow(tooltip.m_hWnd)->mask();
    CRect window;
    tooltip.GetClientRect(&window);
    // Upper left of the work area: the tail on top, the body below it.
    EXPECT_FALSE(shape.contains(QPoint(0, 20)));               // a rounded corner
    EXPECT_TRUE(shape.contains(QPoint(window.Width() / 2, 30)));  // the body
    EXPECT_FALSE(shape.contains(QPoint(window.Width() - 2, 5)));  // beside the tail
    // The tail's near edge is a quarter of the way along the width less 20: a window 220 wide
    // gives 50, and the point tested is (52, 10), above the body that begins at y 20.
    const int a = (window.Width() - 20) / 4;
    EXPECT_TRUE(shape.contains(QPoint(a + 2, 10)));  // inside the tail
}

TEST_F(TooltipTest, WithoutFadeItIsOpaqueAfterOneStep) {
    CKovTooltipWnd tooltip;
    ASSERT_TRUE(tooltip.Create(Info(L"", L"No fade"), &parent));
    clock.Advance(20);
    // Without KOVTT_FADE_IN the first step goes straight to 255, where a fading tooltip would
    // stand at 55.
    EXPECT_EQ(tooltip.GetOpacity(), 255);
}

TEST_F(TooltipTest, ExpandsAfterItsDelayAndClosesAfterItsTimeout) {
    KOVTOOLTIPINFO info = Info(L"", L"now|later");
    info.nExpandDelay = 300;
    info.nCloseDelay = 1000;
    CKovTooltipWnd tooltip;
    ASSERT_TRUE(tooltip.Create(info, &parent));
    // The checks sit on either side of the 300 ms delay, at 250 and 350.
    clock.Advance(250);
    EXPECT_FALSE(tooltip.IsExpanded());
    clock.Advance(100);
    EXPECT_TRUE(tooltip.IsExpanded());
    // The total is now 1350 ms, past the close delay whether it is counted from the opening or
    // from the expansion.
    clock.Advance(1000);
    EXPECT_EQ(tooltip.m_hWnd, nullptr);
}

TEST_F(TooltipTest, AKeyPressClosesItAndAReleaseDoesNot) {
    KOVTOOLTIPINFO info = Info(L"", L"Keys");
    info.nFlags |= KOVTT_CLOSE_KEYPRESS;
    CKovTooltipWnd tooltip;
    ASSERT_TRUE(tooltip.Create(info, &parent));
    // The tooltip learns of keys through a keyboard hook that exists while it is open; the last
    // check makes sure closing removes it, since a hook left behind would refer to a dead tooltip.
    EXPECT_TRUE(tresk::ui::HasHooks(WH_KEYBOARD));
    // In a keyboard hook the top bit of lParam is set for a release. 0xC0000001 has it, while the
    // plain 1 used below is a press with a repeat count of one.
    tresk::ui::CallHooks(WH_KEYBOARD, HC_ACTION, 'A', static_cast<LPARAM>(0xC0000001u));  // release
    Dispatch();
    clock.Advance(100);
    EXPECT_NE(tooltip.m_hWnd, nullptr);
    tresk::ui::CallHooks(WH_KEYBOARD, HC_ACTION, 'A', 1);  // press
    Dispatch();
    clock.Advance(100);
    EXPECT_EQ(tooltip.m_hWnd, nullptr);
    EXPECT_FALSE(tresk::ui::HasHooks(WH_KEYBOARD));
}

TEST_F(TooltipTest, IconsAddedLaterKeepEarlierIconsImages) {
    KOVTOOLTIPINFO info = Info(L"Icons", L"A system icon, then another one");
    info.pSystemIcon = IDI_EXCLAMATION;
    // KOVTT_AUTODELETE is not set, so the object does not free itself and the unique_ptr can own
    // it.
    std::unique_ptr<CKovTooltipWnd> tooltip(CKovTooltipWnd::Launch(info, &parent));
    ASSERT_NE(tooltip->m_hWnd, nullptr);
    tooltip->SetLeftIconScaled(LoadIconW(nullptr, IDI_QUESTION), 16, 16);
    clock.Advance(200);
    ICON_DATA* first = nullptr;
    ICON_DATA* second = nullptr;
    CRect client;
    tooltip->GetClientRect(&client);
    ASSERT_TRUE(tooltip->GetIconAtPoint(CPoint(client.left + 8, client.top + 10), first));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->nImage, 0);
    ICON_DATA* found = nullptr;
    // Walks right from the edge of the first icon, 2 pixels below its top, until another icon
    // answers. A hit that is still the first icon is cleared, or the search would stop on it.
    for (int x = first->rcHit.right; x < client.right && !found; ++x) {
        if (tooltip->GetIconAtPoint(CPoint(x, first->rcHit.top + 2), found) && found == first) found = nullptr;
    }
    second = found;
    ASSERT_TRUE(second);
    // The second icon takes the next place in the image list; had it replaced the first image,
    // both would show the same picture.
    EXPECT_EQ(second->nImage, 1);
    Dispatch();
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(Picture(*tooltip), Reference("title_and_icons")));
}

TEST_F(TooltipTest, FailsWithoutAnyOwnerWindow) {
    // With no main window and a null parent there is nothing to own the tooltip. The owner named
    // in the record does not stand in for the parent, so Create fails and leaves no window.
    tresk::ui::SetMainWindow(nullptr);
    CKovTooltipWnd tooltip;
    EXPECT_FALSE(tooltip.Create(Info(L"", L"x"), nullptr));
    EXPECT_EQ(tooltip.m_hWnd, nullptr);
}

}  // namespace
