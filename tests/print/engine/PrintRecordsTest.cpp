// Print objects, frames, pages, the field splitter and the engine's
// construction and settings.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <tresk/print/engine/PagePart.h>
#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/engine/StringParser.h>
#include <tresk/print/html/HtmlDrawer.h>

#include "support/Canvas.h"

namespace {

// Streams are numbered from 1, so rtfStream 0 names none, while -1 in rtfFirst and rtfEnd leaves
// the range open at both ends.
TEST(PrintObject, NewObjectIsEmptyWithOpenRichTextRange) {
    const PRINTOBJ object;
    EXPECT_EQ(object.rtfFirst, -1);
    EXPECT_EQ(object.rtfEnd, -1);
    EXPECT_EQ(object.rtfStream, 0);
    EXPECT_TRUE(object.rect.IsRectNull());
    EXPECT_TRUE(object.text.IsEmpty() && object.face.IsEmpty() && object.variable.IsEmpty());
    // The fields are joined by OR, so a single nonzero value among the six fails this one line.
    EXPECT_EQ(object.type | object.size | object.fitMode | object.rotation | object.bold | object.autoSize, 0);
    EXPECT_EQ(object.image, nullptr);
    EXPECT_EQ(object.htmlRenderer, nullptr);
}

// The plain fields are copied one for one. The renderer is different: the target gets an object of
// its own without the parsed lines, so it has to parse its text again before it can draw.
TEST(PrintObject, AssignmentGivesANewEmptyRendererNotTheSourcesLayout) {
    PRINTOBJ source;
    source.text = L"<b>bold</b>";
    source.variable = L"Nr";
    source.rect = CRect(1, 2, 30, 40);
    source.html = 1;
    source.rtfFirst = 3;
    source.htmlRenderer = new CHtmlDrawer;
    source.htmlRenderer->SetRect(CRect(0, 0, 100, 100));
    tresk::testing::Canvas canvas(200, 200);
    DynamicFontInfo font{.face = L"Arial", .size = 10};
    source.htmlRenderer->Parse(&canvas.DC(), source.text, font);
    // Without lines in the source, the later check that the target's renderer is empty would prove
    // nothing.
    ASSERT_FALSE(source.htmlRenderer->Lines().empty());

    PRINTOBJ target;
    target = source;
    EXPECT_EQ(target.text, source.text);
    EXPECT_EQ(target.variable, L"Nr");
    EXPECT_TRUE(target.rect == source.rect);
    EXPECT_EQ(target.rtfFirst, 3);
    ASSERT_NE(target.htmlRenderer, nullptr);
    // Two print objects must not share one renderer, or parsing for one would change the layout of
    // the other.
    EXPECT_NE(target.htmlRenderer, source.htmlRenderer);
    EXPECT_TRUE(target.htmlRenderer->Lines().empty());

    // Assigning an object without a renderer also takes away the one the target got above, so
    // nothing of the earlier assignment stays behind.
    PRINTOBJ plain;
    target = plain;
    EXPECT_EQ(target.htmlRenderer, nullptr);
}

// A frame's settings and objects travel with an assignment, but headerRegistered belongs to the
// individual frame and is left as the target had it.
TEST(PagePart, AssignmentCopiesObjectsAndKeepsTheTargetsHeaderMark) {
    CPagePart source;
    source.name = L"Body";
    source.height = 120;
    source.repeatHeader = 1;
    source.splittable = 1;
    source.level = 2;
    source.pageWrap = 1;
    source.headerRegistered = 1;
    for (const wchar_t* text : {L"first", L"second"}) {
        auto* object = new PRINTOBJ;
        object->text = text;
        source.objects.AddTail(object);
    }

    CPagePart target;
    // The target's mark is set to the opposite of the source's 1, so a copied mark would show.
    target.headerRegistered = 0;
    // The target starts with one object of its own. A count of 2 after the assignment shows that
    // the old list was replaced; appending would give 3.
    target.objects.AddTail(new PRINTOBJ);
    target = source;
    EXPECT_EQ(target.name, L"Body");
    EXPECT_EQ(target.height, 120);
    EXPECT_EQ(target.repeatHeader, 1);
    EXPECT_EQ(target.splittable, 1);
    EXPECT_EQ(target.level, 2);
    EXPECT_EQ(target.pageWrap, 1);
    EXPECT_EQ(target.headerRegistered, 0);
    ASSERT_EQ(target.objects.GetCount(), 2);
    // The objects themselves are duplicated, not just the pointers in the list, so each frame can
    // change or remove its own.
    EXPECT_NE(target.objects.GetHead(), source.objects.GetHead());
    EXPECT_EQ(target.objects.GetHead()->text, L"first");
    EXPECT_EQ(target.objects.GetTail()->text, L"second");

    // A copy-constructed frame has no earlier mark to keep and starts with 0, although the
    // source's mark is 1.
    const CPagePart copy(source);
    EXPECT_EQ(copy.objects.GetCount(), 2);
    EXPECT_EQ(copy.headerRegistered, 0);

    // Emptying the target must leave the source's two objects in place, which holds only because
    // the lists share none.
    target.RemoveObjects();
    EXPECT_TRUE(target.objects.IsEmpty());
    EXPECT_EQ(source.objects.GetCount(), 2);
}

TEST(StringParser, SplitsAtEverySeparator) {
    struct Case {
        const wchar_t* text;
        std::vector<const wchar_t*> fields;
    };
    // A text with n separators gives n + 1 fields, empty ones included: the three commas in
    // "a,,b," make four fields, the last one empty. The empty text is the exception and gives no
    // field at all, not one empty field.
    const Case cases[] = {
        {L"", {}},
        {L"abc", {L"abc"}},
        {L"a,,b,", {L"a", L"", L"b", L""}},
        {L",", {L"", L""}},
    };
    // One parser serves all cases, so each Split has to drop the fields of the call before. The
    // last case yields two fields right after one that left four.
    CStringParser parser;
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testing::Message() << "text: " << CStringA(testCase.text).GetString());
        // A wrong count ends the test here, because the loop below reads m_aFields by the expected
        // number of fields and could run past its end.
        ASSERT_EQ(parser.Split(testCase.text, L','), static_cast<int>(testCase.fields.size()));
        for (std::size_t index = 0; index < testCase.fields.size(); ++index) {
            EXPECT_EQ(parser.m_aFields[static_cast<INT_PTR>(index)], testCase.fields[index]);
        }
    }
}

// Only the address of this function matters: the engine test stores it and compares it, and never
// has it called.
void NoteCall(int, int, void*) {}

TEST(PrintEngine, NewEngineStartsEmptyAndKeepsItsSettings) {
    const std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
    EXPECT_EQ(engine->m_dScale, 1.0);
    EXPECT_EQ(engine->m_nMinLines, 5);
    EXPECT_EQ(engine->GetPageCount(), 0);
    EXPECT_EQ(engine->GetCurPage(), 0u);
    EXPECT_EQ(engine->m_pDC, nullptr);
    EXPECT_EQ(engine->m_pfnPageNotify, nullptr);
    EXPECT_EQ(engine->GetDataPtr(), nullptr);
    EXPECT_EQ(engine->m_bCustomSize, 0);

    CDataTree first, second;
    // Each call adds a tree to the engine's list instead of replacing the one before. GetDataPtr
    // keeps giving the first, so the order of the calls decides which tree that is.
    engine->SetDataPtr(&first);
    engine->SetDataPtr(&second);
    EXPECT_EQ(engine->GetDataPtr(), &first);
    EXPECT_EQ(engine->m_lstData.GetCount(), 2);

    CDC dc;
    // SetEngineDC hands back the context that was set before. The first call therefore returns
    // null and the second returns &dc, which also takes the local context out of the engine before
    // it goes out of scope.
    EXPECT_EQ(engine->SetEngineDC(&dc), nullptr);
    EXPECT_EQ(engine->SetEngineDC(nullptr), &dc);

    // Setting the size also switches m_bCustomSize on, which a new engine has at 0.
    engine->SetCustomOutputSize(CSize(800, 600));
    EXPECT_EQ(engine->m_bCustomSize, 1);
    EXPECT_TRUE(engine->m_sizeCustom == CSize(800, 600));

    engine->SetPageNotifyPtr(NoteCall);
    engine->SetSectionNotifyPtr(NoteCall);
    engine->SetPreSectionNotifyPtr(NoteCall);
    EXPECT_EQ(engine->m_pfnPageNotify, &NoteCall);
    EXPECT_EQ(engine->m_pfnSectionNotify, &NoteCall);
    EXPECT_EQ(engine->m_pfnPreSectionNotify, &NoteCall);
    // Passing null takes a notification off again.
    engine->SetPageNotifyPtr(nullptr);
    EXPECT_EQ(engine->m_pfnPageNotify, nullptr);

    engine->SetMinLines(9);
    EXPECT_EQ(engine->m_nMinLines, 9);
}

TEST(PrintEngine, ScrollSizeIsSharedByAllEngines) {
    const std::unique_ptr<CPrintEngine> first(CPrintEngine::newInstance(nullptr));
    const std::unique_ptr<CPrintEngine> second(CPrintEngine::newInstance(nullptr));
    first->SetScrollSize(CSize(11, 22));
    EXPECT_TRUE(second->GetScrollSize() == CSize(11, 22));
    // The size outlives both engines because it belongs to the class, so it is put back here to
    // keep it from reaching later tests in the same process.
    CPrintEngine::SetScrollSize(CSize());
}

}  // namespace
