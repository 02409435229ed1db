// Fonts and device contexts: the faces behind the interface's font names,
// text measurement, DrawText's fitted rectangles, texts drawn by TextOut,
// the paint cycle and window pictures.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <climits>
#include <filesystem>
#include <ostream>

#include <tresk/platform/ui/gdi/DC.h>
#include <tresk/platform/ui/gdi/GdiObjects.h>
#include <tresk/platform/ui/window/MessageMap.h>
#include <tresk/platform/ui/gdi/WindowImage.h>
#include <tresk/platform/ui/window/Wnd.h>

#include "support/Canvas.h"
#include "support/ParameterNames.h"

namespace {

// Creates fonts and device contexts and compares what they measure and draw with fixed numbers and
// with Qt's own results. Measuring needs only a memory context, drawn text is compared on a
// canvas, and the paint cycle runs through a window that paints itself when its picture is taken.
// MakeFont fills the caller's font and returns its address, so the call can stand inside
// SelectObject. The font belongs to the caller and has to outlive its selection.
CFont* MakeFont(CFont& font, const wchar_t* face, int height, int weight = FW_NORMAL) {
    font.CreateFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face);
    return &font;
}

struct FaceCase {
    const wchar_t* face;
    const char* family;
};

// GoogleTest finds this overload by the argument's type and uses it in messages; otherwise it
// would print the bytes of the struct.
void PrintTo(const FaceCase& faceCase, std::ostream* out) { *out << QString::fromWCharArray(faceCase.face).toStdString(); }

class FontFaces : public testing::TestWithParam<FaceCase> {};

TEST_P(FontFaces, MapToMetricCompatibleFamilies) {
    CFont font;
    MakeFont(font, GetParam().face, -13);
    // A negative height asks for the character height without internal leading, so -13 must become
    // a Qt pixel size of 13.
    const QFontInfo info(tresk::ui::QtFontOf(font));
    EXPECT_EQ(info.family().toStdString(), GetParam().family);
    EXPECT_EQ(info.pixelSize(), 13);
}

// The lower-case "ms shell dlg" shows that the lookup of faces ignores case.
INSTANTIATE_TEST_SUITE_P(Faces, FontFaces,
                         testing::Values(FaceCase{L"Arial", "Liberation Sans"},
                                         FaceCase{L"ms shell dlg", "Liberation Sans"},
                                         FaceCase{L"Times New Roman", "Liberation Serif"},
                                         FaceCase{L"Courier New", "Liberation Mono"}),
                         [](const auto& test) { return tresk::testing::ParameterName(test.index, test.param.face); });

TEST(DC, FontsBeyondTheLargestHeightAreDrawnAtIt) {
    // Both signs end at 2048, and -2048 is the limit itself. INT_MIN + 1 is the lowest height
    // whose negation still fits an int.
    for (const int height : {-2048, -1000000, INT_MIN + 1, 1000000, INT_MAX}) {
        CFont font;
        MakeFont(font, L"Arial", height);
        EXPECT_EQ(tresk::ui::QtFontOf(font).pixelSize(), 2048) << height;
    }
}

TEST(DC, MeasuresTextWithTheSelectedFont) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFont small, large;
    dc.SelectObject(MakeFont(small, L"Arial", -11));
    const CSize smallSize = dc.GetTextExtent(CString(L"Abbrechen"));
    TEXTMETRICW metrics{};
    ASSERT_TRUE(dc.GetTextMetrics(&metrics));
    EXPECT_EQ(smallSize.cy, metrics.tmHeight);
    EXPECT_EQ(metrics.tmHeight, metrics.tmAscent + metrics.tmDescent);
    EXPECT_GT(smallSize.cx, 30);
    dc.SelectObject(MakeFont(large, L"Arial", -22));
    const CSize largeSize = dc.GetTextExtent(CString(L"Abbrechen"));
    // The font is twice as high, so the text should be about twice as wide; asking for more than
    // one and a half times leaves room for rounding of the glyph widths.
    EXPECT_GT(largeSize.cx, smallSize.cx * 3 / 2);
    // Empty text has no width but keeps the height of a line.
    EXPECT_EQ(dc.GetTextExtent(L"", 0), CSize(0, largeSize.cy));
    // The font is still selected, so it cannot be deleted under the context.
    EXPECT_FALSE(::DeleteObject(large.m_hObject));
    // Selecting another font releases the large one, after which deleting it succeeds. The stock
    // font itself refuses deletion.
    dc.SelectStockObject(SYSTEM_FONT);
    EXPECT_TRUE(large.DeleteObject());
    EXPECT_FALSE(::DeleteObject(::GetStockObject(SYSTEM_FONT)));
}

TEST(DC, DrawTextFitsTheRectangle) {
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CFont font;
    dc.SelectObject(MakeFont(font, L"MS Shell Dlg", -11));
    const CSize plain = dc.GetTextExtent(CString(L"Abbrechen"));

    // DT_CALCRECT draws nothing and sizes the rectangle from its upper left corner. The ampersand
    // marks the shortcut letter and adds no width, so the result equals the plain text's extent.
    CRect single(10, 20, 10, 20);
    const int height = dc.DrawText(CString(L"&Abbrechen"), &single, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(single, CRect(10, 20, 10 + plain.cx, 20 + plain.cy));
    EXPECT_EQ(height, plain.cy);

    CRect literal(0, 0, 0, 0);
    dc.DrawText(CString(L"&Abbrechen"), &literal, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_GT(literal.Width(), plain.cx);

    // Five pixels more than one word are too few for a second one, so the three words take three
    // lines.
    CRect wrapped(0, 0, plain.cx + 5, 0);
    const CString words(L"Abbrechen Abbrechen Abbrechen");
    EXPECT_EQ(dc.DrawText(words, &wrapped, DT_CALCRECT | DT_WORDBREAK), 3 * plain.cy);
    EXPECT_LE(wrapped.Width(), plain.cx + 5);

    CRect lines(0, 0, 0, 0);
    // Carriage return and line feed together make one break, hence two lines and not three.
    EXPECT_EQ(dc.DrawText(CString(L"a\r\nb"), &lines, DT_CALCRECT), 2 * plain.cy);
    CRect empty(0, 0, 50, 50);
    // Empty text still counts as one line, while the width of 50 passed in shrinks to 0.
    EXPECT_EQ(dc.DrawText(CString(), &empty, DT_CALCRECT), plain.cy);
    EXPECT_EQ(empty.Width(), 0);
}

TEST(DC, PointFontsAndBaseUnits) {
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(80, L"MS Shell Dlg"));
    LOGFONTW logFont{};
    ASSERT_EQ(font.GetLogFont(&logFont), static_cast<int>(sizeof logFont));
    // Point sizes come in tenths: 80 is 8 points, and 8 * 96 / 72 = 10.67 pixels at 96 an inch,
    // rounded to 11 and negative as a character height.
    EXPECT_EQ(logFont.lfHeight, -11);
    EXPECT_STREQ(logFont.lfFaceName, L"MS Shell Dlg");
    // The low word is the average character width and the high word the height.
    const LONG units = ::GetDialogBaseUnits();
    EXPECT_GT(LOWORD(units), 4);
    EXPECT_GT(HIWORD(units), 10);
    EXPECT_EQ(::GetObjectW(nullptr, sizeof logFont, &logFont), 0);
}

TEST(DC, TextOutDrawsTheTextAsQtDoesEveryTime) {
    struct TextCase {
        const wchar_t* text;
        LONG height;
        LONG weight;
        BYTE italic;
        BYTE underline;
        LONG escapement;
    };
    // The cases cover accents and ligatures, bold italic underlined text, turned text,
    // right-to-left letters mixed with Latin ones, and control characters within the text.
    const TextCase cases[] = {
        {L"Heizlast", -13, FW_NORMAL, 0, 0, 0},
        {L"R\u00fccklauf \u00d6l fi ffl", -20, FW_BOLD, 1, 1, 0},
        {L"Turned down", -15, FW_NORMAL, 0, 1, -900},
        {L"Upside down", -15, FW_NORMAL, 1, 0, 1800},
        {L"\u05e9\u05dc\u05d5\u05dd abc", -16, FW_NORMAL, 0, 0, 0},
        {L"tab\tand\nline", -13, FW_NORMAL, 0, 0, 0},
    };
    for (const TextCase& text : cases) {
        SCOPED_TRACE(QString::fromWCharArray(text.text).toStdString());
        CFont font;
        ASSERT_TRUE(font.CreateFont(text.height, 0, text.escapement, 0, text.weight, text.italic, text.underline, 0,
                                    DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial"));
        QImage pictures[2];
        // Drawn twice on fresh canvases with the same font, so a result kept from the first
        // drawing would show up as a difference in the second.
        for (QImage& picture : pictures) {
            tresk::testing::Canvas canvas(160, 160);
            canvas.DC().SetBkMode(TRANSPARENT);
            canvas.DC().SetTextColor(RGB(0, 0, 128));
            CFont* previous = canvas.DC().SelectObject(&font);
            ASSERT_TRUE(canvas.DC().TextOut(80, 80, CString(text.text)));
            // The old font goes back before the canvas and the font are used further, so the font
            // is not left selected.
            canvas.DC().SelectObject(previous);
            picture = canvas.Picture();
        }
        QImage expected(pictures[0].size(), pictures[0].format());
        expected.fill(Qt::white);
        QPainter painter(&expected);
        const QFont qtFont = tresk::ui::QtFontOf(font);
        painter.translate(80, 80);
        // Escapement counts tenths of a degree counterclockwise, while Qt rotates clockwise in
        // degrees: -900 becomes 90, text running down.
        painter.rotate(text.escapement / -10.0);
        painter.setFont(qtFont);
        painter.setPen(QColor(0, 0, 128));
        // TextOut puts the upper left corner of the text at the point, Qt the baseline; moving
        // down by the ascent makes them agree.
        painter.drawText(QPoint(0, QFontMetrics(qtFont).ascent()), QString::fromWCharArray(text.text));
        painter.end();
        EXPECT_EQ(pictures[0], expected);
        EXPECT_EQ(pictures[1], expected);
    }
}

// A window that fills its upper left part with red and keeps the rectangle it was asked to paint,
// so tests can see both the picture and the update area.
class PaintedWnd : public CWnd {
public:
    afx_msg void OnPaint() {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.SetTextColor(RGB(255, 0, 0));
        // Full blocks leave no gaps inside the glyph, so a pixel there has the pure text colour
        // without smoothing.
        dc.DrawText(CString(L"\x2588\x2588\x2588\x2588"), &client, DT_SINGLELINE | DT_NOCLIP);
        painted = dc.m_ps.rcPaint;
    }
    CRect painted;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaintedWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(DC, PaintCycleDrawsIntoTheWindowPicture) {
    PaintedWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 80, 30), nullptr, 0));
    // Taking the picture makes the window paint, so painted is set by the time this returns.
    const QImage image = tresk::ui::GrabWindowImage(window.m_hWnd);
    ASSERT_EQ(image.size(), QSize(80, 30));
    EXPECT_EQ(window.painted, CRect(0, 0, 80, 30));
    EXPECT_EQ(image.pixelColor(3, 8), QColor(255, 0, 0));

    const auto path = std::filesystem::temp_directory_path() / "tresk-dc-test.png";
    EXPECT_TRUE(tresk::ui::SaveWindowImage(window.m_hWnd, path.wstring().c_str()));
    EXPECT_EQ(QImage(QString::fromStdString(path.string())).size(), QSize(80, 30));
    std::filesystem::remove(path);

    // DestroyWindow clears m_hWnd, so the handle is kept to show that both picture functions fail
    // on a window that is gone.
    const HWND gone = window.m_hWnd;
    window.DestroyWindow();
    EXPECT_FALSE(tresk::ui::SaveWindowImage(gone, path.wstring().c_str()));
    EXPECT_TRUE(tresk::ui::GrabWindowImage(gone).isNull());
}

TEST(DC, MeasuringOutsideThePaintCycleDrawsNothing) {
    PaintedWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 80, 30), nullptr, 0));
    CClientDC dc(&window);
    CRect area(0, 0, 80, 30);
    EXPECT_GT(dc.DrawText(CString(L"x"), &area, DT_SINGLELINE), 0);
    PAINTSTRUCT paint{};
    const HDC outside = ::BeginPaint(window.m_hWnd, &paint);
    ASSERT_NE(outside, nullptr);
    // Outside a paint cycle BeginPaint still gives a context, good for measuring, but its update
    // rectangle is empty.
    EXPECT_TRUE(CRect(paint.rcPaint).IsRectEmpty());
    EXPECT_TRUE(::EndPaint(window.m_hWnd, &paint));
    EXPECT_EQ(::GetDC(reinterpret_cast<HWND>(0x123)), nullptr);
}

}  // namespace
