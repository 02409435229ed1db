// CClrEdit as its parent meets it: the colour messages a parent passes back
// to the edit set the context's colours and answer the shared brush once a
// colour was set, and are left to the parent before.
#include <tresk/controls/lists/ClrEdit.h>

#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/DrawingTools.h>
#include <tresk/platform/ui/gdi/Image.h>

#include "ListTestWindow.h"

namespace {

class ClrEditTest : public tresk::testing::ListTestWindow {
protected:
    void SetUp() override { Open(200, 60); }
    // What the parent answers for the edit's colour message, and the
    // context's colours afterwards.
    struct Answer {
        LRESULT brush;
        COLORREF text;
        COLORREF background;
    };
    Answer AskColors(CWnd& edit, UINT message) {
        CClientDC dc(&parent);
        dc.SetTextColor(RGB(1, 1, 1));
        dc.SetBkColor(RGB(2, 2, 2));
        const LRESULT brush = parent.SendMessage(message, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                                 reinterpret_cast<LPARAM>(edit.m_hWnd));
        return Answer{brush, GetTextColor(dc), GetBkColor(dc)};
    }
};

TEST_F(ClrEditTest, ColourMessagesAreAnsweredOnlyOnceAColourIsSet) {
    CClrEdit first;
    CClrEdit second;
    Add(first, L"Edit", WS_BORDER, CRect(10, 10, 90, 30), 600);
    Add(second, L"Edit", WS_BORDER, CRect(100, 10, 190, 30), 601);

    const Answer before = AskColors(first, WM_CTLCOLOREDIT);
    EXPECT_EQ(before.brush, 0);
    EXPECT_EQ(before.text, RGB(1, 1, 1));

    first.SetForegroundColor(RGB(200, 0, 0));
    const Answer textOnly = AskColors(first, WM_CTLCOLOREDIT);
    EXPECT_EQ(textOnly.text, RGB(200, 0, 0));
    EXPECT_EQ(textOnly.background, RGB(255, 255, 255));

    second.SetColor(RGB(0, 0, 90), RGB(250, 250, 200), 0);
    const Answer both = AskColors(second, WM_CTLCOLORSTATIC);
    EXPECT_NE(both.brush, 0);
    EXPECT_EQ(both.text, RGB(0, 0, 90));
    EXPECT_EQ(both.background, RGB(250, 250, 200));
    // The brush paints the background colour.
    CImage canvas;
    ASSERT_TRUE(canvas.Create(4, 4, 24));
    const RECT all{0, 0, 4, 4};
    FillRect(canvas.GetDC(), &all, reinterpret_cast<HBRUSH>(both.brush));
    canvas.ReleaseDC();
    const auto* pixel = static_cast<const BYTE*>(canvas.GetBits());
    EXPECT_EQ(RGB(pixel[2], pixel[1], pixel[0]), RGB(250, 250, 200));
    // The brush is shared: the first edit answers the second's background brush.
    EXPECT_EQ(AskColors(first, WM_CTLCOLOREDIT).brush, both.brush);
    EXPECT_EQ(AskColors(first, WM_CTLCOLORBTN).brush, 0) << "other messages stay the parent's";
}

}  // namespace
