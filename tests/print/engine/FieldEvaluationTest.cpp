// Filling frames from print variables and system words: placeholders and
// formats, case rules of names and formats, the date and time words in UTC,
// fit modes and frame heights, and the page words filled when drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <tresk/core/strings/UserName.h>
#include <tresk/print/engine/PrintEngine.h>
#include <tresk/print/engine/SystemWords.h>

namespace {

// Builds small frames of print objects, lets the engine work on them in place and compares the
// text, rectangles and heights it leaves. FitPagePart fills variables from a CDataTree and lays
// out the frame, but it leaves sums and page words alone; ReplaceVariables fills the page words
// from the engine's page numbers. The date and time words are tested apart, with fixed seconds
// instead of the present time. AddObject puts a new object into the frame and returns the same
// pointer, through which a test sets further fields before fitting and reads the results after it.
PRINTOBJ* AddObject(CPagePart& frame, const wchar_t* variable, const wchar_t* text, CRect rect = CRect()) {
    auto* object = new PRINTOBJ;
    object->variable = variable;
    object->text = text;
    object->rect = rect;
    frame.objects.AddTail(object);
    return object;
}

class FieldEvaluation : public testing::Test {
protected:
    // The entries differ in their format: Nr is added without one, Leer with an empty value and an
    // empty format, and the other two with a unit.
    void SetUp() override {
        tree.AddValue(L"Nr", L"42");
        tree.AddValue(L"Flaeche", L"12,5", L"m\u00B2");
        tree.AddValue(L"Betrag", L"99", L"EUR");
        tree.AddValue(L"Leer", L"", L"");
    }
    // The text of one object of the variable after fitting.
    CString Filled(const wchar_t* variable, const wchar_t* text) {
        CPagePart frame;
        PRINTOBJ* object = AddObject(frame, variable, text);
        engine->FitPagePart(&frame, &tree, nullptr);
        return object->text;
    }
    std::unique_ptr<CPrintEngine> engine{CPrintEngine::newInstance(nullptr)};
    CDataTree tree;
};

TEST_F(FieldEvaluation, FillsPlaceholdersWithValueAndFormat) {
    struct Case {
        const wchar_t* variable;
        const wchar_t* text;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"Nr", L"Nr. %s", L"Nr. 42"},
        {L"Nr", L"Nr.", L"42"},
        {L"STATIC", L"Nr. %s", L"Nr. %s"},
        {L"Flaeche", L"Fl\u00E4che: %s  %s.", L"Fl\u00E4che: 12,5 m\u00B2"},
        {L"Flaeche", L"%s %s", L"12,5m\u00B2"},
        {L"Leer", L"Fl\u00E4che: %s  %s.", L"Fl\u00E4che:   ."},
        {L"Nr", L"%s and %s", L"42 and 42"},
        {L"Unbekannt", L"x %s y", L"x  y"},
        {L"Unbekannt", L"x", L""},
        // Sums and page words are filled later.
        {L"SUM(Betrag;2)", L"%s", L"%s"},
        {L"sum(Betrag;2)", L"%s", L"%s"},
        {L"PAGE", L"Seite %s", L"Seite %s"},
        // Page words count only as they are spelt.
        {L"page", L"Seite %s", L"Seite "},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testing::Message() << CStringA(testCase.variable).GetString() << " / "
                                        << CStringA(testCase.text).GetString());
        EXPECT_EQ(Filled(testCase.variable, testCase.text), testCase.expected);
    }
}

TEST_F(FieldEvaluation, ValuesIgnoreCaseButFormatsDoNot) {
    EXPECT_EQ(engine->EvaluateField(&tree, L"BETRAG"), L"99");
    EXPECT_EQ(CPrintEngine::FindVariableFormat(&tree, L"BETRAG"), L"");
    EXPECT_EQ(CPrintEngine::FindVariableFormat(&tree, L"Betrag"), L"EUR");
    // The value is found in spite of the case but the format is not, so the second placeholder
    // gets the value as well.
    EXPECT_EQ(Filled(L"BETRAG", L"%s %s"), L"99 99");
    EXPECT_EQ(engine->EvaluateField(nullptr, L"Betrag"), L"");
}

TEST_F(FieldEvaluation, EmptyFormatKeepsBothPlaceholdersFilled) {
    // Holds the same variable as the fixture's tree but without the unit, so the period at the end
    // stays too.
    CDataTree plain;
    plain.AddValue(L"Flaeche", L"12,5");
    CPagePart frame;
    PRINTOBJ* object = AddObject(frame, L"Flaeche", L"Fl\u00E4che: %s  %s.");
    engine->FitPagePart(&frame, &plain, nullptr);
    EXPECT_EQ(object->text, L"Fl\u00E4che: 12,5  12,5.");
}

TEST_F(FieldEvaluation, UserWordGivesTheLoginName) {
    EXPECT_EQ(engine->EvaluateField(&tree, L"CURRENTUSER"), GetUserNameW());
    // Only the word as spelt; otherwise it is an ordinary variable.
    EXPECT_EQ(engine->EvaluateField(&tree, L"currentuser"), L"");
}

TEST(SystemWords, DateAndTimeWordsAreUtc) {
    struct Case {
        const wchar_t* word;
        std::int64_t utcSeconds;
        const wchar_t* expected;
    };
    // 2026-03-01 22:30:00 UTC is 00:30 on 2 March two hours east of UTC.
    constexpr std::int64_t kLateFirstOfMarch = 1772404200;
    constexpr std::int64_t kAfternoon = 1772370309;    // 2026-03-01 13:05:09 UTC
    constexpr std::int64_t kAfterMidnight = 1772409909;  // 2026-03-02 00:05:09 UTC
    constexpr std::int64_t kLeapDayNoon = 1709208000;    // 2024-02-29 12:00:00 UTC
    // The twelve-hour rows cover the turns of the clock: 13 becomes 01 PM, 0 becomes 12 AM and 12
    // stays 12 PM. The row with -1 is one second before 1970, which must fall on the last day of
    // 1969 and not be rounded towards zero.
    const Case cases[] = {
        {L"DATE", kLateFirstOfMarch, L"01.03.26"},
        {L"DATE_ENGLISH", kLateFirstOfMarch, L"03/01/26"},
        {L"DATELONG", kLateFirstOfMarch, L"Sunday, 01. March 2026"},
        {L"DATELONG_ENGLISH", kLateFirstOfMarch, L"Sunday, March 01 2026"},
        {L"TIME", kAfternoon, L"13:05:09"},
        {L"TIME_ENGLISH", kAfternoon, L"01:05:09 PM"},
        {L"TIME_ENGLISH", kAfterMidnight, L"12:05:09 AM"},
        {L"DATETIME", kAfterMidnight, L"02.03.26 00:05:09"},
        {L"DATETIME_ENGLISH", kAfternoon, L"03/01/26 01:05:09 PM"},
        {L"DATELONG", kLeapDayNoon, L"Thursday, 29. February 2024"},
        {L"TIME_ENGLISH", kLeapDayNoon, L"12:00:00 PM"},
        {L"DATE", -1, L"31.12.69"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testing::Message() << CStringA(testCase.word).GetString() << " at " << testCase.utcSeconds);
        CString text;
        // Stops the test at a word that is not recognised, as the text would then mean nothing.
        ASSERT_TRUE(tresk::print::DateTimeWordText(testCase.word, testCase.utcSeconds, text));
        EXPECT_EQ(text, testCase.expected);
    }
    CString text;
    EXPECT_FALSE(tresk::print::DateTimeWordText(L"date", 0, text));
    // A system word too, but not one of date or time, so this function turns it down.
    EXPECT_FALSE(tresk::print::DateTimeWordText(L"CURRENTUSER", 0, text));
}

TEST(FitPagePart, FitModesMoveObjectsAndTheFrameTakesTheLowestBottom) {
    const std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
    CDataTree tree;
    CPagePart frame;
    frame.height = 500;
    PRINTOBJ* toBottom = AddObject(frame, L"STATIC", L"a", CRect(0, 4, 10, 10));
    toBottom->fitMode = 1;
    PRINTOBJ* toTop = AddObject(frame, L"STATIC", L"b", CRect(0, 12, 10, 30));
    PRINTOBJ* stays = AddObject(frame, L"STATIC", L"c", CRect(0, 7, 10, 9));
    stays->fitMode = 2;
    engine->FitPagePart(&frame, &tree, nullptr);
    // The lowest bottom among 10, 30 and 9; the earlier height of 500 does not count as a minimum.
    EXPECT_EQ(frame.height, 30);
    // Mode 1 sets the object at the frame's new bottom: 30 less its own height of 6. Only the top
    // moves, and the bottom keeps its 10.
    EXPECT_EQ(toBottom->rect.top, 24);
    EXPECT_EQ(toBottom->rect.bottom, 10);
    // The mode was not set here, and the top goes to 0; mode 2 below leaves the top where it was.
    EXPECT_EQ(toTop->rect.top, 0);
    EXPECT_EQ(stays->rect.top, 7);

    CPagePart empty;
    empty.height = 77;
    engine->FitPagePart(&empty, &tree, nullptr);
    // With no objects there is no bottom to take, so the old 77 gives way to 0.
    EXPECT_EQ(empty.height, 0);
}

TEST(FitPagePart, AutoSizedImageThatCannotBeLoadedKeepsItsBottom) {
    const std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
    CDataTree tree;
    tree.AddValue(L"Bild", L"/nonexistent/picture.png");
    CPagePart frame;
    PRINTOBJ* image = AddObject(frame, L"Bild", L"", CRect(0, 5, 40, 25));
    image->type = PRINTOBJ_IMAGE;
    image->autoSize = 1;
    image->fitMode = 2;
    engine->FitPagePart(&frame, &tree, nullptr);
    EXPECT_EQ(image->text, L"/nonexistent/picture.png");
    // With no picture to measure, the bottom given at the start remains and also sets the frame's
    // height.
    EXPECT_EQ(image->rect.bottom, 25);
    EXPECT_EQ(frame.height, 25);
}

TEST(ReplaceVariables, PageWordsShowTheOffsetPageNumbers) {
    const std::unique_ptr<CPrintEngine> engine(CPrintEngine::newInstance(nullptr));
    // The offset is added to the page number and to the count: PAGE is 3 + 10 = 13, its neighbours
    // are 12 and 14, and PAGECOUNT is 5 + 10 = 15.
    engine->m_nPageNumber = 3;
    engine->m_nPageOffset = 10;
    engine->m_nPageCount = 5;
    struct Case {
        const wchar_t* variable;
        const wchar_t* text;
        const wchar_t* expected;
    };
    // An empty text becomes the bare number, and each placeholder gets the same one. "Page" is not
    // a page word here, and its text stays untouched, placeholder included, whereas FitPagePart
    // empties the placeholder of an unknown variable.
    const Case cases[] = {
        {L"PAGE", L"Seite %s", L"Seite 13"},
        {L"PREVPAGE", L"%s", L"12"},
        {L"NEXTPAGE", L"", L"14"},
        {L"PAGECOUNT", L"%s / %s", L"15 / 15"},
        {L"Page", L"Seite %s", L"Seite %s"},
        {L"STATIC", L"Seite %s", L"Seite %s"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(CStringA(testCase.variable).GetString());
        PRINTOBJ object;
        object.variable = testCase.variable;
        object.text = testCase.text;
        engine->ReplaceVariables(object);
        EXPECT_EQ(object.text, testCase.expected);
    }
}

}  // namespace
