// Cutting a frame at a page break: what lies above the cut goes to the
// piece, what lies below moves up by the cut, plain texts give the piece the
// lines that fit, HTML texts their laid-out lines and rich texts their range
// (the two pieces of a rich text across two pages hold it all, in order); a
// cut that moves nothing leaves the frame as it was; and the older cut.
#include <array>
#include <memory>

#include <tresk/print/html/HtmlDrawer.h>

#include "GenerationFixture.h"

namespace {

using tresk::testing::Frame;
using tresk::testing::GenerationTest;
using tresk::testing::Mask;
using tresk::testing::Obj;

PRINTOBJ* Add(CPagePart& part, int type, int top, int bottom, int fitMode = 0, const wchar_t* text = L"") {
    auto* object = new PRINTOBJ;
    object->type = type;
    object->text = text;
    object->face = L"Arial";
    object->size = 10;
    object->fitMode = fitMode;
    object->rect = CRect(0, top, 500, bottom);
    object->ptStart = CPoint(0, top);
    object->ptEnd = CPoint(500, bottom);
    part.objects.AddTail(object);
    return object;
}

PRINTOBJ* At(const CPagePart& part, int index) { return part.objects.GetAt(part.objects.FindIndex(index)); }

using Edges = std::array<int, 4>;
Edges Box(const PRINTOBJ* object) {
    return {object->rect.left, object->rect.top, object->rect.right, object->rect.bottom};
}

class PagePartSplitting : public GenerationTest {
protected:
    PagePartSplitting() { m_dc.CreateCompatibleDC(nullptr); }

    CDC m_dc;
};

TEST_F(PagePartSplitting, ObjectsAboveTheCutGoToThePieceAndTheRestMovesUp) {
    CPagePart part;
    part.name = L"Zeile";
    part.level = 2;
    part.breakAfter = 1;
    Add(part, PRINTOBJ_RECTANGLE, 10, 40, 1);
    Add(part, PRINTOBJ_LINE, 20, 100);
    Add(part, PRINTOBJ_TEXT, 50, 300, 0, L"a\nb\nc");
    Add(part, PRINTOBJ_LINE, 120, 150);
    CPagePart piece;
    m_engine->SplitPagePart(piece, &part, 100, &m_dc);
    EXPECT_EQ(piece.name, L"Zeile");
    EXPECT_EQ(piece.level, 2);
    EXPECT_EQ(piece.breakAfter, 1);
    ASSERT_EQ(piece.objects.GetCount(), 2);
    EXPECT_EQ(piece.height, 100);
    // Fit mode 1 moves the top down by the piece's height less the bottom, as
    // fitting a frame does; fit mode 0 sets it to 0.
    EXPECT_EQ(Box(At(piece, 0)), (Edges{0, 70, 500, 40}));
    EXPECT_EQ(At(piece, 1)->rect.top, 0);
    // A text that may not be cut stays whole; below the cut moves up, points too.
    ASSERT_EQ(part.objects.GetCount(), 2);
    EXPECT_EQ(Box(At(part, 0)), (Edges{0, 50, 500, 300}));
    EXPECT_EQ(At(part, 0)->text, L"a\nb\nc");
    EXPECT_EQ(Box(At(part, 1)), (Edges{0, 20, 500, 50}));
    EXPECT_EQ(At(part, 1)->ptStart, CPoint(0, 20));
    EXPECT_EQ(At(part, 1)->ptEnd, CPoint(500, 50));
    EXPECT_EQ(part.height, 300);
}

TEST_F(PagePartSplitting, APlainTextGivesThePieceTheLinesThatFitBelowItsTop) {
    const int line = ArialLineHeight();
    ASSERT_GT(line, 0);
    CPagePart part;
    Add(part, PRINTOBJ_TEXT, 20, 20 + 10 * line, 1, L"0\n1\n2\n3\n4\n5\n6\n7\n8\n9");
    CPagePart piece;
    // Room for three lines and a half below the text's top.
    m_engine->SplitPagePart(piece, &part, 20 + line * 7 / 2, &m_dc);
    ASSERT_EQ(piece.objects.GetCount(), 1);
    EXPECT_EQ(At(piece, 0)->text, L"0\n1\n2\n");
    EXPECT_EQ(At(piece, 0)->rect.bottom, 20 + 3 * line);
    EXPECT_EQ(piece.height, 20 + 3 * line);
    ASSERT_EQ(part.objects.GetCount(), 1);
    EXPECT_EQ(At(part, 0)->text, L"3\n4\n5\n6\n7\n8\n9");
    EXPECT_EQ(Box(At(part, 0)), (Edges{0, 20, 500, 20 + 7 * line}));
}

TEST_F(PagePartSplitting, ACutThatMovesNothingLeavesThePartAsItWas) {
    const int line = ArialLineHeight();
    CPagePart part;
    Add(part, PRINTOBJ_IMAGE, 0, 3000, 1);
    Add(part, PRINTOBJ_TEXT, 0, 5 * line, 1, L"a\nb\nc\nd\ne");
    Add(part, PRINTOBJ_LINE, 2000, 2100);
    part.height = 3000;
    CPagePart piece;
    // Less than a line of room.
    m_engine->SplitPagePart(piece, &part, line - 1, &m_dc);
    EXPECT_TRUE(piece.objects.IsEmpty());
    EXPECT_EQ(piece.height, 0);
    ASSERT_EQ(part.objects.GetCount(), 3);
    EXPECT_EQ(At(part, 1)->text, L"a\nb\nc\nd\ne");
    EXPECT_EQ(At(part, 2)->rect.top, 2000);
    EXPECT_EQ(part.height, 3000);
}

TEST_F(PagePartSplitting, AnHtmlTextGivesThePieceItsLinesThatFit) {
    CPagePart part;
    PRINTOBJ* html = Add(part, PRINTOBJ_TEXT, 0, 400, 1, L"eins<br>zwei<br>drei");
    html->html = 1;
    html->frame = 1;
    CPagePart piece;
    // Laid out by the cut itself; two lines fit.
    CPagePart probe;
    PRINTOBJ* measured = Add(probe, PRINTOBJ_TEXT, 0, 400, 1, html->text);
    measured->html = 1;
    m_engine->WrapText(measured, &m_dc);
    const int lineHeight = measured->htmlRenderer->Lines()[0]->height;
    m_engine->SplitPagePart(piece, &part, 2 * lineHeight + 1, &m_dc);
    ASSERT_EQ(piece.objects.GetCount(), 3);
    EXPECT_EQ(At(piece, 0)->type, PRINTOBJ_RECTANGLE);
    EXPECT_EQ(At(piece, 0)->rect.bottom, 2 * lineHeight + 1);
    EXPECT_EQ(At(piece, 1)->text.Left(4), L"eins");
    EXPECT_EQ(At(piece, 2)->text.Left(4), L"zwei");
    ASSERT_EQ(part.objects.GetCount(), 1);
    ASSERT_EQ(html->htmlRenderer->Lines().size(), 1u);
    EXPECT_EQ(html->htmlRenderer->Lines()[0]->atoms[0]->text.Left(4), L"drei");
}

TEST_F(PagePartSplitting, TheOlderCutReturnsTheRestBelowTheCut) {
    CPagePart part;
    Add(part, PRINTOBJ_TEXT, 0, 50, 0, L"oben");
    Add(part, PRINTOBJ_LINE, 150, 160);
    Add(part, PRINTOBJ_TEXT, 10, 40, 1, L"unten");
    Add(part, PRINTOBJ_TEXT, 80, 120, 2, L"a\nb\nc\nd");
    const CPagePart rest = m_engine->SplitPagePart(&part, 100, &m_dc);
    EXPECT_EQ(part.height, 96);
    // The text spanning the cut stays; the rest gets a copy of its complete lines.
    ASSERT_EQ(part.objects.GetCount(), 2);
    EXPECT_EQ(At(part, 1)->text, L"a\nb\nc\nd");
    ASSERT_EQ(rest.objects.GetCount(), 3);
    EXPECT_EQ(Box(At(rest, 0)), (Edges{0, 0, 500, 60}));
    EXPECT_EQ(At(rest, 1)->text, L"unten");
    EXPECT_EQ(At(rest, 1)->rect.bottom, -60);
    EXPECT_EQ(At(rest, 2)->text, L"a\nb\nc\n");
    EXPECT_EQ(At(rest, 2)->rect.top, -20);
    EXPECT_GT(At(rest, 2)->rect.bottom, -20);
}

TEST_F(PagePartSplitting, ARichTextCutAcrossTwoPagesHoldsAllItsTextInOrder) {
    // Eight paragraphs of eight characters: positions 0 to 71.
    CString rich = L"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ";
    for (int line = 1; line <= 8; ++line) {
        CString paragraph;
        paragraph.Format(L"Zeile %02d", line);
        rich += (line > 1 ? L"\\par " : L"") + paragraph;
    }
    rich += L"}";
    UseMask(Mask("PAG(Bericht,1)\r\n" + Frame("Kopf", 100) +
                 Frame("Zeile", 30, 0, 0, {Obj("%s", "Name", 30, 0, 1, 1)}) +
                 Frame("Ende", 0) + Frame("Fuss", 100)));
    CDataTree tree;
    Child(*Child(tree, L"Abschnitt"), rich);
    m_engine->SetDataPtr(&tree);
    m_engine->WriteTempFile(0);
    ASSERT_EQ(m_engine->GetPageCount(), 2);
    std::vector<tresk::testing::Placed> pieces;
    for (int page = 0; page < 2; ++page) {
        for (const tresk::testing::Placed& object : Page(page)) {
            if (object.variable == L"Name") pieces.push_back(object);
        }
    }
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].rtfFirst, 0);
    EXPECT_GT(pieces[0].rtfEnd, 0);
    EXPECT_EQ(pieces[0].rtfEnd % 9, 0);
    EXPECT_EQ(pieces[1].rtfFirst, pieces[0].rtfEnd);
    EXPECT_EQ(pieces[1].rtfEnd, 71);
    // The first piece ends above the footer.
    EXPECT_LE(pieces[0].bottom, 1314);
    EXPECT_EQ(pieces[1].top, 100);
}

}  // namespace
