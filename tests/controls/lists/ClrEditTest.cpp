// CClrEdit as its parent meets it: the colour messages a parent passes back
// to the edit set the context's colours and answer the shared brush once a
// colour was set, and are left to the parent before; in a dialog its colours
// show on the screen, for a writable and for a read-only edit.
#include <tresk/controls/lists/ClrEdit.h>

#include <algorithm>
#include <map>

#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/DrawingTools.h>
#include <tresk/platform/ui/gdi/Image.h>
#include <tresk/platform/ui/dialogs/Dialog.h>

#include "ListTestWindow.h"
#include "support/DialogTemplates.h"
#include "support/ReferencePictures.h"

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

constexpr UINT kColouredEditsDialog = 4310;
constexpr int kWritableEdit = 1001;
constexpr int kReadOnlyEdit = 1002;

tresk::ui::DialogTemplate ColouredEditsTemplate() {
    auto dialog = tresk::testing::PopupTemplate(L"Temperaturen", 140, 50);
    dialog.items = {
        tresk::ui::ControlItem(tresk::testing::kEditAtom, L"Vorlauf 70", kWritableEdit, WS_TABSTOP | WS_BORDER, 7, 7,
                               126, 14),
        tresk::ui::ControlItem(tresk::testing::kEditAtom, L"R\u00FCcklauf 50", kReadOnlyEdit,
                               WS_TABSTOP | WS_BORDER | ES_READONLY, 7, 28, 126, 14),
    };
    return dialog;
}

// A host dialog that subclasses its two edits.
class ColouredEditsDialog : public CDialog {
public:
    ColouredEditsDialog() : CDialog(kColouredEditsDialog) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        writable.SubclassDlgItem(kWritableEdit, this);
        readOnly.SubclassDlgItem(kReadOnlyEdit, this);
        return TRUE;
    }
    CClrEdit writable;
    CClrEdit readOnly;
};

// The most frequent colour of a rectangle of the picture (the background)
// and its darkest pixel (the text).
struct EditColours {
    COLORREF background;
    QRgb darkest;
};
EditColours ColoursIn(const QImage& picture, const CRect& rect) {
    std::map<QRgb, int> counts;
    QRgb darkest = qRgb(255, 255, 255);
    for (int y = rect.top; y < rect.bottom; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            ++counts[pixel];
            if (qGray(pixel) < qGray(darkest)) darkest = pixel;
        }
    }
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return EditColours{tresk::testing::ColorOf(most->first), darkest};
}

TEST(ClrEditInADialog, ShowsItsTextAndBackgroundColoursWritableAndReadOnly) {
    tresk::testing::RegisteredTemplates templates{{kColouredEditsDialog, ColouredEditsTemplate()}};
    ColouredEditsDialog dialog;
    ASSERT_TRUE(dialog.Create(kColouredEditsDialog));
    dialog.ShowWindow(SW_SHOW);
    // The inside of each edit, a few pixels within its frame.
    const auto inside = [&dialog](const CClrEdit& edit) {
        CRect rect;
        edit.GetWindowRect(&rect);
        dialog.ScreenToClient(&rect);
        rect.DeflateRect(3, 3);
        return rect;
    };
    const COLORREF plain = ColoursIn(tresk::ui::GrabWindowImage(dialog.m_hWnd), inside(dialog.writable)).background;

    constexpr COLORREF kBackground = RGB(255, 250, 205);
    dialog.writable.SetColor(RGB(170, 0, 0), kBackground, 0);
    dialog.readOnly.SetColor(RGB(0, 0, 170), kBackground, 0);
    // The focused edit's text is selected; the caret alone shows its colours.
    dialog.writable.SetSel(0, 0);
    const QImage picture = tresk::ui::GrabWindowImage(dialog.m_hWnd);
    EXPECT_TRUE(tresk::testing::MatchesReferencePicture(
        picture, tresk::testing::ReferencePictures("controls/lists") / "coloured-edits.png"));
    ASSERT_NE(plain, kBackground);
    const EditColours writable = ColoursIn(picture, inside(dialog.writable));
    EXPECT_EQ(writable.background, kBackground);
    EXPECT_GT(qRed(writable.darkest), 2 * qBlue(writable.darkest) + 40) << "red text";
    EXPECT_GT(qRed(writable.darkest), 2 * qGreen(writable.darkest) + 40) << "red text";
    // The read-only edit asks with WM_CTLCOLORSTATIC, which CClrEdit answers too.
    const EditColours readOnly = ColoursIn(picture, inside(dialog.readOnly));
    EXPECT_EQ(readOnly.background, kBackground);
    EXPECT_GT(qBlue(readOnly.darkest), 2 * qRed(readOnly.darkest) + 40) << "blue text";
    EXPECT_GT(qBlue(readOnly.darkest), 2 * qGreen(readOnly.darkest) + 40) << "blue text";
    dialog.DestroyWindow();
}

}  // namespace
