// Wrapping and measuring auto-sized text objects on a device context: word
// wrapping to the box, line feeds, empty texts, words wider than the box,
// HTML texts and objects that are no texts.
#include <gtest/gtest.h>

#include <memory>

#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/fonts/DynamicFont.h>
#include <tresk/print/html/HtmlDrawer.h>

#include "support/Canvas.h"

namespace {

// Measures its expectations on the same canvas the engine wraps on, so the tests hold whatever
// pixel widths the installed fonts give. Text() makes the object, WrapText() changes its text and
// the bottom of its box, and Extent() supplies the widths and line heights to compare with. The
// font cache is static state, so it is emptied before and after a test.
class TextWrapping : public testing::Test {
protected:
    void SetUp() override { CDynamicFont::FreeTempFonts(); }
    void TearDown() override { CDynamicFont::FreeTempFonts(); }

    // The box starts 10 units high at top 100, so a bottom other than 110 can only come from the
    // engine.
    static std::unique_ptr<PRINTOBJ> Text(const wchar_t* text, int width) {
        auto object = std::make_unique<PRINTOBJ>();
        object->text = text;
        object->face = L"Arial";
        object->size = 10;
        object->rect = CRect(5, 100, 5 + width, 110);
        return object;
    }

    // Width and height of a text in the objects' font, measured on its own.
    CSize Extent(const wchar_t* text) {
        DynamicFontInfo info{.face = L"Arial", .size = 10, .charset = 1, .height = 10};
        CFont* previous = canvas.DC().SelectObject(&CDynamicFont::getTempFont(info)->GetFont(&canvas.DC(), 1));
        const CSize extent = canvas.DC().GetTextExtent(CString(text));
        // The cached font has to leave the device context again: while it is selected it cannot be
        // rebuilt for another scale.
        canvas.DC().SelectObject(previous);
        return extent;
    }

    tresk::testing::Canvas canvas{400, 400};
    std::unique_ptr<CPrintEngine> engine{CPrintEngine::newInstance(nullptr)};
};

TEST_F(TextWrapping, WrapsAtBlanksWhenTheBoxIsFull) {
    // The blank counts: a box exactly as wide as "Hello " is full after it, and "world" goes to
    // the second line.
    const int width = Extent(L"Hello ").cx;
    ASSERT_GT(Extent(L"Hello world").cx, width);
    const auto object = Text(L"Hello world", width);
    EXPECT_EQ(engine->WrapText(object.get(), &canvas.DC()), 1);
    EXPECT_EQ(object->text, L"Hello \nworld");
    EXPECT_EQ(object->rect.bottom, 100 + 2 * Extent(L"W").cy);
}

TEST_F(TextWrapping, WideBoxKeepsOneLine) {
    const auto object = Text(L"Hello world", Extent(L"Hello world").cx);
    engine->WrapText(object.get(), &canvas.DC());
    EXPECT_EQ(object->text, L"Hello world");
    EXPECT_EQ(object->rect.bottom, 100 + Extent(L"W").cy);
}

TEST_F(TextWrapping, LineFeedsBreakAndEmptyTextsKeepOneLine) {
    struct Case {
        const wchar_t* text;
        const wchar_t* wrapped;
        int lines;
    };
    // A line feed at the end opens one more line, so "a\n" is two lines high. A carriage return is
    // dropped from the text.
    const Case cases[] = {
        {L"a\r\nb", L"a\nb", 2},
        {L"a\n\nb", L"a\n\nb", 3},
        {L"", L"", 1},
        {L"a\n", L"a\n", 2},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(CStringA(testCase.text).GetString());
        const auto object = Text(testCase.text, 300);
        engine->WrapText(object.get(), &canvas.DC());
        EXPECT_EQ(object->text, testCase.wrapped);
        EXPECT_EQ(object->rect.bottom, 100 + testCase.lines * Extent(L"W").cy);
    }
}

TEST_F(TextWrapping, WordWiderThanTheBoxStandsAlone) {
    const auto object = Text(L"a Donaudampfschifffahrt b", Extent(L"a b").cx);
    engine->WrapText(object.get(), &canvas.DC());
    // The blank before "b" is kept and starts the last line, because the break falls right after
    // the long word.
    EXPECT_EQ(object->text, L"a \nDonaudampfschifffahrt\n b");
}

TEST_F(TextWrapping, HtmlTextTakesTheHeightOfItsLayout) {
    const auto object = Text(L"one<br>two<br>three", 300);
    object->html = 1;
    EXPECT_EQ(engine->WrapText(object.get(), &canvas.DC()), 1);
    ASSERT_NE(object->htmlRenderer, nullptr);
    EXPECT_EQ(object->htmlRenderer->Lines().size(), 3u);
    const int height = object->rect.bottom - object->rect.top;
    EXPECT_GE(height, 3 * Extent(L"W").cy - 3);
    EXPECT_LE(height, 3 * Extent(L"W").cy + 3);
    EXPECT_EQ(object->text, L"one<br>two<br>three");
}

TEST_F(TextWrapping, OnlyTextsAreWrapped) {
    // A box one unit wide would break a text, so an unchanged text and bottom show that the type
    // decides.
    const auto line = Text(L"Hello world", 1);
    line->type = PRINTOBJ_LINE;
    EXPECT_EQ(engine->WrapText(line.get(), &canvas.DC()), 0);
    EXPECT_EQ(line->text, L"Hello world");
    EXPECT_EQ(line->rect.bottom, 110);
}

TEST_F(TextWrapping, FittingWrapsAutoSizedTextsAndSetsTheFrameHeight) {
    CDataTree tree;
    tree.AddValue(L"Gruss", L"Hello world");
    CPagePart frame;
    auto* object = new PRINTOBJ;
    *object = *Text(L"%s", Extent(L"Hello ").cx);
    object->variable = L"Gruss";
    object->autoSize = 1;
    object->fitMode = 2;
    frame.objects.AddTail(object);
    engine->FitPagePart(&frame, &tree, &canvas.DC());
    EXPECT_EQ(object->text, L"Hello \nworld");
    // The value of "Gruss" has taken the place of %s before wrapping. The frame reaches to the
    // object's bottom, top 100 plus two lines.
    EXPECT_EQ(frame.height, 100 + 2 * Extent(L"W").cy);
}

}  // namespace
